#include "game/levels/cave/RollingRock.h"

#include "Physics/DynamicObject.h"
#include "Physics/Sensor.h"
#include "game/common/ProgramState.h"
#include "game/entities/EntityServices.h"
#include "game/entities/PhysicsGroups.h"
#include "game/entities/PlayerScroll.h"
#include "game/levels/Level2Cave.h"
#include "game/states/Camera.h"
#include "game/states/GameManager.h"
#include "game/states/StateManager.h"
#include "graphics/Sprite.h"
#include "levels/cave/support/CaveFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace
{

using Vec = kinra::Vector2<float>;
using namespace testsupport;

class RollingRockTest : public CaveFixture
{
};

TEST_F(RollingRockTest, RockIsPushedByTheScheduleAndSwitchedOffAfterFourSeconds)
{
    struct Row
    {
        float t;
        float sign;
    };
    const Row rows[] = {{1.3f, 1.f}, {1.31f, 0.f}, {1.8f, 0.f},  {1.81f, -1.f}, {2.7f, -1.f}, {3.2f, 0.f},
                        {3.5f, 1.f}, {3.8f, 0.f},  {4.0f, -1.f}, {4.01f, -1.f}, {5.5f, -1.f}};
    const float dt = 0.02f;
    for (const Row& row : rows)
    {
        buildCave();
        GameManager::getInstance()->frameTime = dt;
        RollingRock::onTriggerContact(cave->rock().trigger(), hero->body);
        EXPECT_TRUE(cave->rock().body()->gravityEnabled);
        cave->rock().body()->clearForces();
        cave->rock().setTime(row.t);
        cave->rock().update();
        EXPECT_FLOAT_EQ(cave->rock().body()->getForce().x, row.sign * 1000.f * dt) << "t " << row.t;
        const bool on = row.t <= 4.f;
        EXPECT_EQ(cave->rock().body()->isActive(), on) << "t " << row.t;
        EXPECT_EQ(cave->rock().killZone()->isActive(), on) << "t " << row.t;
        EXPECT_EQ(Camera::getInstance()->shaking != 0, on) << "t " << row.t;
        EXPECT_FLOAT_EQ(cave->rock().time(), row.t + dt);
    }
}

TEST_F(RollingRockTest, RestingRockNeitherMovesNorShakes)
{
    buildCave();
    Camera::getInstance()->shaking = 0;
    GameManager::getInstance()->frameTime = 0.02f;
    cave->rock().update();
    EXPECT_FALSE(cave->rock().body()->gravityEnabled);
    EXPECT_FLOAT_EQ(cave->rock().body()->getForce().x, 0.f);
    EXPECT_EQ(Camera::getInstance()->shaking, 0);
    EXPECT_FLOAT_EQ(cave->rock().time(), 0.f);
}

TEST_F(RollingRockTest, RockSensorsFollowItAndItsTopCarriesTheHero)
{
    buildCave();
    cave->rock().body()->setPosition(Vec(300.f, 3000.f), true);
    cave->rock().update();
    EXPECT_EQ(cave->rock().killZone()->getPosition(), Vec(300.f, 3000.f));
    EXPECT_EQ(cave->rock().top()->getPosition(), Vec(300.f, 3000.f));

    hero->contactState = PlayerScroll::InAir;
    RollingRock::onTopContact(cave->rock().top(), hero->body);
    EXPECT_EQ(hero->contactState, PlayerScroll::OnGround);
}

TEST_F(RollingRockTest, RockSpriteTurnsWithTheRocksSpeed)
{
    struct Row
    {
        float vx;
        float turn;
    };
    const Row rows[] = {{0.f, 0.f}, {200.f, 3.f}, {-100.f, -1.5f}};
    for (const Row& row : rows)
    {
        buildCave();
        cave->rock().body()->setLinearVelocity(Vec(row.vx, 0.f));
        const float before = cave->rock().sprite()->getRotation();
        cave->rock().update();
        float turn = cave->rock().sprite()->getRotation() - before;
        if (turn > 180.f)
            turn -= 360.f;
        EXPECT_NEAR(turn, row.turn, 1e-3f) << "vx " << row.vx;
    }
}

} // namespace
