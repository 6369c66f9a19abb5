/*
 * Checks the level helpers against a live physics world: bodies made from a shape and a place, the
 * typed lookup of the current level, and group changes put off until after a contact. Contact
 * callbacks are plain functions without captures, so the tests share data with them through
 * file-level variables set before the world is stepped. Made bodies sit in the shared manager's
 * groups, and each test hands its own back through releaseBody.
 */
#include "game/levels/LevelKit.h"

#include "Physics/ColliderObject.h"
#include "Physics/DynamicObject.h"
#include "Physics/PhysicGroup.h"
#include "Physics/PhysicManager.h"
#include "Physics/Sensor.h"
#include "game/entities/Entity.h"
#include "game/entities/EntityServices.h"
#include "game/entities/PhysicsGroups.h"
#include "game/entities/PlayerScroll.h"
#include "game/states/IngameState.h"
#include "support/GameStateSupport.h"
#include "support/LevelFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{

// Looks the body up by its id and compares pointers, so another body under that id does not count.
// A group that does not exist gives false. The body must still be alive, because its id is read.
bool holds(int group, const kinra::PhysicObject* body)
{
    kinra::PhysicGroup* found = kinra::PhysicManager::getInstance()->getGroup(group);
    return found != nullptr && found->getObject(body->getPhysicObjectId()) == body;
}

// Only its address matters: it must come back unchanged as the sensor's user data.
int marker = 0;
int onTouch(kinra::PhysicObject*, kinra::PhysicObject*)
{
    return 0;
}

using LevelKitTest = testsupport::LevelFixture;

// Makes a sensor and a collider from each kind of shape, the sensor with all place fields given
// and the collider with only position and group.
TEST_F(LevelKitTest, BodiesTakeTheirShapePlaceGroupCallbackAndUserData)
{
    const std::vector<kinra::Vector2<float>> triangle = {{-30.f, -10.f}, {30.f, -10.f}, {0.f, 20.f}};
    struct Row
    {
        LevelKit::Shape shape;
        float width;
        float height;
    };
    // The expected sizes are bounding boxes: a circle of radius 25 gives 50 x 50, and the triangle
    // spans -30 to 30 and -10 to 20, so 60 x 30.
    const Row rows[] = {{LevelKit::rectangle(50.f, 100.f), 50.f, 100.f},
                        {LevelKit::circle(25.f), 50.f, 50.f},
                        {LevelKit::convex(triangle), 60.f, 30.f}};
    for (const Row& row : rows)
    {
        const LevelKit::BodyPlace place{{300.f, 400.f}, PhysicsGroup::LevelHazards, &onTouch, &marker};
        // With releaseBody as deleter, both bodies are released at the end of each pass, before
        // the next shape is tried.
        std::unique_ptr<kinra::PhysicObject, void (*)(kinra::PhysicObject*)> sensor(
            LevelKit::makeSensor(row.shape, place), &releaseBody);
        std::unique_ptr<kinra::PhysicObject, void (*)(kinra::PhysicObject*)> wall(
            LevelKit::makeCollider(row.shape, {{-50.f, 0.f}, PhysicsGroup::LevelObjects}), &releaseBody);
        for (const kinra::PhysicObject* body : {sensor.get(), wall.get()})
        {
            const kinra::Vector2<float> size = testsupport::boundingSize(body);
            EXPECT_NEAR(size.x, row.width, 0.01f);
            EXPECT_NEAR(size.y, row.height, 0.01f);
        }
        EXPECT_NE(dynamic_cast<kinra::Sensor*>(sensor.get()), nullptr);
        EXPECT_NE(dynamic_cast<kinra::ColliderObject*>(wall.get()), nullptr);
        EXPECT_FLOAT_EQ(sensor->getPosition().x, 300.f);
        EXPECT_FLOAT_EQ(sensor->getPosition().y, 400.f);
        EXPECT_TRUE(holds(PhysicsGroup::LevelHazards, sensor.get()));
        EXPECT_TRUE(holds(PhysicsGroup::LevelObjects, wall.get()));
        EXPECT_EQ(sensor->collisionCallback, &onTouch);
        EXPECT_EQ(sensor->getUserData(), &marker);
        // The collider's place left out the callback and user data, and both must then be null.
        EXPECT_EQ(wall->collisionCallback, nullptr);
        EXPECT_EQ(wall->getUserData(), nullptr);
    }
}

// Goes through the three cases in turn: no current state, a current state of another class, and
// one of the class asked for. The first two must both give null.
TEST_F(LevelKitTest, CurrentLevelAnswersOnlyTheCurrentStatesOwnClass)
{
    dropLevel();
    EXPECT_EQ(LevelKit::currentLevel<IngameState>(), nullptr);
    makeCurrentState();
    EXPECT_EQ(LevelKit::currentLevel<IngameState>(), nullptr);
    EXPECT_NE(LevelKit::currentLevel<MotherState>(), nullptr);
    IngameState* level = build<IngameState>(0);
    EXPECT_EQ(LevelKit::currentLevel<IngameState>(), level);
}

// Points at the test's local queue only while that test runs, so the contact callback can reach
// it.
DeferredBodyChanges* pendingChanges = nullptr;
kinra::PhysicObject* joiner = nullptr;
// Asks for two changes from within a contact: the sensor leaves its group and the waiting body
// joins one. It may run again on a later step while the bodies still overlap.
int onAskChanges(kinra::PhysicObject* self, kinra::PhysicObject*)
{
    pendingChanges->remove(self);
    pendingChanges->add(joiner, PhysicsGroup::LevelObjects);
    return 0;
}

TEST_F(LevelKitTest, ChangesAskedInAContactWaitForApply)
{
    PlayerScroll* hero = currentScrollPlayer();
    ASSERT_NE(hero, nullptr);
    // Without gravity the hero stays in the middle of the sensor during the steps.
    kinra::PhysicManager::getInstance()->setGravity(kinra::Vector2<float>(0.f, 0.f));
    hero->body->setPosition(kinra::Vector2<float>(500.f, 500.f), true);
    DeferredBodyChanges changes;
    pendingChanges = &changes;
    kinra::Sensor* trigger = LevelKit::makeSensor(LevelKit::rectangle(200.f, 200.f),
                                                  {{500.f, 500.f}, PhysicsGroup::LevelExits, &onAskChanges});
    // Created without a group, so finding it in one later can only come from the queued change.
    joiner = new kinra::ColliderObject(EnemyKit::makeShape(LevelKit::rectangle(10.f, 10.f)));
    joiner->setPosition(kinra::Vector2<float>(-900.f, -900.f), false);

    tick(0.025f);
    tick(0.025f);
    // One contact queues two changes and repeated contacts queue more, hence "at least". Stopping
    // here avoids judging the groups when no contact took place.
    ASSERT_GE(changes.pending(), 2u);
    EXPECT_TRUE(holds(PhysicsGroup::LevelExits, trigger));
    EXPECT_FALSE(holds(PhysicsGroup::LevelObjects, joiner));

    changes.apply();
    EXPECT_EQ(changes.pending(), 0u);
    EXPECT_FALSE(holds(PhysicsGroup::LevelExits, trigger));
    EXPECT_TRUE(holds(PhysicsGroup::LevelObjects, joiner));

    // Cleared before the local queue goes out of scope, so no pointer to it is left behind.
    pendingChanges = nullptr;
    releaseBody(joiner);
    // The applied change took the sensor out of its group but did not destroy it, so the test
    // still has to release it.
    releaseBody(trigger);
}

} // namespace
