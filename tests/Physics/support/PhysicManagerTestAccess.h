/*
 * Forwards each call unchanged to a stage of the physics world, so tests can add events, count
 * them and resolve them separately; it holds no state and relies on PhysicManager befriending this
 * exact class name.
 */
#ifndef TESTS_PHYSICS_SUPPORT_PHYSICMANAGERTESTACCESS_H
#define TESTS_PHYSICS_SUPPORT_PHYSICMANAGERTESTACCESS_H

#include "Physics/CollisionEvent.h"
#include "Physics/PhysicManager.h"
#include "Physics/Vector2.h"

#include <cstddef>

namespace kinra
{

/// The tests' way into the private stages of PhysicManager::step.
class PhysicManagerTestAccess
{
public:
    static void addCollisionEvent(PhysicManager& world, PhysicObject* first, PhysicObject* second, float time,
                                  const Vector2<float>& normalFirst, const Vector2<float>& normalSecond,
                                  const Vector2<float>& correction, const Vector2<float>& contactPoint, int kind,
                                  int intervalFlag)
    {
        // Four neighbouring arguments share one vector type, so swapping two would still compile.
        world.addCollisionEvent(first, second, time, normalFirst, normalSecond, correction, contactPoint, kind,
                                intervalFlag);
    }
    static void resolveEvents(PhysicManager& world, float dt) { world.resolveEvents(dt); }
    // The event is a non-const reference, so changes made while resolving reach the caller's
    // object.
    static void resolveCollision(PhysicManager& world, CollisionEvent& event) { world.resolveCollision(event); }
    static std::size_t getEventCount(const PhysicManager& world) { return world.getEventCount(); }
};

} // namespace kinra

#endif
