#include "support/WorldTestSupport.h"

#include <cstdint>

namespace
{

using kinra::PhysicManager;
using worldtest::Vec;

/// Hash of every body's position and velocity after the canonical scene's 400 steps. It changes only when the
/// results of the world step are changed on purpose; then run the test once and put the new value here.
constexpr std::uint64_t kCanonicalHash = 4993343129751398009ull;

/// The canonical scene: 40 boxes and circles falling onto a floor, a ramp and round bumpers, colliding with each
/// other, for 400 steps of 1/40 s.
std::uint64_t runCanonicalScene(PhysicManager& world)
{
    world.step(0); // a new world skips its first step
    world.setGravity(Vec(0, 5300));

    kinra::PhysicGroup* level = world.createGroup(2);
    level->addObject(worldtest::colliderBody(worldtest::boxShape(900, 20), Vec(0, 210)));
    level->addObject(
        worldtest::colliderBody(worldtest::polygonShape({Vec(-150, 40), Vec(150, -40), Vec(150, 40)}), Vec(-250, 160)));
    level->addObject(worldtest::colliderBody(worldtest::boxShape(20, 300), Vec(440, 50)));
    level->addObject(worldtest::colliderBody(worldtest::boxShape(20, 300), Vec(-440, 50)));
    for (int i = 0; i < 3; ++i)
        level->addObject(worldtest::colliderBody(new kinra::BoundingCircle(18), Vec(-120.0f + 120.0f * i, 60)));

    kinra::PhysicGroup* bodies = world.createGroup(1);
    bodies->setSelfTesting(true);
    bodies->setSelfColliding(true);
    bodies->addInteractingGroup(2, true);
    for (int i = 0; i < 40; ++i)
    {
        kinra::BoundingShape* shape = nullptr;
        if (i % 2 == 0)
            shape = worldtest::boxShape(20, 20);
        else
            shape = new kinra::BoundingCircle(10);
        const Vec position(-270.0f + 60.0f * static_cast<float>(i % 10), -60.0f - 45.0f * static_cast<float>(i / 10));
        const Vec velocity(static_cast<float>((i * 37) % 11 - 5) * 20.0f, static_cast<float>((i * 53) % 7) * 30.0f);
        kinra::DynamicObject* body = worldtest::dynamicBody(shape, position, velocity);
        body->gravityEnabled = true;
        body->setMaxSpeed(3000);
        body->bouncingCoef = static_cast<float>(i % 3) * 0.25f;
        body->linearDamping = static_cast<float>(i % 4) * 0.1f;
        bodies->addObject(body);
    }

    for (int i = 0; i < 400; ++i)
        world.step(1.0f / 40);
    return worldtest::stateHash(world);
}

void removeEveryGroup(PhysicManager& world)
{
    std::vector<int> ids;
    for (const auto& entry : world.getGroups())
        ids.push_back(entry.first);
    for (const int id : ids)
    {
        kinra::PhysicGroup* group = world.getGroup(id);
        world.removeGroup(id);
        delete group;
    }
}

TEST(WorldDeterminism, TheCanonicalSceneEndsInTheSameStateEveryTime)
{
    PhysicManager::destroyInstance();
    PhysicManager* world = PhysicManager::getInstance();
    const std::uint64_t first = runCanonicalScene(*world);
    EXPECT_EQ(first, kCanonicalHash);

    // Again in the same world.
    removeEveryGroup(*world);
    EXPECT_EQ(runCanonicalScene(*world), kCanonicalHash);

    // And in a new world.
    PhysicManager::destroyInstance();
    EXPECT_EQ(runCanonicalScene(*PhysicManager::getInstance()), kCanonicalHash);
    PhysicManager::destroyInstance();
}

} // namespace
