#ifndef KINRA_COLLISIONEVENT_H
#define KINRA_COLLISIONEVENT_H

#include "Physics/Vector2.h"

namespace kinra
{

class PhysicObject;

/// One collision found by the exact test of a body pair during a world step, resolved by the collision
/// response once the world has been moved to just before its time.
class CollisionEvent
{
public:
    /// The only kind of event the world makes.
    static constexpr int COLLISION = 23;

    /// First body of the pair (the body from the listing group); not owned.
    PhysicObject* first = nullptr;
    /// Second body; not owned.
    PhysicObject* second = nullptr;
    /// Time of impact in seconds from the start of the step; 0 when the bodies already touch.
    float time = 0;
    /// Contact normal seen from the first body: from the second body towards the first.
    Vector2<float> normalFirst;
    /// Contact normal seen from the second body.
    Vector2<float> normalSecond;
    /// Positional correction of the pair; the response replaces it by the part it applied.
    Vector2<float> correction;
    /// Contact point in world coordinates.
    Vector2<float> contactPoint;
    int kind = COLLISION;
    /// 1 when the pair was accepted by the interval test and kept that mark; handed to the callbacks.
    int intervalFlag = 0;
};

} // namespace kinra

#endif
