/*
 * Checks which lights and obstacles the light manager holds, when it deletes lights, and how its
 * ambient colour and light map position change. Lights enter at once through the make and add
 * calls, or wait in queues until a flush or update() takes them in; a shared count of deletions
 * shows whether a light was freed exactly once. The first fixture moves time by hand, while the
 * second drives the light map through camera events. Both destroy the singletons after each test,
 * so ids, queues and subscriptions start afresh.
 */
#include "effects/LightManager.h"

#include "Core/Event.h"
#include "Core/EventManager.h"
#include "Core/EventType.h"
#include "Core/SFMLManager.h"
#include "effects/DirectionalLight.h"
#include "effects/PointLight.h"
#include "support/FrameClock.h"
#include "support/LightTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace
{

using lighttest::Obstacles;
using lighttest::Vec;
using ombel::Color;
using ombel::LightManager;

// Shared by the tests of this process, so SetUp() sets it back to zero; lights deleted in
// TearDown() are not carried into the next test.
std::atomic<int> deletedLights{0};

/// A light that counts its deletions.
class CountedLight : public ombel::Light
{
public:
    // Leaves the id at -1, which lets the manager number the light when it is registered. The
    // other constructor fixes the id beforehand.
    CountedLight() = default;
    explicit CountedLight(int id) : ombel::Light(id) {}
    ~CountedLight() override { ++deletedLights; }
};

class LightManagerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        deletedLights = 0;
        window = ombel::SFMLManager::getInstance();
        window->setTimeSource(&clock);
        lights = LightManager::getInstance();
    }

    void TearDown() override
    {
        // Deletes the lights a test leaves behind, so the tests do not free what they hand to the
        // manager.
        LightManager::destroyInstance();
        ombel::SFMLManager::destroyInstance();
    }

    // Moves the clock on and makes the SFMLManager take up the new time. The light manager is not
    // updated here, so a test calls update() after it.
    void frame(int64_t microseconds)
    {
        clock.ticks += microseconds;
        window->updateFrameTime();
    }

    testsupport::FrameClock clock;
    ombel::SFMLManager* window = nullptr;
    LightManager* lights = nullptr;
};

TEST_F(LightManagerTest, IdsCountFromOneAndRestartAfterClearLights)
{
    EXPECT_EQ(lights->makePointLight()->getId(), 1);
    EXPECT_EQ(lights->makeDirectionalLight()->getId(), 2);
    lights->clearLights();
    EXPECT_TRUE(lights->getLights().empty());
    EXPECT_EQ(lights->newLightId(), 1);
    // An id held by a light is skipped.
    lights->addLight(new CountedLight(3));
    // newLightId() uses up the number it returns even if no light takes it: after 1 comes 2, then
    // 3 is held by the light above, so 4 follows.
    EXPECT_EQ(lights->newLightId(), 2);
    EXPECT_EQ(lights->newLightId(), 4);
}

TEST_F(LightManagerTest, QueuedLightsWaitForTheFrameSteps)
{
    // The engine runs the frame steps only while the manager is enabled.
    EXPECT_FALSE(lights->isEnabled());
    auto* light = new CountedLight();
    // Until the queue is flushed the light is neither listed nor numbered; update() then gives it
    // the first free id, 1.
    lights->queueAddition(light);
    EXPECT_TRUE(lights->getLights().empty());
    EXPECT_EQ(light->getId(), -1);
    lights->setEnabled(true);
    lights->update();
    EXPECT_EQ(lights->getLight(1), light);
}

TEST_F(LightManagerTest, AdditionsAreNumberedInQueueOrderAndQueuedOnce)
{
    auto* first = new CountedLight();
    auto* second = new CountedLight();
    auto* third = new CountedLight();
    lights->queueAddition(second);
    lights->queueAddition(first);
    // A light queued again keeps its first place, so the order is second, first, third. The null
    // is dropped, which leaves three lights.
    lights->queueAddition(second);
    lights->queueAddition(third);
    lights->queueAddition(nullptr);
    lights->flushAdditions();
    EXPECT_EQ(second->getId(), 1);
    EXPECT_EQ(first->getId(), 2);
    EXPECT_EQ(third->getId(), 3);
    EXPECT_EQ(lights->getLights().size(), 3u);
}

