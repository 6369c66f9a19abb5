/*
 * Carries a body through a simulation step: forces and torque accumulate, become capped linear and
 * angular velocity, and the velocity then displaces the body's shape. applyGravity, addForce and
 * addForceAtPoint only add to m_force and m_torque. integrateForces turns them into velocity and
 * move applies it. clearForces has to follow, because integrateForces resets the torque but leaves
 * m_force, which would otherwise act again in the next step. The contact vector and value stored
 * through their setters feed the support reaction and friction of a later applyGravity.
 */
#include "Physics/DynamicObject.h"

#include "Physics/BoundingShape.h"
#include "Physics/Circle.h"
#include "Physics/Convex.h"
#include "Physics/GeomShape.h"
#include "Physics/PhysicManager.h"
#include "Physics/PoundedPoint.h"
#include "Physics/Rectangle.h"
#include "Physics/Segment.h"
#include "Physics/Triangle.h"
#include "Physics/detail/FiniteInput.h"
#include "Physics/detail/ShapeAccess.h"
#include "utils/StringFunctions.h"

#include <cmath>
#include <sstream>
#include <typeinfo>

namespace kinra
{

namespace
{

constexpr float kMaxSpeedLimit = 1000000.0f;

bool nearZero(float value)
{
    return value > -0.0001f && value < 0.0001f;
}

float dot(const Vector2<float>& a, const Vector2<float>& b)
{
    return a.x * b.x + a.y * b.y;
}

float squaredLength(const Vector2<float>& v)
{
    return v.x * v.x + v.y * v.y;
}

/// Shapes whose translate adds the offset to the centre and does nothing else.
bool translatesCentreOnly(const GeomShape<float>& shape)
{
    // Compares exact dynamic types, because a class derived from one of these could override
    // translate with extra work. A type that is not recognised only costs speed: moveThrough then
    // falls back to move.
    const std::type_info* type = &typeid(shape);
    return type == &typeid(Convex<float>) || type == &typeid(Rectangle<float>) || type == &typeid(Segment<float>) ||
           type == &typeid(Triangle<float>) || type == &typeid(Circle<float>);
}

/// (y, -x).
Vector2<float> perpendicular(const Vector2<float>& v)
{
    return Vector2<float>(v.y, -v.x);
}

} // namespace

DynamicObject::DynamicObject()
    : maxSpeed(1e9f), bouncingCoef(0), linearDamping(0), gravityEnabled(false), moved(false), m_linearVelocity(0, 0),
      m_force(0, 0), m_maxAngularSpeed(0), m_angularVelocity(0), m_torque(0), m_environmentResistance(0), m_mass(1),
      m_inverseMass(1), m_inverseInertia(1e9f), m_angularDamping(0), m_applySupportReaction(false),
      m_lastContactVector(0, 0), m_lastContactValue(0), m_gravityAppliedThisStep(false), m_collisionNormalType(1),
      m_totalDistance(0.00001f), m_distance(0.00001f), m_velocityChanged(false), m_supportThreshold(-0.05f)
{
    m_staticFlag = false;
}

DynamicObject::DynamicObject(BoundingShape* shape) : DynamicObject()
{
    setBoundingShape(shape);
    // Has to follow setBoundingShape: the inverse inertia is computed from the attached shape, and
    // without one it stays at 1e9.
    setMass(1);
}

DynamicObject::DynamicObject(BoundingShape* shape, Vector2<float> position, Vector2<float> velocity, float maxSpeed,
                             float, float bouncingCoef)
    : DynamicObject()
{
    m_linearVelocity = velocity;
    this->maxSpeed = maxSpeed;
    this->bouncingCoef = bouncingCoef;
    m_velocityChanged = true;
    setBoundingShape(shape);
    // The shape is attached first, then placed, and only then filed in the grid, so that the cell
    // is computed from the final position.
    placeShape(position);
    if (m_boundingShape)
        updateGridCell();
    setMass(1);
}

// The inverse mass and inverse inertia are not copied but rebuilt by setMass in the body.
// m_distance restarts at its initial value, while m_totalDistance carries on from the other body.
DynamicObject::DynamicObject(const DynamicObject& other)
    : PhysicObject(other), maxSpeed(other.maxSpeed), bouncingCoef(other.bouncingCoef),
      linearDamping(other.linearDamping), gravityEnabled(other.gravityEnabled), moved(other.moved),
      m_linearVelocity(other.m_linearVelocity), m_force(other.m_force), m_maxAngularSpeed(other.m_maxAngularSpeed),
      m_angularVelocity(other.m_angularVelocity), m_torque(other.m_torque),
      m_environmentResistance(other.m_environmentResistance), m_mass(other.m_mass), m_inverseMass(1),
      m_inverseInertia(1e9f), m_angularDamping(other.m_angularDamping),
      m_applySupportReaction(other.m_applySupportReaction), m_lastContactVector(other.m_lastContactVector),
      m_lastContactValue(other.m_lastContactValue), m_gravityAppliedThisStep(other.m_gravityAppliedThisStep),
      m_collisionNormalType(other.m_collisionNormalType), m_totalDistance(other.m_totalDistance), m_distance(0.00001f),
      m_velocityChanged(other.m_velocityChanged), m_supportThreshold(other.m_supportThreshold)
{
    setMass(other.m_mass);
}

DynamicObject::~DynamicObject() = default;

DynamicObject* DynamicObject::clone() const
{
    return new DynamicObject(*this);
}

void DynamicObject::print(std::ostream& stream) const
{
    stream << "\t\t\t\t\tDynamicObject\n\t\t\t\t\t{\n";
    printAttributes(stream);
    // Values close to the constructor's defaults are left out, so a body read back from this text
    // gets them from the constructor: a mass of 1.00005, for example, is not written and returns
    // as 1.
    if (squaredLength(m_linearVelocity) > 0.0001f)
        stream << "\t\t\t\t\t\tlinearVelocity " << m_linearVelocity << '\n';
    stream << "\t\t\t\t\t\tmaxSpeed " << maxSpeed << '\n';
    if (!nearZero(1 - m_mass))
        stream << "\t\t\t\t\t\tmass " << m_mass << '\n';
    if (!nearZero(bouncingCoef))
        stream << "\t\t\t\t\t\tbouncingCoef " << bouncingCoef << '\n';
    if (!nearZero(linearDamping))
        stream << "\t\t\t\t\t\tlinearDamping " << linearDamping << '\n';
    if (!nearZero(m_environmentResistance))
        stream << "\t\t\t\t\t\tenvironmentResistance " << m_environmentResistance << '\n';
    if (gravityEnabled)
        stream << "\t\t\t\t\t\tapplyGravity 1\n";
    if (m_applySupportReaction)
        stream << "\t\t\t\t\t\tapplySupportReaction 1\n";
    stream << "\t\t\t\t\t}\n";
}

void DynamicObject::setAttribute(const std::string& key, const std::string& value)
{
    stampWrite();
    float number = 0;
    if (key == "maxSpeed")
    {
        // The new limit does not touch the current velocity. A "linearVelocity" entry is therefore
        // capped by the limit in force when it is read, not by a "maxSpeed" entry that comes after
        // it.
        if (tools::fromString(number, value, std::dec))
            setMaxSpeed(number);
    }
    else if (key == "linearVelocity")
    {
        Vector2<float> velocity = m_linearVelocity;
        std::istringstream text(value);
        text >> velocity;
        setLinearVelocity(velocity);
    }
    else if (key == "mass")
    {
        if (tools::fromString(number, value, std::dec))
            setMass(number);
    }
    else if (key == "bouncingCoef")
    {
        tools::fromString(bouncingCoef, value, std::dec);
    }
    else if (key == "linearDamping")
    {
        tools::fromString(linearDamping, value, std::dec);
    }
    else if (key == "environmentResistance")
    {
        if (tools::fromString(number, value, std::dec))
            setEnvironmentResistance(number);
    }
    else if (key == "applyGravity")
    {
        gravityEnabled = value == "1";
    }
    else if (key == "applySupportReaction")
    {
        setApplySupportReaction(value == "1");
    }
    else
    {
        PhysicObject::setAttribute(key, value);
    }
}

int DynamicObject::getType() const
{
    return 2;
}

float DynamicObject::getRadius() const
{
    return m_boundingShape ? m_boundingShape->getRadius() : 0;
}

float DynamicObject::getMaxSpeed() const
{
    return maxSpeed;
}

Vector2<float> DynamicObject::getLinearVelocity() const
{
    return m_linearVelocity;
}

void DynamicObject::getLinearVelocityTo(Vector2<float>& out) const
{
    out = m_linearVelocity;
}

// Writes through the returned pointer bypass the speed cap, the finite check and the write stamp
// of setLinearVelocity, hence the call to markEscaped before it is handed out.
Vector2<float>* DynamicObject::getLinearVelocityRef()
{
    markEscaped();
    return &m_linearVelocity;
}

std::string DynamicObject::getTypeName() const
{
    return "DynamicObject";
}

int DynamicObject::getCollisionNormalType() const
{
    return m_collisionNormalType;
}

bool DynamicObject::getApplySupportReaction() const
{
    return m_applySupportReaction;
}

Vector2<float> DynamicObject::getForce() const
{
    return m_force;
}

Vector2<float> DynamicObject::getLastContactVector() const
{
    return m_lastContactVector;
}

float DynamicObject::getMass() const
{
    return m_mass;
}

float DynamicObject::getInverseInertia() const
{
    return m_inverseInertia;
}

float DynamicObject::getAngularVelocity() const
{
    return m_angularVelocity;
}

float DynamicObject::getLinearDamping() const
{
    return linearDamping;
}

float DynamicObject::getBouncingCoef() const
{
    return bouncingCoef;
}

float DynamicObject::getEnvironmentResistance() const
{
    return m_environmentResistance;
}

float DynamicObject::getAngularDamping() const
{
    return m_angularDamping;
}

void DynamicObject::setLinearVelocity(const Vector2<float>& velocity)
{
    if (!detail::FiniteInput::accept(velocity))
        return;
    stampWrite();
    const Vector2<float> previous = m_linearVelocity;
    // Compares squares to spare the root. With maxSpeed 2, velocity (3, 4) gives 25 against 4, so
    // the direction (0.6, 0.8) is scaled to (1.2, 1.6).
    if (squaredLength(velocity) < maxSpeed * maxSpeed)
    {
        m_linearVelocity = Vector2<float>(velocity.x, velocity.y);
    }
    else
    {
        Vector2<float> direction(velocity.x, velocity.y);
        direction.normalize();
        m_linearVelocity = direction * maxSpeed;
    }
    // Only a change longer than 0.01 counts, since its square has to exceed 0.0001.
    if (squaredLength(m_linearVelocity - previous) > 0.0001f)
        m_velocityChanged = true;
}

void DynamicObject::setAngularVelocity(float value, bool inRadians)
{
    if (!detail::FiniteInput::accept(value))
        return;
    if (!inRadians)
        value = value * 3.14159f / 180;
    // Starting from 0 makes the addition act as an assignment that still passes through the limits
    // of addAngularVelocity. By then the value is in radians: 90 degrees become about 1.5708.
    m_angularVelocity = 0;
    addAngularVelocity(value);
}

void DynamicObject::addAngularVelocity(float delta)
{
    m_angularVelocity += delta;
    // A spin above the limit is cut to it with its sign kept; one within the limit but slower than
    // 0.01 radians stops completely, so that damping does not leave an endless slow turn.
    if (m_maxAngularSpeed < std::abs(m_angularVelocity))
        m_angularVelocity = m_angularVelocity > 0 ? m_maxAngularSpeed : -m_maxAngularSpeed;
    else if (m_angularVelocity > -0.01f && m_angularVelocity < 0.01f)
        m_angularVelocity = 0;
}

void DynamicObject::setCollisionNormalType(int type)
{
    m_collisionNormalType = type;
}

void DynamicObject::setApplySupportReaction(bool apply)
{
    m_applySupportReaction = apply;
}

void DynamicObject::addForceAtPoint(Vector2<float> point, Vector2<float> force)
{
    if (!detail::FiniteInput::accept(point) || !detail::FiniteInput::accept(force))
        return;
    const Vector2<float> arm = point - getPosition();
    m_force += force;
    // The sign is the reverse of the usual cross product: an arm of (2, 0) with force (0, 3) gives
    // -6. Code that adds torque elsewhere has to keep this convention.
    m_torque += arm.y * force.x - arm.x * force.y;
}

void DynamicObject::clipVelocity(Vector2<float>& velocity) const
{
    for (const Contact& contact : getContacts())
    {
        // A negative product means motion into the surface. For normal (0, 1) and velocity (3,
        // -2), d is -2 and the result is (3, 0). Each contact works on the velocity left by the
        // previous one, and the removal is exact only for normals of length 1.
        const float d = dot(contact.normal, velocity);
        if (d < 0)
            velocity = velocity - contact.normal * d;
    }
}

void DynamicObject::setLastContactVector(Vector2<float> vector)
{
    m_lastContactVector = vector;
}

void DynamicObject::setLastContactValue(float value)
{
    m_lastContactValue = value;
}

void DynamicObject::setEnvironmentResistance(float resistance)
{
    m_environmentResistance = resistance;
}

bool DynamicObject::isGravityApplied() const
{
    return gravityEnabled;
}

bool DynamicObject::isGravityAppliedThisStep() const
{
    return m_gravityAppliedThisStep;
}

void DynamicObject::addForce(Vector2<float> force)
{
    if (!detail::FiniteInput::accept(force))
        return;
    m_force += force;
}

void DynamicObject::clearForces()
{
    m_force = Vector2<float>(0, 0);
    m_torque = 0;
    m_gravityAppliedThisStep = false;
}

void DynamicObject::move(float dt)
{
    float angle = m_boundingShape ? m_boundingShape->getAngle() : 0;
    if (m_boundingShape)
    {
        if (m_boundingShape->getShape())
            m_boundingShape->getShape()->translate(m_linearVelocity * dt);
        updateGridCell();
    }
    const float travelled = std::sqrt(squaredLength(m_linearVelocity)) * dt;
    m_totalDistance += travelled;
    m_distance += travelled;
    // The angular velocity is in radians and the shape's angle in degrees: 3.14159 over a dt of
    // 0.5 adds 90.
    if (!nearZero(m_angularVelocity))
        angle += dt * m_angularVelocity * 180 / 3.14159f;
    if (angle > -0.001f && angle < 0.001f)
        angle = 0;
    // With a shape the cell was just recomputed from the same position: a second pass would change nothing.
    if (!m_boundingShape && squaredLength(m_linearVelocity) > 0.0001f)
        updateGridCell();
    if (m_boundingShape)
    {
        moved = true;
        m_boundingShape->setAngle(angle);
    }
    // Runs last, once position and angle have their values for this step.
    prepareCollisionTest();
}

void DynamicObject::moveThrough(const float* steps, std::size_t count)
{
    GeomShape<float>* shape = m_boundingShape ? m_boundingShape->getShape() : nullptr;
    const PhysicManager* world = PhysicManager::getExistingInstance();
    // A body in a group counts as filed unless a world exists whose grid is disabled; with no
    // world the slower path is taken.
    const bool filed = physicGroupId != -1 && (world == nullptr || world->getGrid().isEnabled());
    // The shortcut is valid only if nothing else can react to a move, so a derived class, which
    // may override move, also takes the plain loop.
    if (typeid(*this) != typeid(DynamicObject) || shape == nullptr || !translatesCentreOnly(*shape) || filed)
    {
        for (std::size_t i = 0; i < count; ++i)
            move(steps[i]);
        return;
    }
    if (count == 0)
        return;
    // The operations of move, in the same order, without the calls that do nothing here.
    stampWrite();
    PoundedPoint<float>& centre = detail::ShapeAccess::centre(*shape);
    float angle = m_boundingShape->getAngle();
    const float speed = std::sqrt(squaredLength(m_linearVelocity));
    const bool turning = !nearZero(m_angularVelocity);
    // The steps are added one by one instead of summed first, because float rounding and the snap
    // of small angles to 0 would otherwise give results different from repeated calls of move.
    // Speed and turning can be taken out of the loop since no step changes the velocities.
    for (std::size_t i = 0; i < count; ++i)
    {
        const float dt = steps[i];
        const Vector2<float> delta = m_linearVelocity * dt;
        centre.x += delta.x;
        centre.y += delta.y;
        const float travelled = speed * dt;
        m_totalDistance += travelled;
        m_distance += travelled;
        if (turning)
            angle += dt * m_angularVelocity * 180 / 3.14159f;
        if (angle > -0.001f && angle < 0.001f)
            angle = 0;
    }
    moved = true;
    m_boundingShape->setAngle(angle);
}

void DynamicObject::applyGravity(Vector2<float> direction, float strength)
{
    const Vector2<float> weight = direction * (strength * m_mass);
    addForce(weight);
    // Set before the early returns below, so it holds for bodies without support as well.
    m_gravityAppliedThisStep = true;
    if (!m_applySupportReaction)
        return;

    // Shifts the body slightly against the contact vector, towards the surface that pushed it. A
    // zero vector leaves the position as it is.
    setPosition(getPosition() - m_lastContactVector * 0.001f, true);
    if (squaredLength(m_lastContactVector) < 0.0001f)
        return;

    // The support normal: the recorded contact normal, or with type 2 the gravity axis on the side the contact
    // pushes from, so that a floor of any slope holds the body against gravity and a ceiling does not.
    Vector2<float> normal = m_lastContactVector;
    if (m_collisionNormalType == 2)
    {
        const Vector2<float> gravity = PhysicManager::getInstance()->getGravityDirection();
        const float side = dot(gravity, m_lastContactVector) < 0 ? -1.0f : 1.0f;
        normal = gravity * side;
    }
    const Vector2<float> reaction = normal * strength * m_mass;
    const Vector2<float> total = weight + reaction;
    // Support needs a surface that faces against gravity. With direction (0, -1), a floor normal
    // (0, 1) gives -1 and passes, while a wall normal (1, 0) gives 0 and returns. The negated test
    // also returns when the product is not a number.
    if (!(dot(direction, normal) < m_supportThreshold))
        return;

    const Vector2<float> point = getFirstContact().point;
    addForceAtPoint(point, reaction);
    if (squaredLength(m_linearVelocity) > 0.0001f)
    {
        // Friction against sliding: for normal and contact vector (0, 1), velocity (2, 0) and
        // contact value 0.5, k is -1, and the force is (-1, 0) times the mass.
        const float k = m_lastContactValue * -dot(perpendicular(normal), m_linearVelocity);
        addForceAtPoint(point, perpendicular(m_lastContactVector) * k * m_mass);
    }
    // Opposes what remains of weight plus reaction. On a level floor the two cancel and this adds
    // nothing.
    addForceAtPoint(point, -total * m_lastContactValue);
}

void DynamicObject::integrateForces(float dt)
{
    stampWrite();
    if (std::sqrt(squaredLength(m_force)) >= 0.0001f)
    {
        m_force = Vector2<float>(nearZero(m_force.x) ? 0 : m_force.x, nearZero(m_force.y) ? 0 : m_force.y);
        setLinearVelocity(m_linearVelocity + m_force * dt * m_inverseMass);
    }
    // The resistance is a fraction taken per call, not scaled by dt: 0.1 turns a speed of 10 into
    // 9. The angular damping below works the same way.
    if (!nearZero(m_environmentResistance))
        setLinearVelocity(m_linearVelocity + (-m_linearVelocity) * m_environmentResistance);
    addAngularVelocity(-m_angularVelocity * m_angularDamping);
    if (!nearZero(m_torque))
        addAngularVelocity(m_torque * dt * m_inverseInertia);
    // Brings a body slower than 0.01 to a full rest.
    if (squaredLength(m_linearVelocity) <= 0.0001f)
        m_linearVelocity = Vector2<float>(0, 0);
    m_torque = 0;
}

bool DynamicObject::isStatic() const
{
    return nearZero(maxSpeed);
}

void DynamicObject::setMass(float mass)
{
    m_mass = mass;
    // The mass must not be 0, as it is the divisor here. Both derived values are refreshed
    // together with it, because integrateForces reads only them.
    m_inverseMass = 1 / mass;
    updateInverseInertia();
}

void DynamicObject::setMaxSpeed(float speed)
{
    if (!detail::FiniteInput::accept(speed))
        return;
    maxSpeed = speed > kMaxSpeedLimit ? kMaxSpeedLimit : speed;
}

void DynamicObject::updateInverseInertia()
{
    m_inverseInertia = m_boundingShape ? m_boundingShape->getInverseInertia(m_mass) : 1e9f;
}

} // namespace kinra
