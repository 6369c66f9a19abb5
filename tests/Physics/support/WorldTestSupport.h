#ifndef TESTS_PHYSICS_WORLDTESTSUPPORT_H
#define TESTS_PHYSICS_WORLDTESTSUPPORT_H

#include "Physics/BoundingCircle.h"
#include "Physics/BoundingConvex.h"
#include "Physics/ColliderObject.h"
#include "Physics/CollisionListener.h"
#include "Physics/DynamicObject.h"
#include "Physics/PhysicGroup.h"
#include "Physics/PhysicManager.h"
#include "Physics/Sensor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace worldtest
{

using Vec = kinra::Vector2<float>;

/// A world whose construction pause is used up; destroyed after each test.
class WorldFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        kinra::PhysicManager::destroyInstance();
        world = kinra::PhysicManager::getInstance();
        world->step(0);
    }
    void TearDown() override { kinra::PhysicManager::destroyInstance(); }

    kinra::PhysicGroup* group(int id)
    {
        kinra::PhysicGroup* existing = world->getGroup(id);
        return existing ? existing : world->createGroup(id);
    }

    kinra::PhysicManager* world = nullptr;
};

inline kinra::BoundingConvex* boxShape(float width, float height)
{
    return new kinra::BoundingConvex(width, height);
}

/// A convex polygon of the given points (around the origin).
inline kinra::BoundingConvex* polygonShape(const std::vector<Vec>& points)
{
    return new kinra::BoundingConvex(points.data(), static_cast<unsigned>(points.size()));
}

/// A hexagon with flat top and bottom edges: corners at (±halfWidth, 0) and (±halfWidth/2, ±halfHeight).
inline kinra::BoundingConvex* hexagonShape(float halfWidth, float halfHeight)
{
    return polygonShape({Vec(-halfWidth / 2, -halfHeight), Vec(halfWidth / 2, -halfHeight), Vec(halfWidth, 0),
                         Vec(halfWidth / 2, halfHeight), Vec(-halfWidth / 2, halfHeight), Vec(-halfWidth, 0)});
}

template <typename Body = kinra::DynamicObject>
Body* dynamicBody(kinra::BoundingShape* shape, Vec position, Vec velocity = Vec(0, 0))
{
    auto* body = new Body(shape);
    body->setPosition(position, false);
    body->setLinearVelocity(velocity);
    return body;
}

template <typename Body = kinra::ColliderObject>
Body* colliderBody(kinra::BoundingShape* shape, Vec position)
{
    auto* body = new Body(shape);
    body->setPosition(position, false);
    return body;
}

/// Records every contact call of the bodies it listens to as "self>other flag", bodies by name.
class CallLog : public kinra::CollisionListener
{
public:
    void onContact(kinra::PhysicObject* self, kinra::PhysicObject* other, int flag) override
    {
        calls.push_back(self->getName() + ">" + other->getName() + " " + std::to_string(flag));
    }

    /// Listens to body under name.
    void watch(kinra::PhysicObject* body, const std::string& name)
    {
        body->setName(name);
        body->setCollisionListener(this);
    }

    std::vector<std::string> calls;
};

/// FNV-1a over the bits of each body's position and velocity, groups and bodies in ascending id order.
inline std::uint64_t stateHash(const kinra::PhysicManager& world)
{
    std::uint64_t hash = 1469598103934665603ull;
    const auto mix = [&hash](float value)
    {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        for (int i = 0; i < 4; ++i)
        {
            hash ^= (bits >> (8 * i)) & 0xffu;
            hash *= 1099511628211ull;
        }
    };
    for (const auto& group : world.getGroups())
    {
        for (const auto& entry : group.second->getObjects())
        {
            const Vec position = entry.second->getPosition();
            const Vec velocity = entry.second->getLinearVelocity();
            mix(position.x);
            mix(position.y);
            mix(velocity.x);
            mix(velocity.y);
        }
    }
    return hash;
}

} // namespace worldtest

#endif