TEST_F(LightManagerTest, QueuedRemovalDeletesOnce)
{
    ombel::Light* light = lights->addLight(new CountedLight());
    lights->queueRemoval(light);
    // Both entries name the same light; a flush that acted on each of them would delete it twice.
    lights->queueRemoval(light);
    lights->queueRemoval(nullptr);
    lights->flushQueues();
    EXPECT_EQ(deletedLights, 1);
    EXPECT_TRUE(lights->getLights().empty());
}

TEST_F(LightManagerTest, ReplacedLightIsDeletedUnlessItIsTheSame)
{
    ombel::Light* light = lights->addLight(new CountedLight(4));
    // Adding the same pointer under its own id must not count as a replacement, or the manager
    // would keep a deleted light.
    lights->addLight(light);
    EXPECT_EQ(deletedLights, 0);
    // The id 4 passes to the new light and the old one is deleted, so the pointer in light must
    // not be used from here on.
    ombel::Light* other = lights->addLight(new CountedLight(4));
    EXPECT_EQ(deletedLights, 1);
    EXPECT_EQ(lights->getLight(4), other);
    EXPECT_EQ(lights->addLight(nullptr), nullptr);
}

TEST_F(LightManagerTest, DestructorDeletesRegisteredAndQueuedLights)
{
    ombel::Light* registered = lights->addLight(new CountedLight());
    // This light is both registered and queued, yet it may be deleted just once: two lights, two
    // deletions.
    lights->queueAddition(registered);
    lights->queueAddition(new CountedLight());
    // TearDown() calls destroyInstance() again, so that call has to accept that the instance is
    // already gone.
    LightManager::destroyInstance();
    EXPECT_EQ(deletedLights, 2);
}

TEST_F(LightManagerTest, OperationsByIdIgnoreUnknownIds)
{
    ombel::PointLight* light = lights->makePointLight(Vec(), 255.f, 50.f, 8, Color(255, 255, 255, 255));
    lights->disableLight(light->getId());
    EXPECT_FALSE(light->isEnabled());
    lights->enableLight(light->getId());
    EXPECT_TRUE(light->isEnabled());
    // Making a plain point light does not build its polygons. updateLight() does, and with no
    // obstacles 8 segments give 8 polygons.
    EXPECT_TRUE(light->getPolygons().empty());
    lights->updateLight(light->getId());
    EXPECT_EQ(light->getPolygons().size(), 8u);
    // The single light has id 1, so none of these ids is held and the calls must leave it in
    // place.
    for (int unknown : {0, -1, 99})
    {
        lights->enableLight(unknown);
        lights->disableLight(unknown);
        lights->updateLight(unknown);
        lights->deleteLight(unknown);
    }
    EXPECT_EQ(lights->getLights().size(), 1u);
    lights->deleteLight(light->getId());
    EXPECT_TRUE(lights->getLights().empty());
}

TEST_F(LightManagerTest, StaticLightsAreBuiltOnceAgainstTheObstacles)
{
    Obstacles scene;
    // A wall at x = 30 crosses the reach of lights that stand at the origin with a radius of 100.
    kinra::PhysicObject* wall = scene.segment(30.f, -100.f, 30.f, 100.f);
    ASSERT_TRUE(lights->addObstacle(wall));
    ombel::PointLight* point = lights->makeStaticPointLight(Vec(), 255.f, 100.f, 4, Color(255, 255, 255, 255));
    ombel::DirectionalLight* cone =
        lights->makeStaticDirectionalLight(Vec(), 255.f, 100.f, 0.f, 60.f, Color(255, 255, 255, 255));
    // The static variants build their polygons on creation. The wall splits some of the 4
    // segments, hence more than 4 polygons.
    EXPECT_GT(point->getPolygons().size(), 4u);
    ASSERT_EQ(cone->getPolygons().size(), 1u);
    // Point 1 of the cone stops at the wall, at x = 30, and does not reach out to the radius of
    // 100.
    EXPECT_NEAR(cone->getPolygons()[0]->getPoint(1).x, 30.f, 1e-3);
    auto* added = new ombel::PointLight(Vec(), 255.f, 100.f, 4, Color(255, 255, 255, 255));
    // A light built by the caller is computed as it is added, against the same wall, so it ends
    // with as many polygons as the one made above.
    lights->addStaticLight(added);
    EXPECT_EQ(added->getPolygons().size(), point->getPolygons().size());
}

