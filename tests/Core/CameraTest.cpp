/*
 * Drives the camera together with the real map, light and window managers while the tests control
 * time and random numbers. Movement is collected as a pending offset, optionally limited to the
 * map, and applied when a frame is updated; shakes, map changes and target moves arrive as events.
 * The managers are singletons shared by whatever runs in a test, so the fixture destroys them
 * afterwards. Several tests count observers, because camera, target and maps can be destroyed in
 * different orders and must not leave stale subscriptions behind.
 */
#include "Core/Camera.h"

#include "Core/Event.h"
#include "Core/EventManager.h"
#include "Core/EventType.h"
#include "Core/Map.h"
#include "Core/MapManager.h"
#include "Core/SFMLManager.h"
#include "Core/Zone.h"
#include "Physics/Rectangle.h"
#include "effects/LightManager.h"
#include "graphics/Graphic.h"
#include "graphics/Sprite.h"
#include "scripting/ActionShakeCamera.h"
#include "support/FrameClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{

using ombel::ActionShakeCamera;
using ombel::Camera;
using ombel::EventType;
using ombel::Map;
using ombel::Sprite;
using Vec = kinra::Vector2<float>;

/// Opens the camera's state to the tests.
class TestCamera : public Camera
{
public:
    using Camera::Camera;
    using Camera::m_easing;
    using Camera::m_pendingOffset;
    using Camera::m_previousMapId;
    using Camera::m_shake;
    using Camera::m_shakeOffset;
    using Camera::m_shakeSign;
};

/// Hands out the given draws in turn, cycling.
Camera::RandomSource scripted(std::vector<int> draws)
{
    // The position lives behind a shared pointer because the lambda's own captures are const when
    // it is called, and because copies of the returned function must go on from the same place.
    // The list must not be empty, or the remainder would divide by zero.
    auto next = std::make_shared<std::size_t>(0);
    return [draws, next]() { return draws[(*next)++ % draws.size()]; };
}

int observerCount(ombel::EventObservable& observable, int type)
{
    // A null result means that nothing is registered for this type, which counts as zero
    // observers.
    const ombel::EventObservable::ObserverMap* entries = observable.getObservers(type);
    return entries == nullptr ? 0 : static_cast<int>(entries->size());
}

/// Signed rotation in degrees, SFML keeping [0, 360).
float signedRotation(const sf::View& view)
{
    // A tilt of -0.49 is read back from the view as 359.51, and subtracting 360 restores the sign.
    const float rotation = view.getRotation();
    return rotation > 180.f ? rotation - 360.f : rotation;
}

class CameraTest : public testing::Test
{
protected:
    void SetUp() override
    {
        window = ombel::SFMLManager::getInstance();
        // The window keeps using this clock through a pointer. The clock is a fixture member, so
        // it is still alive when TearDown destroys the window manager.
        window->setTimeSource(&clock);
        maps = ombel::MapManager::getInstance();
    }

    void TearDown() override
    {
        // Destroying the singletons here keeps the current map, registered maps and light position
        // of one test from reaching the next.
        ombel::LightManager::destroyInstance();
        ombel::MapManager::destroyInstance();
        ombel::SFMLManager::destroyInstance();
    }

    /// One frame of the given length, then the camera's update.
    void frame(Camera& camera, double seconds = 0.025)
    {
        // The order matters: the window has to measure the advanced clock before the camera asks
        // for the frame's length. The default of 0.025 s makes 40 frames per second.
        clock.advanceSeconds(seconds);
        window->updateFrameTime();
        camera.update();
    }

    static void shake(Camera& camera, const ActionShakeCamera::Parameters& parameters)
    {
        // The block is gone when this function returns, while the shake runs on over later frames,
        // so the camera has to copy the parameters while it handles the event.
        ActionShakeCamera::Parameters block = parameters;
        camera.onEvent(ombel::Event(nullptr, EventType::CameraShake, &block));
    }

    testsupport::FrameClock clock;
    ombel::SFMLManager* window = nullptr;
    ombel::MapManager* maps = nullptr;
};

// Construction and view geometry

