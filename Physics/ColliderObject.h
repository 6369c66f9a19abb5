#ifndef KINRA_COLLIDEROBJECT_H
#define KINRA_COLLIDEROBJECT_H

#include "Physics/PhysicObject.h"

namespace kinra
{

/// A static body of level geometry (wall, floor, outline read from an SVG file) that moving bodies land on
/// and bounce off.
class ColliderObject : public PhysicObject
{
public:
    ColliderObject();
    explicit ColliderObject(BoundingShape* shape);
    ColliderObject(const ColliderObject& other);
    ~ColliderObject() override;

    ColliderObject* clone() const override;
    void print(std::ostream& stream) const override;
    void setAttribute(const std::string& key, const std::string& value) override;

    int getType() const override;
    float getRadius() const override;
    std::string getTypeName() const override;
    int getCollisionNormalType() const override;
    /// 1e9: the collider is not moved by the response.
    float getMass() const override;
    float getInverseInertia() const override;
    float getLinearDamping() const override;
    float getBouncingCoef() const override;
    /// 1 support along the contact normal, 2 along the gravity axis.
    void setCollisionNormalType(int type) override;

    /// Restitution offered to the bodies that hit the collider.
    float bouncingCoef;
    /// Surface friction offered to the bodies resting on the collider.
    float linearDamping;

private:
    int m_collisionNormalType;
    float m_inverseInertia;
};

} // namespace kinra

#endif
