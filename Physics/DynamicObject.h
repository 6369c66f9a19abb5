#ifndef KINRA_DYNAMICOBJECT_H
#define KINRA_DYNAMICOBJECT_H

#include "Physics/PhysicObject.h"

#include <cstddef>

namespace kinra
{

/// The moving body: velocity capped by a maximum speed, accumulated force and torque, mass and inertia, and
/// the surface and air properties the collision response reads. The world drives it once per step:
/// applyGravity, integrateForces, collision response, move, clearForces.
class DynamicObject : public PhysicObject
{
public:
    DynamicObject();
    explicit DynamicObject(BoundingShape* shape);
    /// The velocity is stored as given (not capped); unused is not read.
    DynamicObject(BoundingShape* shape, Vector2<float> position, Vector2<float> velocity, float maxSpeed, float unused,
                  float bouncingCoef);
    DynamicObject(const DynamicObject& other);
    ~DynamicObject() override;

    DynamicObject* clone() const override;
    void print(std::ostream& stream) const override;
    void setAttribute(const std::string& key, const std::string& value) override;

    int getType() const override;
    float getRadius() const override;
    float getMaxSpeed() const override;
    Vector2<float> getLinearVelocity() const override;
    void getLinearVelocityTo(Vector2<float>& out) const override;
    Vector2<float>* getLinearVelocityRef() override;
    std::string getTypeName() const override;
    int getCollisionNormalType() const override;
    bool getApplySupportReaction() const override;
    Vector2<float> getForce() const override;
    Vector2<float> getLastContactVector() const override;
    float getMass() const override;
    float getInverseInertia() const override;
    float getAngularVelocity() const override;
    float getLinearDamping() const override;
    float getBouncingCoef() const override;
    float getEnvironmentResistance() const override;
    float getAngularDamping() const override;
    /// Stores the velocity, rescaled to maxSpeed when it is not shorter. Like every setter of the body's motion
    /// (angular velocity, forces, maximum speed, position), it refuses a value that is not finite and keeps the
    /// one it had.
    void setLinearVelocity(const Vector2<float>& velocity) override;
    void setAngularVelocity(float value, bool inRadians) override;
    void setCollisionNormalType(int type) override;
    void setApplySupportReaction(bool apply) override;
    void addForceAtPoint(Vector2<float> point, Vector2<float> force) override;
    /// Removes from velocity the parts that point into the surfaces of the recorded contacts.
    void clipVelocity(Vector2<float>& velocity) const override;
    void setLastContactVector(Vector2<float> vector) override;
    void setLastContactValue(float value) override;
    void setEnvironmentResistance(float resistance) override;
    bool isGravityApplied() const override;
    bool isGravityAppliedThisStep() const override;
    void addForce(Vector2<float> force) override;
    void clearForces() override;
    void move(float dt) override;
    /// The same as move for each of the count steps in turn, with less work per step when nothing else reacts
    /// to the moves (this very class, a shape that only moves its centre, no grid to file in).
    void moveThrough(const float* steps, std::size_t count);
    /// Adds the weight and, with the support reaction enabled, the reaction and friction of the surface
    /// recorded in the previous step.
    void applyGravity(Vector2<float> direction, float strength) override;
    void integrateForces(float dt) override;
    /// True when maxSpeed is near zero.
    bool isStatic() const override;

    /// Stores the mass, its inverse and the inverse inertia of the shape for it (1e9 without shape).
    void setMass(float mass);
    /// Stores the maximum speed, cut to 1,000,000.
    void setMaxSpeed(float speed);
    void addAngularVelocity(float delta);

    float getTotalDistance() const { return m_totalDistance; }
    float getDistance() const { return m_distance; }
    float getLastContactValue() const { return m_lastContactValue; }
    float getTorque() const { return m_torque; }
    bool hasVelocityChanged() const { return m_velocityChanged; }

    /// Length cap of the linear velocity; owners may write it directly.
    float maxSpeed;
    /// Restitution; the response multiplies the two bodies' coefficients.
    float bouncingCoef;
    /// Surface friction this body offers to the bodies that touch it.
    float linearDamping;
    /// The world applies gravity only to bodies that have it (the "applyGravity" attribute).
    bool gravityEnabled;
    /// Set by move whenever the body has a shape; owners may use it.
    bool moved;

private:
    void updateInverseInertia();

    Vector2<float> m_linearVelocity;
    Vector2<float> m_force;
    float m_maxAngularSpeed;
    float m_angularVelocity;
    float m_torque;
    float m_environmentResistance;
    float m_mass;
    float m_inverseMass;
    float m_inverseInertia;
    float m_angularDamping;
    bool m_applySupportReaction;
    Vector2<float> m_lastContactVector;
    float m_lastContactValue;
    bool m_gravityAppliedThisStep;
    int m_collisionNormalType;
    float m_totalDistance;
    float m_distance;
    bool m_velocityChanged;
    float m_supportThreshold;
};

} // namespace kinra

#endif