TEST_F(CameraTest, ConstructorsPlaceTheView)
{
    // The rectangle form takes the top left corner, so the centre is 10 + 200 / 2 = 110 and 20 +
    // 100 / 2 = 70.
    const Camera fromRect(sf::FloatRect(10.f, 20.f, 200.f, 100.f));
    EXPECT_EQ(fromRect.getCenter(), sf::Vector2f(110.f, 70.f));

    // The vector form takes centre and size instead: 640 - 1280 / 2 and 360 - 720 / 2 put the top
    // left corner at the origin.
    const Camera fromVectors(Vec(640.f, 360.f), Vec(1280.f, 720.f));
    const sf::FloatRect rect = fromVectors.getViewRect();
    EXPECT_EQ(rect, sf::FloatRect(0.f, 0.f, 1280.f, 720.f));

    // A shape's position is taken as its centre, not as its corner.
    const kinra::Rectangle<float> shape(Vec(50.f, 60.f), Vec(40.f, 30.f));
    const Camera fromShape(shape);
    EXPECT_EQ(fromShape.getCenter(), sf::Vector2f(50.f, 60.f));
    EXPECT_EQ(fromShape.getSize(), sf::Vector2f(40.f, 30.f));
}

TEST_F(CameraTest, IntersectsCountsOverlapAndTouchingEdges)
{
    const Camera camera(Vec(50.f, 50.f), Vec(100.f, 100.f)); // (0, 0) to (100, 100)
    EXPECT_TRUE(camera.intersects(90.f, 90.f, 20.f, 20.f));
    // This rectangle encloses the whole view, so no corner of it lies inside; a test of corners
    // alone would miss it.
    EXPECT_TRUE(camera.intersects(-50.f, -50.f, 300.f, 300.f));
    EXPECT_TRUE(camera.intersects(100.f, 10.f, 5.f, 5.f)); // touches the right edge
    EXPECT_FALSE(camera.intersects(100.5f, 10.f, 5.f, 5.f));
    // The lower edge is at -20 + 19 = -1, one unit above the view.
    EXPECT_FALSE(camera.intersects(10.f, -20.f, 5.f, 19.f));
}

TEST_F(CameraTest, TransformIsIdentityUntilSetAndIsCopiedOnlyByAssignment)
{
    TestCamera camera;
    float matrix[9];
    camera.getTransform(matrix);
    EXPECT_EQ(std::vector<float>(matrix, matrix + 9), std::vector<float>({1, 0, 0, 0, 1, 0, 0, 0, 1}));

    const float scaled[9] = {2, 0, 5, 0, 3, 6, 0, 0, 1};
    camera.setTransform(scaled);
    // This leaves an offset pending, so that the copies below can show whether unfinished movement
    // is carried over.
    camera.moveBy(10.f, 4.f);

    // Copy construction starts with an identity matrix, no pending offset and no easing, whereas
    // assignment further down takes over both the matrix and the offset. Replacing one form with
    // the other therefore changes behaviour.
    TestCamera copied(camera);
    copied.getTransform(matrix);
    EXPECT_EQ(matrix[0], 1.f);
    EXPECT_EQ(copied.m_pendingOffset.x, 0.f);
    EXPECT_FALSE(copied.m_easing);

    TestCamera assigned;
    assigned = camera;
    assigned.getTransform(matrix);
    EXPECT_EQ(std::vector<float>(matrix, matrix + 9), std::vector<float>(scaled, scaled + 9));
    EXPECT_EQ(assigned.m_pendingOffset.x, 10.f);
    EXPECT_EQ(assigned.m_pendingOffset.y, 4.f);
}

// Easing and following

TEST_F(CameraTest, MoveByEasesAFifthAtTheNextUpdateAndLeavesNothingPending)
{
    Camera camera(Vec(100.f, 100.f), Vec(200.f, 200.f));
    // One update applies a fifth of the offset, 10 / 5 = 2, and drops the other 8, so the second
    // frame leaves the centre at 102. A lasting movement needs a new offset for each frame.
    camera.moveBy(10.f, 0.f);
    frame(camera);
    EXPECT_FLOAT_EQ(camera.getCenter().x, 102.f);
    frame(camera);
    EXPECT_FLOAT_EQ(camera.getCenter().x, 102.f);

    camera.moveBy(kinra::Vector2<int>(0, -25));
    frame(camera);
    EXPECT_FLOAT_EQ(camera.getCenter().y, 95.f);
}

