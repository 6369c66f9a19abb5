// Covers MapManager's streaming through the map worker (MapBackgroundQueue, MapWorker) with a running frame.
#include "Core/DataManager.h"
#include "Core/Map.h"
#include "Core/MapBackgroundQueue.h"
#include "Core/MapLayer.h"
#include "Core/MapManager.h"
#include "Core/SFMLManager.h"
#include "Core/Scene.h"
#include "Core/Zone.h"
#include "Physics/PhysicGroup.h"
#include "graphics/Sprite.h"
#include "gui/GuiLayer.h"
#include "support/FrameWorldFixture.h"
#include "support/MapTestSupport.h"
#include "support/ResourceTestSupport.h"
#include "support/display/DisplayTestSupport.h"
#include "utils/ScriptLoader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace
{

using ombel::Map;
using ombel::MapBackgroundQueue;
using ombel::MapJob;
using ombel::MapManager;

constexpr float side = 200.f;

/// Counts the frame's updates that reached it while a map job held it, and its initialisations off the main
/// thread.
class ProbeMap : public Map
{
public:
    explicit ProbeMap(int id) : Map(id) {}
    void update() override
    {
        if (isHeldByWorker())
            ++updatedWhileHeld;
        Map::update();
    }
    void onInit() override
    {
        if (std::this_thread::get_id() != mainThread)
            ++workerInits;
    }
    std::atomic<int> updatedWhileHeld{0};
    std::atomic<int> workerInits{0};
    const std::thread::id mainThread = std::this_thread::get_id();
};

/// Counts the frame's draws of it, and those while a map job held its map.
class ProbeLayer : public ombel::MapLayer
{
public:
    explicit ProbeLayer(ombel::Map* map) : MapLayer(2, map) {}

    static std::atomic<int> draws;
    static std::atomic<int> drawsWhileHeld;

private:
    // The maps here have no background, the only thing the base draws.
    void draw(sf::RenderTarget&, sf::RenderStates) const override
    {
        ++draws;
        if (getMap() != nullptr && getMap()->isHeldByWorker())
            ++drawsWhileHeld;
    }
};

std::atomic<int> ProbeLayer::draws{0};
std::atomic<int> ProbeLayer::drawsWhileHeld{0};

/// A 3 x 3 grid of map files (ids 1 to 9 row by row, each with a physics template) read back and registered,
/// a player crossing it, the map worker started.
class WorkerStreamingTest : public testsupport::FrameWorldFixture
{
protected:
    void SetUp() override
    {
        if (std::getenv("DISPLAY") == nullptr)
            GTEST_SKIP() << "needs an X display";
        ASSERT_TRUE(testsupport::displayAnswers()) << "the X server on DISPLAY does not answer";
        FrameWorldFixture::SetUp();
        ombel::SFMLManager* window = ombel::SFMLManager::getInstance();
        ASSERT_TRUE(window->setVideoMode(100, 60, false, 32));
        window->openWindow();
        testsupport::registerMapClasses();
        tools::ScriptLoader::Factory& factory = tools::ScriptLoader::getInstance()->getClassFactory();
        factory.add("Scene", std::make_unique<ombel::Scene>(), true);
        factory.add("Zone", std::make_unique<ombel::Zone>(), true);
        ProbeLayer::draws = 0;
        ProbeLayer::drawsWhileHeld = 0;
        maps = MapManager::getInstance();
        maps->setPreloadResources(false);
        for (int id = 1; id <= 9; ++id)
            writeMapFile(id);
        for (int id = 1; id <= 9; ++id)
        {
            auto* map = new ProbeMap(id);
            ASSERT_TRUE(map->loadFromFile(scratch.path(name(id))));
            map->addLayer(new ProbeLayer(map));
            ASSERT_TRUE(maps->registerMap(map));
            grid.push_back(map);
        }
        player = new ombel::Sprite();
        grid[0]->setPlayer(player, 1, true);
        player->setPosition(kinra::Vector2<float>(side / 2, side / 2), 0);
        maps->setCurrentMap(grid[0]);
    }
    void TearDown() override
    {
        if (maps == nullptr)
            return;
        maps->stopMapWorkers();
        MapManager::destroyInstance();
        MapBackgroundQueue::destroyInstance();
        tools::ScriptLoader::destroyInstance();
        FrameWorldFixture::TearDown();
        ombel::DataManager::destroyInstance();
        ombel::SFMLManager::destroyInstance();
        ombel::GuiLayer::destroyInstance();
    }

    static std::string name(int id) { return "m" + std::to_string(id) + ".map"; }
    void writeMapFile(int id)
    {
        Map map(id);
        map.setName("m" + std::to_string(id));
        testsupport::placeInGrid(map, (id - 1) / 3, (id - 1) % 3, 3, 3, side);
        ASSERT_TRUE(testsupport::addGroupAndSmoke(*map.getLayer(1, true)));
        ASSERT_TRUE(map.saveToFile(scratch.path(""), name(id)));
    }
    /// The grid map under the player's world position.
    Map* mapUnderPlayer() const
    {
        const kinra::Vector2<float> at = player->getPosition(0);
        const int column = std::min(2, std::max(0, static_cast<int>(at.x / side)));
        const int row = std::min(2, std::max(0, static_cast<int>(at.y / side)));
        return grid[static_cast<std::size_t>(row * 3 + column)];
    }
    void frame()
    {
        maps->update();
        world->step(0.02f);
    }

    [[maybe_unused]] testsupport::DriverAllocationScope scope;
    testsupport::ScratchDirectory scratch;
    MapManager* maps = nullptr;
    std::vector<ProbeMap*> grid;
    ombel::Sprite* player = nullptr;
};

TEST_F(WorkerStreamingTest, TheFrameNeverTouchesAHeldMapAndTheFlushLeavesNothingInitialised)
{
    maps->setStreamingFlags(MapJob::Init | MapJob::Deinit);
    maps->setStreamingDepth(1);
    maps->setNeighbourMask(7);
    maps->startMapWorkers();
    const std::string scenePath =
        scratch.write("side.scene", "Scene\n{\n\tsceneName side\n\tZone\n\t{\n\t\tzoneName a\n"
                                    "\t\tMap inline\n\t\t{\n\t\t\tid 50\n\t\t}\n\t}\n}\n");
    MapBackgroundQueue* queue = MapBackgroundQueue::getInstance();

    // The worker's thread starts by making its OpenGL context, which may take long (under a sanitizer, on a loaded
    // machine): the player waits in the first map until the worker has carried out the first frame's jobs, so that
    // the crossing below races a running worker. The bound only keeps a worker that never serves from hanging.
    frame();
    for (int wait = 0; wait < 20000 && (queue->hasPendingWork() || queue->isAnyWorkerBusy()); ++wait)
    {
        queue->update();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_FALSE(queue->hasPendingWork()) << "the map worker has not served the first frame's jobs";

    // A path through every map: right along the top row, left along the middle one, right along the bottom one;
    // 200 frames of 9 units.
    for (int i = 0; i < 200; ++i)
    {
        const float along = 9.f * static_cast<float>(i);
        const int leg = static_cast<int>(along / (3 * side));
        const float lane = along - 3 * side * static_cast<float>(leg);
        const float x = leg == 1 ? 3 * side - 1.f - lane : lane;
        player->setPosition(kinra::Vector2<float>(x, side * static_cast<float>(leg) + side / 2), 0);
        Map* under = mapUnderPlayer();
        if (under != maps->getCurrentMap())
            maps->moveEntityToMap(under, nullptr, -1, false, nullptr);
        if (i == 100)
        {
            ASSERT_TRUE(maps->loadScene(scenePath, "text"));
        }
        frame();
        // Gives the worker, which paces itself to 16 ms, a share of the run.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));

        ASSERT_TRUE(maps->getCurrentMap()->isInitialised()) << "frame " << i;
        ASSERT_FALSE(maps->getCurrentMap()->isHeldByWorker()) << "frame " << i;
        std::set<int> keys;
        for (ProbeMap* map : grid)
        {
            ASSERT_EQ(map->updatedWhileHeld.load(), 0) << map->getName() << " frame " << i;
            ASSERT_EQ(ProbeLayer::drawsWhileHeld.load(), 0) << "frame " << i;
            const int key = queue->keyFor(map);
            ASSERT_GT(key, 0);
            keys.insert(key);
        }
        ASSERT_EQ(keys.size(), grid.size()) << "frame " << i;
    }

    // Once the worker is idle, the maps around the last one (9) are initialised and those left behind are not.
    while (queue->hasPendingWork() || queue->isAnyWorkerBusy())
    {
        queue->update();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::vector<int> initialised;
    for (ProbeMap* map : grid)
    {
        if (map->isInitialised())
            initialised.push_back(map->getId());
    }
    EXPECT_EQ(initialised, (std::vector<int>{5, 6, 8, 9}));
    EXPECT_GT(grid[5]->workerInits.load(), 0) << "6 was last loaded through the worker, when 8 became current";

    maps->waitForStreaming();
    for (ProbeMap* map : grid)
    {
        EXPECT_FALSE(map->isInitialised()) << map->getName();
        EXPECT_FALSE(map->isHeldByWorker()) << map->getName();
        EXPECT_EQ(map->getCloneCount(), 0u) << map->getName();
    }
    EXPECT_TRUE(maps->getLoadRecords().empty());
    EXPECT_GT(ProbeLayer::draws.load(), 0);
    EXPECT_EQ(ProbeLayer::drawsWhileHeld.load(), 0);
    for (const auto& group : world->getGroups())
        EXPECT_TRUE(group.second->getObjects().empty()) << "group " << group.first;
}

} // namespace
