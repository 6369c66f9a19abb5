// The game Camera and CameraPath: registration as "MainCamera", centring, the snap onto the player, the shake, the
// follow, key and clamp moves within the current section's screens (and without one), and the scripted travel.
#include "game/states/Camera.h"
#include "Core/SFMLManager.h"
#include "game/common/PlayerActions.h"
#include "game/entities/Player.h"
#include "game/entities/PlayerKindRegistry.h"
#include "game/states/CameraPath.h"
#include "game/states/CameraZoneSource.h"
#include "game/states/GameManager.h"
#include "game/states/LevelRegistry.h"
#include "game/states/LevelSection.h"
#include "support/GameStateSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace
{

using CameraTest = testsupport::GameStateFixture;

TEST_F(CameraTest, IsTheWindowManagersMainCameraWithTheGameView)
{
    Camera* camera = Camera::getInstance();
    EXPECT_EQ(camera->getCenter(), sf::Vector2f(640.f, 360.f));
    EXPECT_EQ(camera->getSize(), sf::Vector2f(1280.f, 720.f));
    // A move must leave the same object registered. Both lookups below compare pointers, so a copy
    // held by the window manager would not pass.
    camera->setCenter(kinra::Vector2<float>(100.f, 50.f));
    EXPECT_EQ(ombel::SFMLManager::getInstance()->getCamera("MainCamera"), camera);
    EXPECT_EQ(ombel::SFMLManager::getInstance()->getCurrentCamera(), camera);
}

TEST_F(CameraTest, ACentreThatIsNotFiniteIsRefused)
{
    Camera* camera = Camera::getInstance();
    // Each vector pairs one bad component with a finite 10, so a camera that checked x and y
    // separately would end with a 10 in its centre. The refusal has to cover the whole vector.
    camera->setCenter(kinra::Vector2<float>(std::nanf(""), 10.f));
    camera->setCenter(kinra::Vector2<float>(10.f, std::numeric_limits<float>::infinity()));
    EXPECT_EQ(camera->getCenter(), sf::Vector2f(640.f, 360.f));
}

TEST_F(CameraTest, ARemadeWindowManagerGetsTheCameraBackWhenApplied)
{
    Camera* camera = Camera::getInstance();
    ombel::SFMLManager::destroyInstance();
    // Right after the destroy, the first apply leaves no camera registered. The getInstance() in
    // the check below makes sure that a manager exists, and the second apply then puts the camera
    // into it, so the order of these calls matters.
    camera->apply();
    EXPECT_EQ(ombel::SFMLManager::getInstance()->getCamera("MainCamera"), nullptr);
    camera->apply();
    EXPECT_EQ(ombel::SFMLManager::getInstance()->getCurrentCamera(), camera);
}

TEST_F(CameraTest, SnapCentresOnThePlayerAndFollowingWithoutSectionStays)
{
    Camera* camera = Camera::getInstance();
    // The player stands 260 pixels from the centre on both axes, far outside the dead zone, so the
    // camera stays still for want of a section and not because the player is near. The snap needs
    // no section and takes the position as it is.
    currentPlayer()->x = 900.f;
    currentPlayer()->y = 100.f;
    PlayerActions actions;
    actions.moveRight = 1;
    camera->followPlayer(0.025f);
    camera->moveByKeys(actions);
    EXPECT_EQ(camera->getCenter(), sf::Vector2f(640.f, 360.f));
    camera->snapToPlayer();
    EXPECT_EQ(camera->getCenter(), sf::Vector2f(900.f, 100.f));
}

TEST_F(CameraTest, ShakeStepsAlternateLeftAndRightByAtMostEight)
{
    Camera* camera = Camera::getInstance();
    camera->shake();
    EXPECT_EQ(camera->getCenter().x, 640.f) << "not shaking";
    camera->shaking = 1;
    for (int step = 0; step < 20; ++step)
    {
        // Position and phase are read before the call because shake() flips shakePhase as it
        // moves. A nonzero phase means a step to the right. A step can be 0 pixels long, hence the
        // comparisons that include zero.
        const float before = camera->getCenter().x;
        const bool right = camera->shakePhase != 0;
        camera->shake();
        const float moved = camera->getCenter().x - before;
        EXPECT_LE(std::fabs(moved), 8.f);
        EXPECT_TRUE(right ? moved >= 0.f : moved <= 0.f);
        EXPECT_EQ(camera->shakePhase != 0, !right);
    }
}

/// Makes a section of one screen at (0, 0) with the given open sides current.
void useScreen(int direction)
{
    // Direction is a set of CameraZone bits naming the open sides, 0 closing all four. The section
    // name is the same in each call, so a test that calls this twice relies on the later section
    // taking the place of the earlier one.
    LevelRegistry* registry = LevelRegistry::getInstance();
    registry->addSection(LevelSection::fromText("name=screen;physic_group_id=3;svg_count=1;svg_0_x=0;svg_0_y=0;"
                                                "svg_0_direction=" +
                                                std::to_string(direction) + ";svg_0_file=NULL;"));
    EXPECT_TRUE(registry->switchTo("screen"));
}

enum class Move
{
    Follow,
    Clamp,
    KeyLeft,
    KeyRight,
    KeyDown
};

struct MoveCase
{
    // Becomes the suffix of the test's name, so it must be unique in the table and made of letters
    // and digits.
    const char* name;
    int direction;
    sf::Vector2f start;
    // Matters to the follow moves; the key cases leave it at (0, 0) because the keys move the
    // camera without looking at the player.
    sf::Vector2f player;
    Move move;
    sf::Vector2f expected;
};

class CameraMoveTest : public testsupport::GameStateFixture, public testing::WithParamInterface<MoveCase>
{
};

// The section has to be current before the move, since the camera finds its limits through it.
// Each case makes exactly one move, so the expected centre is the result of a single step.
TEST_P(CameraMoveTest, MovesWithinTheScreen)
{
    const MoveCase& c = GetParam();
    useScreen(c.direction);
    Camera* camera = Camera::getInstance();
    camera->setCenter(kinra::Vector2<float>(c.start.x, c.start.y));
    currentPlayer()->x = c.player.x;
    currentPlayer()->y = c.player.y;
    PlayerActions actions;
    switch (c.move)
    {
        case Move::Follow:
            camera->followPlayer(0.025f);
            break;
        case Move::Clamp:
            camera->clampToZone();
            break;
        case Move::KeyLeft:
            actions.moveLeft = 1;
            camera->moveByKeys(actions);
            break;
        case Move::KeyRight:
            actions.moveRight = 1;
            camera->moveByKeys(actions);
            break;
        case Move::KeyDown:
            actions.moveDown = 1;
            camera->moveByKeys(actions);
            break;
    }
    // Compared with float tolerance because steps such as 24.2 pixels have no exact float value.
    EXPECT_FLOAT_EQ(camera->getCenter().x, c.expected.x);
    EXPECT_FLOAT_EQ(camera->getCenter().y, c.expected.y);
}

// The four side bits together, 1 + 2 + 4 + 8.
constexpr int AllOpen = 15;

// Following at 0.025 s moves 4 times the excess over 120 pixels sideways, or 8 times that over 50
// vertically: 200 away gives 80 * 4 * 0.025 = 8. A closed side then pulls back a fortieth of the
// overshoot, at least one pixel: from 638 the follow adds 24.2 to reach 662.2, and the 22.2 past
// 640 costs 1, leaving 661.2. A key moves 10 pixels: 700 becomes 690, and 50 / 40 = 1.25 takes it
// to 688.75.
INSTANTIATE_TEST_SUITE_P(
    Table, CameraMoveTest,
    testing::Values(
        MoveCase{"InsideTheDeadZone", AllOpen, {640, 360}, {740, 360}, Move::Follow, {640, 360}},
        MoveCase{"FollowsByFourTimesTheExcess", AllOpen, {640, 360}, {840, 360}, Move::Follow, {648, 360}},
        MoveCase{"CreepsOnePixelAtLeast", AllOpen, {640, 360}, {762, 360}, Move::Follow, {641, 360}},
        MoveCase{"FollowsUpByEightTimesTheExcess", AllOpen, {640, 360}, {640, 210}, Move::Follow, {640, 340}},
        MoveCase{"ClosedRightSideHoldsAFlushView", 0, {640, 360}, {1000, 360}, Move::Follow, {640, 360}},
        MoveCase{"ClosedRightSidePullsAnOvershootBack", 0, {638, 360}, {1000, 360}, Move::Follow, {661.2f, 360}},
        MoveCase{"ClampByAFortieth", 0, {640, 460}, {640, 460}, Move::Clamp, {640, 457.5f}},
        MoveCase{"ClampByOnePixelAtLeast", 0, {640, 380}, {640, 380}, Move::Clamp, {640, 379}},
        MoveCase{"ClampLeavesAnOpenSide", CameraZone::Down, {640, 460}, {640, 460}, Move::Clamp, {640, 460}},
        MoveCase{"KeyThroughAnOpenSide", AllOpen, {640, 360}, {0, 0}, Move::KeyRight, {650, 360}},
        MoveCase{"KeyStopsAtAClosedSide", 0, {640, 360}, {0, 0}, Move::KeyDown, {640, 360}},
        MoveCase{"KeyInsideThenClamped", 0, {700, 360}, {0, 0}, Move::KeyLeft, {688.75f, 360}}),
    [](const testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

// Unlike clampToZone(), the snap goes to the limit at once. The view is as large as the screen, so
// with all sides closed (640, 360) is the sole centre that fits. With left and up open, (100, 100)
// may stay. No screen holds (5000, 5000), so nothing pins it.
TEST_F(CameraTest, SnapPinsToTheClosedSidesOfTheScreenHoldingTheNewCentre)
{
    const struct
    {
        int direction;
        sf::Vector2f player;
        sf::Vector2f expected;
    } cases[] = {{0, {100, 100}, {640, 360}},
                 {0, {1200, 700}, {640, 360}},
                 {CameraZone::Left | CameraZone::Up, {100, 100}, {100, 100}},
                 {0, {5000, 5000}, {5000, 5000}}};
    for (const auto& c : cases)
    {
        useScreen(c.direction);
        currentPlayer()->x = c.player.x;
        currentPlayer()->y = c.player.y;
        Camera::getInstance()->snapToPlayer();
        EXPECT_EQ(Camera::getInstance()->getCenter(), c.expected) << c.direction << " " << c.player.x;
    }
}

TEST_F(CameraTest, TheScreensAreTheLevelRegistrysWhileItLives)
{
    useScreen(0);
    EXPECT_EQ(CameraZoneSource::current(), LevelRegistry::getExistingInstance());
    Camera* camera = Camera::getInstance();
    camera->setCenter(kinra::Vector2<float>(640.f, 460.f));
    camera->clampToZone();
    EXPECT_FLOAT_EQ(camera->getCenter().y, 457.5f) << "clamped into the registry's current screen";
    // With the registry gone there is no current source, and the clamp must cope with that. Were
    // the old screen still used, the second clamp would take another 97.5 / 40 pixels off and the
    // centre would not stay at 457.5.
    LevelRegistry::destroyInstance();
    EXPECT_EQ(CameraZoneSource::current(), nullptr);
    camera->clampToZone();
    EXPECT_FLOAT_EQ(camera->getCenter().y, 457.5f) << "no registry, no screen";
}

TEST_F(CameraTest, OutsideEveryScreenNothingMoves)
{
    useScreen(0);
    Camera* camera = Camera::getInstance();
    camera->setCenter(kinra::Vector2<float>(3000.f, 3000.f));
    // Each call has a reason to move: the player is 1000 pixels away, a key is down and the view
    // lies beyond the closed sides. The centre is in no screen, and that alone stops all three.
    currentPlayer()->x = 4000.f;
    PlayerActions actions;
    actions.moveLeft = 1;
    camera->followPlayer(0.025f);
    camera->moveByKeys(actions);
    camera->clampToZone();
    EXPECT_EQ(camera->getCenter(), sf::Vector2f(3000.f, 3000.f));
}

TEST_F(CameraTest, ShakeFollowsTheSeededRandomSequence)
{
    // The seed is set twice so that the camera draws the same two numbers the test drew. This
    // holds while shake() takes one rand() per step, reduced modulo 9 to 0 to 8 pixels, and
    // nothing else draws in between. The first step goes left and the second right.
    std::srand(7);
    const int first = std::rand() % 9;
    const int second = std::rand() % 9;
    std::srand(7);
    Camera* camera = Camera::getInstance();
    camera->shaking = 1;
    camera->shake();
    EXPECT_EQ(camera->getCenter().x, 640.f - static_cast<float>(first));
    camera->shake();
    EXPECT_EQ(camera->getCenter().x, 640.f - static_cast<float>(first) + static_cast<float>(second));
}

using CameraPathTest = testsupport::GameStateFixture;

TEST_F(CameraPathTest, TwoSegmentsAtHalfSpeedReachTheMiddleAfterTwoSecondsAndParkAfterFour)
{
    // The path takes its time step from the GameManager, so the frame time has to be set before
    // the first update.
    GameManager::getInstance()->frameTime = 0.025f;
    // A path of n segments needs n + 1 points.
    const kinra::Vector2<float> points[3] = {{0.f, 0.f}, {100.f, 40.f}, {200.f, 0.f}};
    CameraPath path(2, points, 0.5f);
    EXPECT_TRUE(Camera::getInstance()->isFollowing());
    // 80 updates * 0.025 s * speed 0.5 = 1 segment, which puts the camera on the second point.
    for (int i = 0; i < 80; ++i)
        path.update();
    EXPECT_NEAR(Camera::getInstance()->getCenter().x, 100.f, 0.5f);
    EXPECT_NEAR(Camera::getInstance()->getCenter().y, 40.f, 0.5f);
    // 156 updates make 1.95 segments, just short of the end, and 166 make 2.075, just past it. The
    // gap leaves room for rounding in the summed time.
    for (int i = 80; i < 156; ++i)
        path.update();
    EXPECT_FALSE(path.isFinished());
    for (int i = 156; i < 166; ++i)
        path.update();
    EXPECT_TRUE(path.isFinished());
    EXPECT_EQ(path.index, 2);
    // A t of 2 marks a parked path and does not count segments: the path without segments below
    // ends with the same value.
    EXPECT_EQ(path.t, 2.f);
    // One update covers 0.0125 of a segment, 1.25 pixels in x, so the tolerance allows for a stop
    // one step short of the last point.
    EXPECT_NEAR(Camera::getInstance()->getCenter().x, 200.f, 1.5f);
    const int passes = path.passes;
    path.update();
    EXPECT_EQ(path.passes, passes + 1) << "parked updates count passes";
}

TEST_F(CameraPathTest, OneSegmentParksAfterItAndNoneParksAtOnce)
{
    GameManager::getInstance()->frameTime = 0.025f;
    const kinra::Vector2<float> points[2] = {{0.f, 0.f}, {100.f, 0.f}};
    CameraPath one(1, points, 1.f);
    // At speed 1 the segment takes 40 updates of 0.025 s; 45 go safely past its end.
    for (int i = 0; i < 45; ++i)
        one.update();
    EXPECT_TRUE(one.isFinished());
    EXPECT_EQ(one.index, 1);
    // A single point: the path never reads a second one.
    CameraPath none(0, points, 1.f);
    // Finished straight after construction, before any update. A negative segment count is treated
    // the same way.
    EXPECT_TRUE(none.isFinished());
    none.update();
    EXPECT_EQ(none.index, 0);
    EXPECT_EQ(none.t, 2.f);
    CameraPath negative(-3, points, 1.f);
    EXPECT_TRUE(negative.isFinished());
}

} // namespace