TEST_F(CameraTest, FollowingCentresOnTheTargetInWorldCoordinatesThenClosesAFifthPerFrame)
{
    Map map(1);
    map.setPosition(1000.f, 0.f);
    Sprite player;
    player.setMap(&map);
    // The position is given in world coordinates although the sprite stores it relative to its
    // map. The camera has to add the map's 1000 again to arrive at 1300.
    player.setPosition(Vec(1300.f, 200.f), 0); // map-local (300, 200)

    Camera camera(Vec(0.f, 0.f), Vec(640.f, 360.f));
    camera.setTarget(&player);
    EXPECT_EQ(camera.getMap(), &map);
    camera.setFollowing(true);
    EXPECT_EQ(camera.getCenter(), sf::Vector2f(1300.f, 200.f));

    player.setPosition(Vec(1400.f, 200.f), 0);
    // The distance shrinks from 100 to 80, 64 and then 51.2, because each pass closes a fifth of
    // what is left.
    float expectedGap = 100.f;
    for (int i = 0; i < 3; ++i)
    {
        // The offset has to be renewed before each update, since an update leaves nothing pending.
        camera.trackTarget();
        // An update adopts the manager's current map, so the manager must name the map the player
        // stands on.
        maps->setCurrentMap(&map);
        frame(camera);
        expectedGap *= 0.8f;
        EXPECT_NEAR(1400.f - camera.getCenter().x, expectedGap, 1e-3f);
    }

    // Snapping closes the remaining 51.2 at once, without easing and without waiting for an
    // update.
    camera.snapToTarget();
    EXPECT_FLOAT_EQ(camera.getCenter().x, 1400.f);
}

TEST_F(CameraTest, SetMapWithoutTargetPutsTheTopLeftOnTheMap)
{
    Map map(3);
    map.setPosition(500.f, -100.f);
    Camera camera(Vec(0.f, 0.f), Vec(800.f, 600.f));
    // With no target to centre on, the corner of the view goes to the map's position, which puts
    // the centre at 500 + 400 = 900 and -100 + 300 = 200.
    camera.setMap(&map);
    EXPECT_EQ(camera.getViewRect(), sf::FloatRect(500.f, -100.f, 800.f, 600.f));
}

TEST_F(CameraTest, FitTargetZoomsToTheSpriteHeightAndCentresOnIt)
{
    Sprite player;
    player.setTextureRect(sf::IntRect(0, 0, 40, 64));
    player.setPosition(Vec(100.f, 200.f), 0);
    Camera camera(Vec(0.f, 0.f), Vec(1280.f, 720.f));
    camera.setTarget(&player);
    // The sprite is to fill a quarter of the view's height, so the height becomes 64 / 0.25 = 256
    // and the width follows in proportion, about 455. The centre is the sprite's middle, 100 + 20
    // and 200 + 32.
    camera.fitTarget(0.25f);
    EXPECT_FLOAT_EQ(camera.getSize().y, 256.f);
    EXPECT_NEAR(camera.getSize().x, 1280.f * 256.f / 720.f, 1e-3f);
    EXPECT_EQ(camera.getCenter(), sf::Vector2f(120.f, 232.f));
}

