#include "game/levels/cave/SpiderArena.h"

#include "Physics/ColliderObject.h"
#include "Physics/DynamicObject.h"
#include "Physics/Sensor.h"
#include "game/common/ProgramState.h"
#include "game/enemies/GiantSpider.h"
#include "game/entities/EntityServices.h"
#include "game/entities/PhysicsGroups.h"
#include "game/entities/PlayerScroll.h"
#include "game/levels/Level2Cave.h"
#include "game/levels/cave/RollingRock.h"
#include "game/states/BgmManager.h"
#include "game/states/GameManager.h"
#include "game/states/StateManager.h"
#include "levels/cave/support/CaveFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace
{

using Vec = kinra::Vector2<float>;
using namespace testsupport;

class SpiderArenaTest : public CaveFixture
{
};

TEST_F(SpiderArenaTest, ArenaWallJoinsTheCollidersOnTheFrameOfTheFirstContactWithAreaTwo)
{
    buildCave();
    const std::size_t colliders = bodiesIn(PhysicsGroup::LevelColliders);
    ASSERT_EQ(cave->arena().sensor()->getUserData(), static_cast<void*>(&cave->arena()));
    EXPECT_FLOAT_EQ(cave->arena().sensor()->getAngle(), 50.f);

    // Inside the step: the state is set and the wall made, but it joins the group only in the update.
    SpiderArena::onSensorContact(cave->arena().sensor(), cave->rock().body());
    EXPECT_EQ(spiderFightState, 1);
    ASSERT_NE(cave->arena().wall(), nullptr);
    EXPECT_FALSE(inGroup(cave->arena().wall(), PhysicsGroup::LevelColliders));
    EXPECT_EQ(bodiesIn(PhysicsGroup::LevelColliders), colliders);

    // A second contact makes no second wall.
    const kinra::ColliderObject* wall = cave->arena().wall();
    SpiderArena::onSensorContact(cave->arena().sensor(), hero->body);
    EXPECT_EQ(cave->arena().wall(), wall);

    cave->update();
    EXPECT_TRUE(inGroup(wall, PhysicsGroup::LevelColliders));
    EXPECT_EQ(cave->musicAreaSent(), 2);
    EXPECT_EQ(BgmManager::getInstance()->level2CaveArea, 2);
    EXPECT_TRUE(BgmManager::getInstance()->restartRequest);
    EXPECT_EQ(wall->getPosition(), Vec(3695.f, 2857.f));
}

TEST_F(SpiderArenaTest, ArenaContactThroughTheStepWallsTheArenaAtOnce)
{
    buildCave();
    holdHeroAt(3600.f, 2650.f);
    frame();
    frame();
    EXPECT_EQ(spiderFightState, 1);
    EXPECT_TRUE(inGroup(cave->arena().wall(), PhysicsGroup::LevelColliders));
    EXPECT_EQ(BgmManager::getInstance()->level2CaveArea, 2);
}

TEST_F(SpiderArenaTest, OnlyThePlayerOpensTheArenaAfterTheSpidersDeath)
{
    buildCave();
    const std::size_t colliders = bodiesIn(PhysicsGroup::LevelColliders);
    SpiderArena::onSensorContact(cave->arena().sensor(), hero->body);
    cave->update();
    const kinra::ColliderObject* wall = cave->arena().wall();
    ASSERT_TRUE(inGroup(wall, PhysicsGroup::LevelColliders));

    // Before the spider's death even the player leaves it.
    SpiderArena::onSensorContact(cave->arena().sensor(), hero->body);
    EXPECT_EQ(cave->arena().wall(), wall);

    spiderFightState = 2;
    SpiderArena::onSensorContact(cave->arena().sensor(), cave->rock().body());
    cave->update();
    EXPECT_EQ(cave->arena().wall(), wall);
    EXPECT_TRUE(inGroup(wall, PhysicsGroup::LevelColliders));

    SpiderArena::onSensorContact(cave->arena().sensor(), hero->body);
    EXPECT_EQ(cave->arena().wall(), nullptr);
    // Taken out and no longer drawn, it stops nothing until it leaves its group.
    ASSERT_NE(cave->arena().retiredWall(), nullptr);
    EXPECT_FALSE(cave->arena().retiredWall()->isActive()) << "the wall taken out still stops the hero, undrawn";
    cave->update();
    EXPECT_EQ(cave->arena().retiredWall(), nullptr);
    EXPECT_EQ(bodiesIn(PhysicsGroup::LevelColliders), colliders);
    EXPECT_EQ(BgmManager::getInstance()->level2CaveArea, 1);
}

// The wall is drawn over its collider while it stands: not while the arena is open, from the first contact until the
// hero opens it again after the spider's death.
TEST_F(SpiderArenaTest, TheArenaWallIsDrawnOverItsColliderWhileItStands)
{
    buildCave();
    const auto wallDraws = [this]()
    {
        draws.clear();
        cave->draw();
        return drawsOf("arenaWall");
    };
    EXPECT_TRUE(wallDraws().empty()) << "the open arena shows a wall";

    SpiderArena::onSensorContact(cave->arena().sensor(), hero->body);
    cave->update();
    const std::vector<DrawRecord> standing = wallDraws();
    ASSERT_EQ(standing.size(), 1u);
    // Its picture's face on the collider, stretched to the collider's 235 x 45: the fake picture is 50 x 50, its
    // face its middle 45 columns (from column 2) and its 50 rows.
    const float scaleX = 235.f / 45.f;
    EXPECT_FLOAT_EQ(standing.front().position.x + 2.f * scaleX, 3695.f - 117.5f);
    EXPECT_FLOAT_EQ(standing.front().position.y, 2857.f - 22.5f);
    EXPECT_FLOAT_EQ(standing.front().scale.x, scaleX);
    EXPECT_FLOAT_EQ(standing.front().scale.y, 45.f / 50.f);

    spiderFightState = 2;
    SpiderArena::onSensorContact(cave->arena().sensor(), hero->body);
    EXPECT_TRUE(wallDraws().empty()) << "the wall taken out is still drawn";
    cave->update();
    EXPECT_TRUE(wallDraws().empty());
}

} // namespace
