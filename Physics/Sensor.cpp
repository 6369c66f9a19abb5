/*
 * Keeps a trigger area attached to a parent body. Called by move, followParent puts the shape at
 * the parent's position and angle; the offset stays out of that stored position and is added,
 * turned, when a position is asked for. Without a parent the offset is used unturned.
 */
#include "Physics/Sensor.h"

#include "Physics/BoundingShape.h"
#include "Physics/RotationMatrix.h"

#include <sstream>

namespace kinra
{

Sensor::Sensor() : angleOffset(0), m_parent(nullptr), m_offset(0, 0) {}

Sensor::Sensor(BoundingShape* shape) : Sensor()
{
    PhysicObject::setBoundingShape(shape);
    angleOffset = shape ? shape->getAngle() : 0;
}

Sensor::Sensor(const Sensor& other)
    : PhysicObject(other), angleOffset(other.angleOffset), m_parent(other.m_parent), m_offset(other.m_offset)
{
}

Sensor::~Sensor() = default;

Sensor* Sensor::clone() const
{
    return new Sensor(*this);
}

void Sensor::print(std::ostream& stream) const
{
    stream << "\t\t\t\t\tSensor\n\t\t\t\t\t{\n";
    printAttributes(stream);
    // The squared length is compared, so an offset up to 0.01 long is not written.
    if (m_offset.x * m_offset.x + m_offset.y * m_offset.y > 0.0001f)
        stream << "\t\t\t\t\t\toffset " << m_offset << '\n';
    stream << "\t\t\t\t\t}\n";
}

void Sensor::setAttribute(const std::string& key, const std::string& value)
{
    stampWrite();
    if (key == "offset")
    {
        std::istringstream text(value);
        text >> m_offset;
    }
    else
    {
        PhysicObject::setAttribute(key, value);
    }
}

int Sensor::getType() const
{
    return 4;
}

float Sensor::getRadius() const
{
    return m_boundingShape ? m_boundingShape->getRadius() : 0;
}

Vector2<float> Sensor::getPosition() const
{
    return PhysicObject::getPosition() + getRotatedOffset();
}

void Sensor::getPositionTo(Vector2<float>& out) const
{
    Vector2<float> position;
    // Without a shape, out keeps the caller's value.
    if (!m_boundingShape || !m_boundingShape->getShape())
        return;
    PhysicObject::getPositionTo(position);
    out = position + getRotatedOffset();
}

std::string Sensor::getTypeName() const
{
    return "Sensor";
}

void Sensor::setBoundingShape(BoundingShape* shape)
{
    PhysicObject::setBoundingShape(shape);
    // A null shape leaves the previous angle offset in place.
    if (shape)
        angleOffset = shape->getAngle();
}

void Sensor::move(float)
{
    followParent();
}

void Sensor::followParent()
{
    if (!m_parent || !m_boundingShape)
        return;
    // The offset is left out here because getPosition adds it; including it would count it twice.
    PhysicObject::setPosition(m_parent->getPosition(), true);
    m_boundingShape->setAngle(m_parent->getAngle() + angleOffset);
}

bool Sensor::isStatic() const
{
    return m_staticFlag;
}

Vector2<float> Sensor::getOffset() const
{
    return m_offset;
}

Vector2<float> Sensor::getRotatedOffset() const
{
    if (!m_parent)
        return m_offset;
    const float angle = m_parent->getAngle();
    if (angle > -0.0001f && angle < 0.0001f)
        return m_offset;
    // An offset of (10, 0) with the parent at 90 degrees gives (0, 10). The table behind the
    // matrix cuts the angle to whole degrees.
    return RotationMatrix<float>(angle) * m_offset;
}

std::uint64_t Sensor::getWriteStamp() const
{
    const std::uint64_t own = PhysicObject::getWriteStamp();
    const std::uint64_t parent = m_parent != nullptr ? m_parent->getWriteStamp() : 0;
    // The later stamp wins, so a change of the parent alone also shows as a change of the sensor.
    return own > parent ? own : parent;
}

bool Sensor::isSensor() const
{
    return true;
}

} // namespace kinra