TEST_F(LightManagerTest, ObstaclesAreKeptByPhysicsObjectId)
{
    Obstacles scene;
    kinra::PhysicObject* box = scene.box(0.f, 0.f, 10.f, 10.f);
    EXPECT_TRUE(lights->addObstacle(box));
    // The return value tells whether the set changed: a second add, a null and a second removal
    // all give false.
    EXPECT_FALSE(lights->addObstacle(box));
    EXPECT_FALSE(lights->addObstacle(nullptr));
    EXPECT_TRUE(lights->hasObstacle(box));
    EXPECT_TRUE(lights->removeObstacle(box));
    EXPECT_FALSE(lights->removeObstacle(box));
    EXPECT_FALSE(lights->hasObstacle(box));
    lights->addObstacle(box);
    lights->clearObstacles();
    EXPECT_TRUE(lights->getObstacles().empty());
}

TEST_F(LightManagerTest, AmbientFadeFollowsTheFrameTime)
{
    EXPECT_EQ(lights->getAmbientColor(), Color(0, 0, 0, 0));
    // A duration of zero needs no frame time; the next update() sets the target colour whole.
    lights->fadeAmbientTo(Color(0, 0, 0, 255), 0.f);
    lights->update();
    EXPECT_EQ(lights->getAmbientColor(), Color(0, 0, 0, 255));

    lights->fadeAmbientTo(Color(255, 255, 255, 255), 2.f);
    // Four frames of 0.25 s are 1 s of the 2 s fade: 255 * 0.5 = 127.5, cut to 127. Four more
    // frames reach 255.
    for (int i = 0; i < 4; ++i)
    {
        frame(250000);
        lights->update();
    }
    EXPECT_EQ(lights->getAmbientColor(), Color(127, 127, 127, 255));
    for (int i = 0; i < 4; ++i)
    {
        frame(250000);
        lights->update();
    }
    EXPECT_EQ(lights->getAmbientColor(), Color(255, 255, 255, 255));
    // The fade is gone: the colour stays.
    frame(250000);
    lights->update();
    EXPECT_EQ(lights->getAmbientColor(), Color(255, 255, 255, 255));
}

TEST_F(LightManagerTest, LightmapSizeFollowsTheWindowUntilMade)
{
    const sf::Vector2u size = lights->getLightmapSize();
    // Until a light map is made, the size reported is the window's plus 30 each way. The camera
    // test below takes the same 30 off to get the window size back.
    EXPECT_EQ(size.x, static_cast<unsigned>(window->getWindowWidth()) + 30);
    EXPECT_EQ(size.y, static_cast<unsigned>(window->getWindowHeight()) + 30);
    // ~0u is the largest unsigned value, a width no texture can have; the failure is reported by
    // the return value.
    EXPECT_FALSE(lights->makeLightmap(~0u, 10));
}

