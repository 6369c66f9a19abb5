/*
 * Wraps a circle as a bounding shape. The radius lives in the held shape and is not duplicated
 * here, so getRadius and the inertia follow it directly.
 */
#include "Physics/BoundingCircle.h"

#include "Physics/Circle.h"

namespace kinra
{

BoundingCircle::BoundingCircle() : BoundingShape(new Circle<float>()) {}

BoundingCircle::BoundingCircle(float radius) : BoundingShape(new Circle<float>(Point<float>(0, 0), radius)) {}

void BoundingCircle::print(std::ostream& stream) const
{
    stream << "\t\t\t\t\t\tBoundingCircle\n";
    stream << "\t\t\t\t\t\t{\n";
    stream << "angle " << m_angle << "\n";
    if (m_shape)
        m_shape->print(stream);
    stream << "\n";
    stream << "\t\t\t\t\t\t}\n";
}

void BoundingCircle::setRadius(float radius)
{
    // The write is stamped even when the shape is no circle and the radius stays as it was.
    stampWrite();
    if (auto* circle = dynamic_cast<Circle<float>*>(m_shape))
        circle->setRadius(radius);
}

float BoundingCircle::getRadius() const
{
    return m_shape ? m_shape->getRadius() : 0;
}

float BoundingCircle::getMomentOfInertia(float mass) const
{
    // A radius of 2 and a mass of 3 give 3 * 4 / 2 = 6.
    const float radius = getRadius();
    return mass * (radius * radius) / 2;
}

} // namespace kinra
