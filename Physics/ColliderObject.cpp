/*
 * Supplies the surface and mass values of an immovable body and moves them to and from script
 * text. Bounce, damping and normal type are stored per object, while mass is a fixed number.
 * Attributes this class does not know pass on to PhysicObject, which also holds the bounding
 * shape.
 */
#include "Physics/ColliderObject.h"

#include "Physics/BoundingShape.h"
#include "utils/StringFunctions.h"

namespace kinra
{

namespace
{

// Both bounds are exclusive, so 0.0001 itself does not count as near zero.
bool nearZero(float value)
{
    return value > -0.0001f && value < 0.0001f;
}

} // namespace

ColliderObject::ColliderObject()
    : bouncingCoef(1.0f), linearDamping(1.0f), m_collisionNormalType(1), m_inverseInertia(0)
{
}

// Delegating first gives the fields their defaults before the shape is attached.
ColliderObject::ColliderObject(BoundingShape* shape) : ColliderObject()
{
    PhysicObject::setBoundingShape(shape);
}

// Fields are copied by hand, so a new member has to be added to this list or copies, including
// those from clone, will not carry its value.
ColliderObject::ColliderObject(const ColliderObject& other)
    : PhysicObject(other), bouncingCoef(other.bouncingCoef), linearDamping(other.linearDamping),
      m_collisionNormalType(other.m_collisionNormalType), m_inverseInertia(other.m_inverseInertia)
{
}

ColliderObject::~ColliderObject() = default;

ColliderObject* ColliderObject::clone() const
{
    return new ColliderObject(*this);
}

void ColliderObject::print(std::ostream& stream) const
{
    stream << "\t\t\t\t\tColliderObject\n\t\t\t\t\t{\n";
    printAttributes(stream);
    if (!nearZero(bouncingCoef))
        stream << "\t\t\t\t\t\tbouncingCoef " << bouncingCoef << '\n';
    if (!nearZero(linearDamping))
        stream << "\t\t\t\t\t\tlinearDamping " << linearDamping << '\n';
    // Left out when it equals the constructor's default, which an object read without this line
    // keeps.
    if (m_collisionNormalType != 1)
        stream << "\t\t\t\t\t\tcollisionNormalType " << m_collisionNormalType << '\n';
    stream << "\t\t\t\t\t}\n";
}

void ColliderObject::setAttribute(const std::string& key, const std::string& value)
{
    stampWrite();
    if (key == "bouncingCoef")
        tools::fromString(bouncingCoef, value, std::dec);
    else if (key == "linearDamping")
        tools::fromString(linearDamping, value, std::dec);
    else if (key == "collisionNormalType")
        tools::fromString(m_collisionNormalType, value, std::dec);
    else
        PhysicObject::setAttribute(key, value);
}

int ColliderObject::getType() const
{
    return 3;
}

float ColliderObject::getRadius() const
{
    // A collider without a shape has radius 0.
    return m_boundingShape ? m_boundingShape->getRadius() : 0;
}

std::string ColliderObject::getTypeName() const
{
    return "ColliderObject";
}

int ColliderObject::getCollisionNormalType() const
{
    return m_collisionNormalType;
}

float ColliderObject::getMass() const
{
    return 1e9f;
}

float ColliderObject::getInverseInertia() const
{
    // Stays 0, since the constructors set or copy it and nothing else in the class writes it; an
    // impulse multiplied by it adds no spin.
    return m_inverseInertia;
}

float ColliderObject::getLinearDamping() const
{
    return linearDamping;
}

float ColliderObject::getBouncingCoef() const
{
    return bouncingCoef;
}

void ColliderObject::setCollisionNormalType(int type)
{
    m_collisionNormalType = type;
}

} // namespace kinra