TEST_F(LightManagerTest, ThreadsQueueWhileTheMainThreadFlushes)
{
    constexpr int Threads = 4;
    constexpr int PerThread = 200;
    // Lights registered beforehand, each queued for removal by exactly one thread.
    std::vector<ombel::Light*> doomed;
    // Filled before any thread starts, so the threads just read the vector and need no lock for
    // it.
    for (int i = 0; i < Threads * PerThread / 2; ++i)
        doomed.push_back(lights->addLight(new CountedLight()));
    std::atomic<int> running{Threads};
    std::vector<std::thread> threads;
    for (int t = 0; t < Threads; ++t)
    {
        // t is captured by value because the loop goes on changing it; the rest is captured by
        // reference and outlives the threads, which are joined below.
        threads.emplace_back(
            [&, t]()
            {
                for (int i = 0; i < PerThread; ++i)
                {
                    lights->queueAddition(new CountedLight());
                    // Even steps take one light each: thread 1 gets indices 100 to 199, thread 2
                    // gets 200 to 299, so no two threads queue the same light.
                    if (i % 2 == 0)
                        lights->queueRemoval(doomed[static_cast<std::size_t>(t * PerThread / 2 + i / 2)]);
                }
                // Comes after the last queue call, so once the main thread reads zero everything
                // has been queued.
                --running;
            });
    }
    while (running > 0)
        lights->flushQueues();
    for (std::thread& thread : threads)
        thread.join();
    // Takes in what was queued after the last flush of the loop began.
    lights->flushQueues();
    // 400 lights registered beforehand are deleted and the 800 queued ones remain.
    EXPECT_EQ(deletedLights, Threads * PerThread / 2);
    EXPECT_EQ(lights->getLights().size(), static_cast<std::size_t>(Threads * PerThread));
}

using ombel::EventManager;
using ombel::EventType;

class LightManagerFollowTest : public testing::Test
{
protected:
    void TearDown() override
    {
        // The light manager goes first because its destruction withdraws its subscriptions from
        // the event manager.
        LightManager::destroyInstance();
        EventManager::destroyInstance();
        ombel::SFMLManager::destroyInstance();
    }

    /// Raises a camera event as the camera does: on the event manager, no source.
    static void raise(int type, Vec value) { EventManager::getInstance()->notify(ombel::Event(nullptr, type, &value)); }
};

// The light map is placed from the camera's events alone; nothing calls the light manager.
TEST_F(LightManagerFollowTest, TheLightMapFollowsTheCameraEvents)
{
    // Creating the instance is enough to subscribe it to the camera events.
    LightManager* lights = LightManager::getInstance();
    const sf::Vector2u size = lights->getLightmapSize();
    struct Case
    {
        const char* what;
        int type;
        Vec value;
        Vec expected;
    };
    // The cases run in order on one manager. Size minus 30 is the window, so a window 800 wide
    // puts the map at x = 1000 - 400 = 600. The last event is ignored while the manager is
    // disabled, so it expects the position left by the case before it.
    const Case cases[] = {
        {"target moved: the offset", EventType::CameraTargetMoved, Vec(7.f, -3.f), Vec(7.f, -3.f)},
        {"target set: centred on the camera", EventType::CameraTargetPositionSet, Vec(1000.f, 600.f),
         Vec(1000.f - (size.x - 30.f) / 2.f, 600.f - (size.y - 30.f) / 2.f)},
        {"map changed while disabled: unchanged", EventType::CameraMapChanged, Vec(2000.f, 2000.f),
         Vec(1000.f - (size.x - 30.f) / 2.f, 600.f - (size.y - 30.f) / 2.f)},
    };
    for (const Case& c : cases)
    {
        raise(c.type, c.value);
        EXPECT_EQ(lights->getLightmapPosition().x, c.expected.x) << c.what;
        EXPECT_EQ(lights->getLightmapPosition().y, c.expected.y) << c.what;
    }
    // A null payload is ignored.
    EventManager::getInstance()->notify(ombel::Event(nullptr, EventType::CameraTargetMoved, nullptr));
    EXPECT_EQ(lights->getLightmapPosition().x, cases[2].expected.x);
}

TEST_F(LightManagerFollowTest, ADestroyedManagerLeavesNoSubscription)
{
    // Subscribes and withdraws again; an event type with no observers left then gives a null list.
    LightManager::getInstance();
    LightManager::destroyInstance();
    for (const int type :
         {EventType::CameraTargetMoved, EventType::CameraTargetPositionSet, EventType::CameraMapChanged})
        EXPECT_EQ(EventManager::getInstance()->getObservers(type), nullptr) << type;
    raise(EventType::CameraTargetMoved, Vec(1.f, 1.f)); // reaches nobody
}

} // namespace
