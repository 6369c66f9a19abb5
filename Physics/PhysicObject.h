#ifndef KINRA_PHYSICOBJECT_H
#define KINRA_PHYSICOBJECT_H

#include "Physics/Contact.h"
#include "Physics/Vector2.h"
#include "Physics/detail/WriteBarrier.h"
#include "utils/Scriptable.h"

#include <atomic>
#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace kinra
{

class BoundingShape;
class CollisionListener;
template <typename T>
class Point;
template <typename T>
class PoundedPoint;

/// Abstract base of the bodies of the physics world: identity, group number, grid cell, owned bounding
/// shape, the contacts of the current step and the owner's collision hooks. Every physical quantity has a
/// neutral answer here so that the world can treat all bodies alike.
class PhysicObject : public tools::Scriptable
{
public:
    /// Collision callback: the body carrying it first, the body it touched second. The result is ignored.
    using CollisionCallback = int (*)(PhysicObject* self, PhysicObject* other);

    PhysicObject();
    PhysicObject& operator=(const PhysicObject&) = delete;
    ~PhysicObject() override;

    PhysicObject* clone() const override = 0;
    void print(std::ostream& stream) const override;
    void read(std::istream& stream) override;
    void addChild(const std::string& childName, std::unique_ptr<tools::Scriptable> child) override;
    void setAttribute(const std::string& key, const std::string& value) override;

    /// Tells the listener, then runs the callback; the callback's result, 0 without one.
    virtual int onCollision(PhysicObject* other, int flag);
    /// 1 PhysicObject, 2 DynamicObject, 3 ColliderObject, 4 Sensor.
    virtual int getType() const;
    /// 1 convex, 2 circle, 0 without shape.
    virtual int getShapeKind() const;
    virtual float getRadius() const;
    /// Stores the shape into out; out is untouched when there is none.
    virtual void getBoundingShapeTo(BoundingShape*& out) const;
    virtual bool isActive() const;
    virtual bool isReserved() const;
    virtual float getMaxSpeed() const;
    virtual Vector2<float> getLinearVelocity() const;
    virtual void getLinearVelocityTo(Vector2<float>& out) const;
    /// The velocity itself (null for bodies without one); marks the body escaped.
    virtual Vector2<float>* getLinearVelocityRef();
    /// Centre of the bounding shape's geometric shape; (0, 0) without one.
    virtual Vector2<float> getPosition() const;
    /// Writes the centre; writes nothing without a geometric shape.
    virtual void getPositionTo(Vector2<float>& out) const;
    /// Address of the geometric shape's centre; null without one. Marks the shape escaped.
    virtual PoundedPoint<float>* getCenter() const;
    virtual std::string getTypeName() const;
    virtual int getCollisionNormalType() const;
    virtual bool getApplySupportReaction() const;
    virtual Vector2<float> getForce() const;
    virtual Vector2<float> getLastContactVector() const;
    virtual float getMass() const;
    virtual float getInverseInertia() const;
    virtual float getAngularVelocity() const;
    virtual float getLinearDamping() const;
    virtual float getBouncingCoef() const;
    virtual float getEnvironmentResistance() const;
    /// A copy of the one-way normal; (0, 0) when none is set.
    virtual Vector2<float> getNoCollisionNormal() const;
    virtual float getAngularDamping() const;
    virtual void setPhysicObjectId(int id);
    virtual void setActive(bool active);
    virtual void setLinearVelocity(const Vector2<float>& velocity);
    virtual void setAngularVelocity(float value, bool inRadians);
    /// Moves the shape's centre there; refile recomputes the grid cell. A position that is not finite is refused.
    virtual void setPosition(const Vector2<float>& position, bool refile);
    /// Takes ownership of shape (null allowed); a replaced shape's centre is kept.
    virtual void setBoundingShape(BoundingShape* shape);
    virtual bool hasInterval() const;
    virtual bool overlapsInterval(PhysicObject& other, float& time) const;
    virtual void setCollisionNormalType(int type);
    virtual void setApplySupportReaction(bool apply);
    virtual void addForceAtPoint(Vector2<float> point, Vector2<float> force);
    virtual void clipVelocity(Vector2<float>& velocity) const;
    virtual void setLastContactVector(Vector2<float> vector);
    virtual void setLastContactValue(float value);
    virtual void setEnvironmentResistance(float resistance);
    virtual void setNoCollisionNormal(const Vector2<float>& normal);
    virtual bool isGravityApplied() const;
    virtual bool isGravityAppliedThisStep() const;
    virtual bool hasNoCollisionNormal() const;
    virtual void addForce(Vector2<float> force);
    virtual void clearForces();
    /// Hook run after every move and before each exact collision test of the body.
    virtual void prepareCollisionTest();
    virtual void move(float dt);
    virtual void applyGravity(Vector2<float> direction, float strength);
    virtual void integrateForces(float dt);
    virtual void followParent();
    virtual void scale(float sx, float sy);
    virtual void scale(const Point<float>& factors);
    /// Records a contact; a record for the same other body is overwritten.
    virtual void addContact(PhysicObject* other, const Vector2<float>& normal, const Vector2<float>& point,
                            const Vector2<float>& correction, const Vector2<float>& velocity,
                            const Vector2<float>& otherVelocity, float time);
    virtual void setStatic(bool isStatic);
    virtual bool isStatic() const;
    virtual Vector2<float> getOffset() const;
    virtual Vector2<float> getRotatedOffset() const;
    /// Hook run by the world right before each onCollision.
    virtual void onContactFlag(PhysicObject* other, int flag);
    virtual bool isSensor() const;

    int getPhysicObjectId() const { return m_physicObjectId; }
    int getPhysicGroupId() const { return physicGroupId; }
    Vector2<int> getGridCell() const { return m_gridCell; }
    Vector2<int> getPreviousGridCell() const { return m_previousGridCell; }
    /// Files the body in a grid cell without any search (used by the world's grid).
    void setGridCell(const Vector2<int>& cell);
    bool isRegistered() const { return m_registered; }
    /// Set while a group holds the body or the world has it queued for addition.
    void setRegistered(bool registered) { m_registered = registered; }
    /// The bounding shape's angle in degrees; 0 without shape.
    float getAngle() const;

    void setUserData(void* data) { userData = data; }
    void* getUserData() const { return userData; }

    /// Sets the group number and adds the body to that group of the world, making the group when missing.
    /// A body held by another group is taken out of it first.
    void setPhysicGroupId(int id);

    /// Moves the geometric shape by delta and recomputes the grid cell.
    void translate(Vector2<float> delta);
    /// Recomputes the grid cell from the position; the column, or -1 when the body is in no group or the
    /// world has no grid.
    int updateGridCell();

    /// A copy of the first contact record, or a default contact when there is none.
    Contact getFirstContact() const;
    const std::vector<Contact>& getContacts() const { return m_contacts; }
    std::size_t getContactCount() const { return m_contacts.size(); }
    void clearContacts()
    {
        if (m_contacts.empty())
            return;
        stampWrite();
        m_contacts.clear();
    }
    /// Erases the first contact record whose other body is other; false when there is none.
    bool removeContact(const PhysicObject* other);

    /// The part of delta not yet covered by the corrections received this step; adds it to the accumulator.
    Vector2<float> limitCorrection(Vector2<float> delta);
    Vector2<float> getCorrectionAccumulator() const { return m_correctionAccumulator; }
    void setCorrectionAccumulator(const Vector2<float>& value) { m_correctionAccumulator = value; }

    CollisionListener* getCollisionListener() const { return m_collisionListener; }
    /// The listener is not owned.
    void setCollisionListener(CollisionListener* listener) { m_collisionListener = listener; }

    /// Whether mutable parts of the body or its geometric shape were handed out (getLinearVelocityRef,
    /// getCenter, the shape's mutable getters): the world then reads the body afresh for every pair instead of
    /// relying on its mutators to report changes.
    bool isEscaped() const;
    /// The largest write stamp (WriteBarrier) of what the body's readings depend on: the body, its bounding
    /// and geometric shapes, and for a carried sensor its parent.
    virtual std::uint64_t getWriteStamp() const;

    const std::string& getName() const { return m_name; }
    void setName(const std::string& name) { m_name = name; }
    bool isNoResponse() const { return m_noResponse; }
    void setNoResponse(bool noResponse) { m_noResponse = noResponse; }
    bool isFromSvg() const { return m_fromSvg; }
    void setFromSvg(bool fromSvg) { m_fromSvg = fromSvg; }

    /// Number of the group that holds the body; -1 for none. Owners write it directly.
    int physicGroupId;
    /// Opaque link to the body's owner; not owned, except for an object made by a "userData" attribute.
    void* userData;
    /// The owner's collision callback; null for none.
    CollisionCallback collisionCallback;
    /// Which edges of the body cast shadows in the engine's lights (0 all, 1 those facing away from the light, 2 and
    /// 3 those facing it); the physics library never reads it.
    int shadowMode = 0;

protected:
    /// A copy with a fresh id, a cloned shape, no contacts, no grid cell and not registered.
    PhysicObject(const PhysicObject& other);

    /// The shared attribute lines of every body block.
    void printAttributes(std::ostream& stream) const;
    /// Moves the geometric shape's centre to position (weight 1) when there is one.
    void placeShape(const Vector2<float>& position);
    /// Records that a mutable part of the body was handed out.
    void markEscaped()
    {
        m_escaped = true;
        stampWrite();
    }
    void stampWrite() { m_writeStamp = detail::WriteBarrier::next(); }

    BoundingShape* m_boundingShape;
    /// Answer of isStatic for sensors.
    bool m_staticFlag;

private:
    friend class WorldMover;

    static std::atomic<int> s_nextId;

    int m_physicObjectId;
    Vector2<int> m_gridCell;
    Vector2<int> m_previousGridCell;
    bool m_active;
    std::vector<Contact> m_contacts;
    CollisionListener* m_collisionListener;
    Vector2<float>* m_noCollisionNormal;
    float m_intervalWidth;
    float m_intervalCentre;
    std::string m_name;
    bool m_noResponse;
    bool m_fromSvg;
    bool m_registered;
    bool m_escaped = false;
    std::uint64_t m_writeStamp = detail::WriteBarrier::next();
    /// The body's place among the waiting bodies of a time-of-impact loop, valid while m_moverTicket is that
    /// loop's ticket (WorldMover).
    std::uint64_t m_moverTicket = 0;
    std::uint32_t m_moverSlot = 0;
    Vector2<float> m_correctionAccumulator;
    /// The object a "userData" attribute made; it lives as long as the body.
    std::unique_ptr<tools::Scriptable> m_ownedUserData;
};

} // namespace kinra

#endif