TEST_F(CameraTest, FitTargetLeavesTheViewAloneWithoutAHeightToScaleBy)
{
    struct Case
    {
        const char* name;
        int spriteHeight;
        float fraction;
    };
    // A zero fraction would divide by zero, a negative one would turn the view over, and an empty
    // sprite would give a view of no height. In these cases the centre must stay put as well as
    // the size.
    const Case cases[] = {{"zero fraction", 64, 0.f}, {"negative fraction", 64, -1.f}, {"empty sprite", 0, 0.5f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Sprite player;
        player.setTextureRect(sf::IntRect(0, 0, 40, c.spriteHeight));
        Camera camera(Vec(0.f, 0.f), Vec(1280.f, 720.f));
        camera.setTarget(&player);
        camera.fitTarget(c.fraction);
        EXPECT_EQ(camera.getSize(), sf::Vector2f(1280.f, 720.f));
        EXPECT_EQ(camera.getCenter(), sf::Vector2f(0.f, 0.f));
    }
}

// Shaking

TEST_F(CameraTest, ShakeDrawsMapToTheEdgesOfTheRanges)
{
    // An odd sign draw means plus and an even one minus. A magnitude draw wraps at 401 and counts
    // hundredths above 0.99, so 400 gives 4.99, 401 starts again at 0.99 and 200 gives 2.99. The
    // tilt draw wraps at 50, so 49 and 99 both give 0.49.
    struct Case
    {
        std::vector<int> draws; // sign x, magnitude x, sign y, magnitude y, rotation
        Vec offset;
        float rotation;
    };
    // Defaults: offsets 0.99 to 4.99 (401 steps), tilt 0 to 0.49 (50 steps).
    const Case cases[] = {
        {{0, 0, 0, 0, 0}, Vec(-0.99f, -0.99f), 0.f},
        {{1, 400, 2, 401, 49}, Vec(4.99f, -0.99f), 0.49f},
        {{3, 802, 5, 200, 99}, Vec(0.99f, 2.99f), 0.49f},
    };
    for (const Case& c : cases)
    {
        // The view starts at the origin, so after one frame its centre equals the shake offset
        // itself.
        TestCamera camera(Vec(0.f, 0.f), Vec(100.f, 100.f));
        camera.setRandomSource(scripted(c.draws));
        shake(camera, ActionShakeCamera::Parameters());
        frame(camera);
        EXPECT_NEAR(camera.m_shakeOffset.x, c.offset.x, 1e-5f);
        EXPECT_NEAR(camera.m_shakeOffset.y, c.offset.y, 1e-5f);
        EXPECT_NEAR(camera.getCenter().x, c.offset.x, 1e-5f);
        EXPECT_NEAR(camera.getCenter().y, c.offset.y, 1e-5f);
        EXPECT_NEAR(signedRotation(camera), c.rotation, 1e-4f);
    }
}

TEST_F(CameraTest, ShakeStaysInBoundsAndEndsWhereItStarted)
{
    TestCamera camera(Vec(300.f, 200.f), Vec(640.f, 360.f));
    std::mt19937 engine(1234);
    // The engine yields 32 unsigned bits. Dropping one keeps the number inside the positive range
    // of int, so the remainders taken from it cannot be negative.
    camera.setRandomSource([&engine]() { return static_cast<int>(engine() >> 1); });
    shake(camera, ActionShakeCamera::Parameters());

    int frames = 0;
    // The limit of 100 frames ends the loop even if the shake does not stop.
    while (camera.m_shakeSign != 0 && frames < 100)
    {
        frame(camera);
        ++frames;
        // The stopping step clears the offset, and zero would fail the lower bound checked below.
        if (camera.m_shakeSign == 0)
            break;
        for (float offset : {camera.m_shakeOffset.x, camera.m_shakeOffset.y})
        {
            EXPECT_GE(std::abs(offset), 0.99f - 1e-5f);
            EXPECT_LE(std::abs(offset), 4.99f + 1e-5f);
        }
        EXPECT_LE(std::abs(signedRotation(camera)), 0.49f + 1e-4f);
    }
    // One second at 40 frames per second (the countdown in floats may take one frame more), then the stopping step.
    EXPECT_GE(frames, 41);
    EXPECT_LE(frames, 42);
    EXPECT_EQ(camera.getRotation(), 0.f);
    // The offsets were added and taken back in floats, so the centre returns to its start within
    // rounding only.
    EXPECT_NEAR(camera.getCenter().x, 300.f, 1e-3f);
    EXPECT_NEAR(camera.getCenter().y, 200.f, 1e-3f);
    EXPECT_EQ(camera.m_shakeOffset.x, 0.f);
}

TEST_F(CameraTest, SwingsFlipTheTiltAndAmplifyTheRanges)
{
    TestCamera camera(Vec(0.f, 0.f), Vec(100.f, 100.f));
    // A step uses five draws, so this list gives the same ones in each frame: plus signs, the
    // smallest offsets and the largest tilt. Changes between frames then come from the swing
    // alone.
    camera.setRandomSource(scripted({1, 0, 1, 0, 49}));
    ActionShakeCamera::Parameters parameters;
    parameters.amplificationOffset = 2.f;
    parameters.amplificationR = 0.5f;
    shake(camera, parameters);

    frame(camera); // no swing yet: nothing has elapsed since the start
    EXPECT_NEAR(signedRotation(camera), 0.49f, 1e-4f);
    frame(camera); // 0.025 s > 1/60 s: swings after this step
    EXPECT_NEAR(signedRotation(camera), 0.49f, 1e-4f);
    // The sign turns after the step has been applied, which is why this frame still tilts by +0.49
    // while the field already holds -1.
    EXPECT_EQ(camera.m_shakeSign, -1);
    EXPECT_FLOAT_EQ(camera.m_shake.minXY.x, 2.f);
    // The tilt limit is halved from 0.5 to 0.25, leaving 25 steps. Draw 49 wraps to 24, and with
    // the flipped sign the next frame tilts by -0.24.
    EXPECT_FLOAT_EQ(camera.m_shake.maxRotation, 0.25f);

    frame(camera);
    EXPECT_NEAR(camera.m_shakeOffset.x, 1.99f, 1e-5f); // h(-2) is -199
    EXPECT_NEAR(signedRotation(camera), -0.24f, 1e-4f);
}

TEST_F(CameraTest, AShakeWithoutTimeOrFrequencyStopsARunningOneWhereItIs)
{
    struct Case
    {
        float shakeTime;
        int frequency;
    };
    // The second case has a time above zero that is still too short to count, so the check cannot
    // be a plain comparison with zero.
    for (const Case& c : {Case{0.f, 60}, Case{0.00005f, 60}, Case{1.f, 0}, Case{1.f, -3}})
    {
        TestCamera camera(Vec(0.f, 0.f), Vec(100.f, 100.f));
        camera.setRandomSource(scripted({1, 400, 1, 400, 49}));
        shake(camera, ActionShakeCamera::Parameters());
        frame(camera);
        ASSERT_EQ(camera.m_shakeSign, 1);

        ActionShakeCamera::Parameters stop;
        stop.shakeTime = c.shakeTime;
        stop.frequency = c.frequency;
        // Stopping this way freezes the view at the offset and tilt of the last frame, unlike a
        // shake that runs out, which returns to its start.
        shake(camera, stop);
        EXPECT_EQ(camera.m_shakeSign, 0);
        frame(camera);
        EXPECT_NEAR(camera.getCenter().x, 4.99f, 1e-5f);
        EXPECT_NEAR(signedRotation(camera), 0.49f, 1e-4f);
    }
}

TEST_F(CameraTest, ARestartedShakeFirstUndoesTheLastOffset)
{
    TestCamera camera(Vec(0.f, 0.f), Vec(100.f, 100.f));
    camera.setRandomSource(scripted({1, 400, 1, 400, 0}));
    shake(camera, ActionShakeCamera::Parameters());
    frame(camera);
    // The restart takes back the 4.99 of the first shake immediately, before a frame passes.
    // Without that, repeated shakes would push the view further away each time.
    shake(camera, ActionShakeCamera::Parameters());
    EXPECT_EQ(camera.getCenter(), sf::Vector2f(0.f, 0.f));
    EXPECT_EQ(camera.m_shakeSign, 1);

    camera.onEvent(ombel::Event(nullptr, EventType::CameraShake)); // no block: ignored
    EXPECT_EQ(camera.m_shakeSign, 1);
}

// Clamping to the map

struct ClampCase
{
    // Becomes the last part of the test's name, so it must be unique and made of letters and
    // digits.
    std::string name;
    Vec mapPosition, mapSize;
    Vec center, viewSize;
    // The offset waiting before clampToMap runs; the next field is what must remain of it
    // afterwards.
    Vec pendingBefore;
    Vec pendingAfter;
    bool easing;
};

// Adds the case parameter to the camera fixture, so that these tests get the same managers, set up
// and destroyed in the same way.
class CameraClampTest : public CameraTest, public testing::WithParamInterface<ClampCase>
{
};

TEST_P(CameraClampTest, LimitsThePendingOffsetToTheMap)
{
    const ClampCase& c = GetParam();
    Map map(1);
    map.setPosition(c.mapPosition.x, c.mapPosition.y);
    map.setSize(c.mapSize);
    maps->setCurrentMap(&map);
    // A plain sprite is enough: clamping asks for a target, but the cases are decided by the view,
    // the map and the pending offset.
    Sprite player;

    TestCamera camera(c.center, c.viewSize);
    camera.setTarget(&player);
    // Written straight into the field instead of through moveBy, so that the easing flag shows
    // what clampToMap decided.
    camera.m_pendingOffset = c.pendingBefore;
    camera.clampToMap();
    EXPECT_FLOAT_EQ(camera.m_pendingOffset.x, c.pendingAfter.x);
    EXPECT_FLOAT_EQ(camera.m_pendingOffset.y, c.pendingAfter.y);
    EXPECT_EQ(camera.m_easing, c.easing);
}

// Edges come from centre and half size. The wide view starts at 700 - 640 = 60 and the map at 100,
// hence 40. At centre 1400 the right edge is 1900, so 100 of the pending 200 remains. At 1600 it
// is 2100, so -100 replaces the outward 50, while an inward -50 is kept and makes -150. The offset
// map ends at 500 + 1000 = 1500 and the view at 1600, hence -100.
INSTANTIATE_TEST_SUITE_P(
    Cases, CameraClampTest,
    testing::Values(
        // A view wider than the map aligns its left edge with the map's, without easing.
        ClampCase{"WiderThanTheMap", Vec(100, 0), Vec(1000, 2000), Vec(700, 1000), Vec(1280, 720), Vec(0, 0),
                  Vec(40, 0), false},
        ClampCase{"Inside", Vec(0, 0), Vec(2000, 2000), Vec(1000, 1000), Vec(1000, 1000), Vec(30, -30), Vec(30, -30),
                  false},
        // Pending past the right edge: cut at the edge.
        ClampCase{"PendingPastTheRightEdge", Vec(0, 0), Vec(2000, 2000), Vec(1400, 1000), Vec(1000, 1000), Vec(200, 0),
                  Vec(100, 0), false},
        ClampCase{"PendingPastTheTopEdge", Vec(0, 0), Vec(2000, 2000), Vec(1000, 600), Vec(1000, 1000), Vec(0, -300),
                  Vec(0, -100), false},
        // Already past the right edge: eased back, replacing a push further out, adding to one back in.
        ClampCase{"PastTheRightEdgePushingOut", Vec(0, 0), Vec(2000, 2000), Vec(1600, 1000), Vec(1000, 1000),
                  Vec(50, 0), Vec(-100, 0), true},
        ClampCase{"PastTheRightEdgeComingBack", Vec(0, 0), Vec(2000, 2000), Vec(1600, 1000), Vec(1000, 1000),
                  Vec(-50, 0), Vec(-150, 0), true},
        ClampCase{"PastTheTopEdgePushingOut", Vec(0, 0), Vec(2000, 2000), Vec(1000, 400), Vec(1000, 1000), Vec(0, -20),
                  Vec(0, 100), true},
        ClampCase{"PastTheBottomOfAnOffsetMap", Vec(0, 500), Vec(2000, 1000), Vec(1000, 1300), Vec(1000, 600),
                  Vec(0, 0), Vec(0, -100), true}),
    [](const testing::TestParamInfo<ClampCase>& info) { return info.param.name; });

TEST_F(CameraTest, ANeighbourInTheSameZoneOrWithoutOneLeavesTheAxisFree)
{
    // Two separate zones share the name cave, because zones are matched by name and not by
    // address.
    ombel::Zone cave, forest, otherCave;
    cave.setName("cave");
    forest.setName("forest");
    otherCave.setName("cave");
    struct Case
    {
        bool hasNeighbour;
        ombel::Zone* neighbourZone;
        bool clamped;
    };
    const Case cases[] = {
        {false, nullptr, true}, {true, &forest, true}, {true, &otherCave, false}, {true, nullptr, false}};
    for (const Case& c : cases)
    {
        Map map(1), right(2);
        map.setSize(Vec(2000.f, 2000.f));
        map.setZone(&cave);
        right.setZone(c.neighbourZone);
        // The neighbour's id is set in all four cases, so the first one has an id for which no map
        // is registered; that counts as having no neighbour.
        map.setNeighbourId(Map::Right, 2);
        ASSERT_TRUE(maps->registerMap(&map));
        if (c.hasNeighbour)
        {
            ASSERT_TRUE(maps->registerMap(&right));
        }
        maps->setCurrentMap(&map);
        Sprite player;

        TestCamera camera(Vec(1400.f, 1000.f), Vec(1000.f, 1000.f));
        camera.setTarget(&player);
        // The view's right edge is at 1900 on a map 2000 wide. A clamped axis keeps 100 of this
        // push and a free one keeps the full 200.
        camera.m_pendingOffset = Vec(200.f, 0.f);
        camera.clampToMap();
        EXPECT_FLOAT_EQ(camera.m_pendingOffset.x, c.clamped ? 100.f : 200.f);
        // The maps are locals of this pass, so the manager must let go of them before they are
        // destroyed.
        maps->unregisterMap(2);
        maps->unregisterMap(1);
        maps->setCurrentMap(nullptr);
    }
}

TEST_F(CameraTest, ClampingNeedsACurrentMapAndATarget)
{
    Map map(1);
    map.setSize(Vec(500.f, 500.f));
    // The view reaches from 950 to 1050 and the map ends at 500, so clamping would have to act as
    // soon as map and target are both present.
    TestCamera camera(Vec(1000.f, 1000.f), Vec(100.f, 100.f));
    Sprite player;
    camera.setTarget(&player);
    camera.clampToMap(); // no current map
    EXPECT_EQ(camera.m_pendingOffset.x, 0.f);

    maps->setCurrentMap(&map);
    TestCamera untargeted(Vec(1000.f, 1000.f), Vec(100.f, 100.f));
    untargeted.clampToMap();
    EXPECT_EQ(untargeted.m_pendingOffset.x, 0.f);
    camera.clampToMap();
    // The pull back to the map goes left, hence a negative offset.
    EXPECT_LT(camera.m_pendingOffset.x, 0.f);
}

TEST_F(CameraTest, ClampRatioSwitchesClampingOnlyWhenNeitherComponentIsOne)
{
    Camera camera;
    camera.setClampRatio(Vec(1.f, 2.f));
    EXPECT_FALSE(camera.isClampToMapEnabled());
    camera.setClampRatio(Vec(2.f, 1.f));
    EXPECT_FALSE(camera.isClampToMapEnabled());
    // With the two cases above, this shows that a single component equal to one is enough to keep
    // clamping off.
    camera.setClampRatio(Vec(2.f, 2.f));
    EXPECT_TRUE(camera.isClampToMapEnabled());
}

// Events

TEST_F(CameraTest, TargetEventsPlaceTheLightMap)
{
    ombel::LightManager* lights = ombel::LightManager::getInstance();
    Sprite player;
    Camera camera(Vec(1000.f, 600.f), Vec(1280.f, 720.f));
    camera.setTarget(&player);
    camera.setFollowing(true);
    // Following has just centred the view on the sprite, so the centre is put back to values that
    // differ from the sprite's position.
    camera.setCenter(1000.f, 600.f);

    Vec offset(7.f, -3.f);
    camera.onEvent(ombel::Event(&player, EventType::GraphicMoved, &offset));
    EXPECT_EQ(lights->getLightmapPosition().x, 7.f);
    EXPECT_EQ(lights->getLightmapPosition().y, -3.f);

    // The light map is the window (1920 × 1080) plus 30: it is centred on the view, wherever the target went.
    player.setPosition(Vec(50.f, 60.f), 1);
    // The earlier shift of 7 and -3 is replaced, not added to: the result is 40 and 60, half the
    // window size away from the view's centre.
    EXPECT_EQ(lights->getLightmapPosition().x, 1000.f - 960.f);
    EXPECT_EQ(lights->getLightmapPosition().y, 600.f - 540.f);
}

TEST_F(CameraTest, MapChangeFollowsTheMapManagerAndListensToTheNewMapOnly)
{
    // Owned by the manager; the player by the layer it stands on.
    Map* first = new Map(1);
    Map* second = new Map(2);
    Map* third = new Map(3);
    for (Map* map : {first, second, third})
        ASSERT_TRUE(maps->registerMap(map));
    Sprite* player = new Sprite();
    first->setPlayer(player, 0, true);
    maps->setCurrentMap(first);

    TestCamera camera;
    camera.setTarget(player);
    // A tilt left over from the old map must not survive the change, so the view is turned first
    // to make the reset visible.
    camera.setRotation(12.f);
    first->addObserver(EventType::MapChanged, &camera); // as the game does

    maps->moveEntityToMap(2, nullptr, -1, false, nullptr);
    EXPECT_EQ(camera.getMap(), second);
    // The id of the map just left is kept until refreshMap sets it back to -1.
    EXPECT_EQ(camera.m_previousMapId, 1);
    EXPECT_EQ(camera.getRotation(), 0.f);
    EXPECT_EQ(observerCount(*second, EventType::MapChanged), 1);

    camera.refreshMap();
    EXPECT_EQ(observerCount(*first, EventType::MapChanged), 0);
    EXPECT_EQ(camera.m_previousMapId, -1);

    maps->moveEntityToMap(3, nullptr, -1, false, nullptr);
    EXPECT_EQ(camera.getMap(), third);
    EXPECT_EQ(camera.m_previousMapId, 2);
    // No refreshMap ran since this move, yet the map that was left must already have lost its
    // observer.
    EXPECT_EQ(observerCount(*second, EventType::MapChanged), 0);
    EXPECT_EQ(observerCount(*third, EventType::MapChanged), 1);

    // Back and forth: never listening twice.
    maps->moveEntityToMap(2, nullptr, -1, false, nullptr);
    maps->moveEntityToMap(3, nullptr, -1, false, nullptr);
    EXPECT_EQ(observerCount(*third, EventType::MapChanged), 1);
    EXPECT_EQ(observerCount(*second, EventType::MapChanged), 0);
}

TEST_F(CameraTest, MapChangeWithoutMapOrTargetDoesNothing)
{
    Map first(1), second(2);
    TestCamera camera;
    camera.setMap(&first);
    // Without a target the event is dropped entirely: the camera keeps its map and does not
    // subscribe to the new one.
    camera.onEvent(ombel::Event(&first, EventType::MapChanged, &second)); // no target
    EXPECT_EQ(camera.getMap(), &first);
    EXPECT_EQ(observerCount(second, EventType::MapChanged), 0);

    Sprite player;
    camera.setTarget(&player);
    camera.onEvent(ombel::Event(&first, EventType::MapChanged)); // no map
    EXPECT_EQ(camera.getMap(), &first);
    EXPECT_EQ(camera.m_previousMapId, -1);
}

TEST_F(CameraTest, UpdateTakesTheCurrentMapWithoutMovingTheView)
{
    Map map(4);
    // Handing this map to setMap would move the view's corner to 900, 900. An update takes over
    // the map pointer and leaves the view where it is.
    map.setPosition(900.f, 900.f);
    maps->setCurrentMap(&map);
    Camera camera(Vec(10.f, 20.f), Vec(100.f, 100.f));
    frame(camera);
    EXPECT_EQ(camera.getMap(), &map);
    EXPECT_EQ(camera.getCenter(), sf::Vector2f(10.f, 20.f));
}

// Subscriptions and lifetimes

TEST_F(CameraTest, SubscribesToTheTargetOnceAndLeavesAReplacedTarget)
{
    Sprite first, second;
    Camera camera;
    camera.setTarget(&first);
    camera.setFollowing(true);
    // Following twice and then switching clamping on must still leave a single subscription, or
    // one move of the target would be handled several times.
    camera.setFollowing(true);
    camera.setClampRatio(Vec(2.f, 2.f));
    EXPECT_EQ(observerCount(first, EventType::GraphicPositionSet), 1);

    camera.setTarget(&second);
    EXPECT_EQ(observerCount(first, EventType::GraphicPositionSet), 0);
    // A null target is ignored, so the camera keeps the second sprite.
    camera.setTarget(nullptr);
    EXPECT_EQ(camera.getTarget(), &second);
}

TEST_F(CameraTest, ADestroyedCameraLeavesItsTargetAndMaps)
{
    Map* first = new Map(1);
    Map* second = new Map(2);
    ASSERT_TRUE(maps->registerMap(first));
    ASSERT_TRUE(maps->registerMap(second));
    Sprite* player = new Sprite();
    first->setPlayer(player, 0, true);
    maps->setCurrentMap(first);
    {
        // The inner scope destroys the camera while the player and both maps live on, with
        // subscriptions gathered on all three.
        Camera camera;
        camera.setTarget(player);
        camera.setFollowing(true);
        first->addObserver(EventType::MapChanged, &camera);
        maps->moveEntityToMap(2, nullptr, -1, false, nullptr);
        maps->moveEntityToMap(1, nullptr, -1, false, nullptr); // first listened to again by the camera
    }
    EXPECT_EQ(observerCount(*player, EventType::GraphicPositionSet), 0);
    EXPECT_EQ(observerCount(*first, EventType::MapChanged), 0);
    EXPECT_EQ(observerCount(*second, EventType::MapChanged), 0);
    // Moving the player and changing maps send the events the camera had listened to. An observer
    // entry left behind would now lead to a destroyed object.
    player->setPosition(Vec(1.f, 1.f), 1);
    maps->moveEntityToMap(2, nullptr, -1, false, nullptr);
}

TEST_F(CameraTest, ACameraForgetsADestroyedTargetAndMap)
{
    Camera camera;
    {
        auto player = std::make_unique<Sprite>();
        auto map = std::make_unique<Map>(5);
        player->setMap(map.get());
        ASSERT_TRUE(maps->registerMap(map.get()));
        maps->setCurrentMap(map.get());
        camera.setTarget(player.get());
        camera.setFollowing(true);
        map->notify(ombel::Event(map.get(), EventType::MapChanged, map.get()));
        // The manager does not own this map, so it has to forget it before the unique pointer
        // deletes it at the end of the scope.
        maps->setCurrentMap(nullptr);
        maps->unregisterMap(5);
    }
    EXPECT_EQ(camera.getTarget(), nullptr);
    EXPECT_EQ(camera.getMap(), nullptr);
    // With target and map both null, these calls and the final frame must return without following
    // a pointer to the destroyed objects.
    camera.snapToTarget();
    camera.fitTarget(1.f);
    camera.refreshMap();
    frame(camera);
}

} // namespace
