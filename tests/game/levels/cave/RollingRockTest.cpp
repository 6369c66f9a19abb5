/*
 * Tests the rolling rock: its release, the timed pushes, the sensors that go with it and its
 * picture. A contact on the trigger releases the rock, and from then on each update pushes it left
 * or right according to the time since release, shakes the camera and adds the frame time. After
 * four seconds the body, the kill zone and the shaking are switched off. The tests set the time,
 * position or speed directly and run one update, so each case stands alone.
 */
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
#include "support/GeneratedPictures.h"
#include "support/Ink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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
    // The sign is the direction of the push, 0 for none. The rows sit on both sides of the limits:
    // 1.3 still pushes right and 1.31 does not, 1.8 is still free and 1.81 pushes left.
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
        // The level is rebuilt for each row, as a rock that was switched off or pushed would spoil
        // the next one.
        buildCave();
        GameManager::getInstance()->frameTime = dt;
        RollingRock::onTriggerContact(cave->rock().trigger(), hero->body);
        EXPECT_TRUE(cave->rock().body()->gravityEnabled);
        // Forces add up on a body, so they are cleared to leave just the push of the single update
        // that follows.
        cave->rock().body()->clearForces();
        cave->rock().setTime(row.t);
        cave->rock().update();
        // The push is scaled by the frame time: 1000 * 0.02 = 20. The row at 4.01 is still pushed
        // in the very update that switches the rock off.
        EXPECT_FLOAT_EQ(cave->rock().body()->getForce().x, row.sign * 1000.f * dt) << "t " << row.t;
        // The time is judged as it was before the update adds to it. At 4.0 the rock stays on,
        // although its time reads 4.02 afterwards.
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
    // Without a contact on the trigger the update must not even count time, or the schedule would
    // be partly spent at the release.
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
    // The sensors are separate bodies that the physics does not carry along, so the rock's update
    // has to move them to its position.
    EXPECT_EQ(cave->rock().killZone()->getPosition(), Vec(300.f, 3000.f));
    EXPECT_EQ(cave->rock().top()->getPosition(), Vec(300.f, 3000.f));

    // Starts in the air, so that the change to standing can only come from the contact with the
    // rock's top.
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
    // The turn is 0.015 degrees for each unit of speed, with its sign: 200 gives 3 and -100 gives
    // -1.5.
    const Row rows[] = {{0.f, 0.f}, {200.f, 3.f}, {-100.f, -1.5f}};
    for (const Row& row : rows)
    {
        buildCave();
        cave->rock().body()->setLinearVelocity(Vec(row.vx, 0.f));
        const float before = cave->rock().sprite()->getRotation();
        cave->rock().update();
        float turn = cave->rock().sprite()->getRotation() - before;
        // A small turn backwards may be read as nearly a full circle: 358.5 becomes -1.5.
        if (turn > 180.f)
            turn -= 360.f;
        EXPECT_NEAR(turn, row.turn, 1e-3f) << "vx " << row.vx;
    }
}

// What kills the hero on touch is what he sees: the rock's picture, turned about its centre on the rock, inks its kill
// zone's circle out to its edge on every side (within 3 px, as a body may lie beyond ink), not just its smaller round
// body.
TEST_F(RollingRockTest, RockPictureCoversItsKillZone)
{
    const char* const Rock = "Rocher";
    buildCave({Rock});
    const datagen::AssetRow* picture = generatedRow(Rock);
    ASSERT_NE(picture, nullptr) << "no picture for the rock";
    const Ink ink = inkOfFrames(*picture).front();
    // The sprite turns about its centre, which the rock places on its body.
    const Vec half(static_cast<float>(picture->width) / 2.f, static_cast<float>(picture->height) / 2.f);
    EXPECT_EQ(cave->rock().sprite()->getRelativeOrigin(), kinra::Vector2<float>(0.5f, 0.5f));
    // The picture is centred on the body, so its top left corner lies half its size up and to the
    // left. The ink's pixel positions are counted from there.
    const Vec corner = cave->rock().body()->getPosition() - half;
    const WorldBox inked{corner.x + static_cast<float>(ink.left), corner.x + static_cast<float>(ink.right + 1),
                         corner.y + static_cast<float>(ink.top), corner.y + static_cast<float>(ink.bottom + 1)};
    // Only the four outermost sides of the circle are compared, through the box around it.
    const WorldBox kill = bodyBoxOf(*cave->rock().killZone());
    EXPECT_NEAR(inked.left, kill.left, 3.f);
    EXPECT_NEAR(inked.right, kill.right, 3.f);
    EXPECT_NEAR(inked.top, kill.top, 3.f);
    EXPECT_NEAR(inked.bottom, kill.bottom, 3.f);
}

} // namespace
