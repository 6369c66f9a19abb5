#ifndef KINRA_COLLISIONLISTENER_H
#define KINRA_COLLISIONLISTENER_H

namespace kinra
{

class PhysicObject;

/// Observer of a body's collisions, told before the body's collision callback runs.
class CollisionListener
{
public:
    virtual ~CollisionListener() = default;

    virtual void onContact(PhysicObject* self, PhysicObject* other, int flag) = 0;
};

} // namespace kinra

#endif
