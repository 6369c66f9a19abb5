// Covers MapStreamingWalk, MapLoadRecord and the streaming of MapManager (updateStreaming, preloadMap,
// waitForStreaming, reloadMap, the leak report).
#include "Core/MapStreamingWalk.h"
#include "Core/Entity.h"
#include "Core/Map.h"
#include "Core/MapBackgroundQueue.h"
#include "Core/MapLayer.h"
#include "Core/MapManager.h"
#include "graphics/Sprite.h"
#include "support/MapTestSupport.h"
#include "support/ResourceTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace
{

using ombel::Map;
using ombel::MapBackgroundQueue;
using ombel::MapJob;
using ombel::MapManager;

/// Counts its deinitialisations.
class CountedMap : public Map
{
public:
    explicit CountedMap(int id) : Map(id) {}
    void deinit() override
    {
        // The count goes up before the base call, which ends the initialised state. A second
        // deinit on the same map therefore adds nothing, and the tests can read deinits as the
        // number of real unloads.
        if (isInitialised())
            ++deinits;
        Map::deinit();
    }
    int deinits = 0;
};

/// Code-built maps of 100 x 100 without images, registered in the manager: a grid of rows x columns with ids
/// 1, 2, ... row by row, each linked to its eight neighbours. The manager and the map queue go with the fixture.
class StreamingTest : public ::testing::Test
{
protected:
    // Both objects are singletons, so maps, records and waiting jobs would otherwise carry over
    // into the next test. The manager goes first, while the queue still exists.
    void TearDown() override
    {
        MapManager::destroyInstance();
        MapBackgroundQueue::destroyInstance();
    }

    void grid(int rows, int columns)
    {
        for (int row = 0; row < rows; ++row)
        {
            for (int column = 0; column < columns; ++column)
            {
                // Ids run without gaps from 1: in a 3 x 3 grid, row 1 and column 1 give 1 * 3 + 1
                // + 1 = 5, the centre.
                auto* map = new CountedMap(row * columns + column + 1);
                map->setName("m" + std::to_string(map->getId()));
                testsupport::placeInGrid(*map, row, column, rows, columns, 100.f);
                // A failed ASSERT leaves only this helper; the calling test runs on.
                ASSERT_TRUE(maps->registerMap(map));
            }
        }
    }
    // The cast holds because grid registers nothing but CountedMap objects.
    CountedMap* map(int id) { return static_cast<CountedMap*>(maps->getMap(id)); }
    // Walks up from id 1 and stops at the first id without a map, so it relies on the gapless ids
    // of grid. The result is ascending and says nothing about the order of loading.
    std::vector<int> initialised()
    {
        std::vector<int> ids;
        for (int id = 1; maps->getMap(id) != nullptr; ++id)
        {
            if (maps->getMap(id)->isInitialised())
                ids.push_back(id);
        }
        return ids;
    }
    // The ids come in the key order of the record table; the tests compare them with ascending
    // lists.
    std::vector<int> recorded()
    {
        std::vector<int> ids;
        for (const auto& entry : maps->getLoadRecords())
            ids.push_back(entry.first);
        return ids;
    }
    /// Makes id current and streams once.
    void enter(int id)
    {
        maps->setCurrentMap(map(id));
        maps->updateStreaming(false);
    }

    // Fetched anew for each test, since the fixture is built per test. Once a test has destroyed
    // the manager itself, this pointer must not be used again.
    MapManager* maps = MapManager::getInstance();
};

// Mask 7 lists the pair of mask 1, then the pair of mask 2, then the four diagonals. Each diagonal
// is the sum of two side directions, such as 3 = 1 + 2 and 12 = 4 + 8.
TEST(MapStreamingWalk, DirectionsFollowTheNeighbourMask)
{
    using Walk = ombel::MapStreamingWalk;
    EXPECT_TRUE(Walk::directionsOf(0).empty());
    EXPECT_EQ(Walk::directionsOf(1), (std::vector<int>{2, 8}));
    EXPECT_EQ(Walk::directionsOf(2), (std::vector<int>{1, 4}));
    EXPECT_EQ(Walk::directionsOf(7), (std::vector<int>{2, 8, 1, 4, 3, 6, 12, 9}));
}

TEST_F(StreamingTest, DefaultSettingsInitialiseOnlyTheNewCurrentMap)
{
    grid(3, 3);
    maps->setCurrentMap(map(5));
    // A suspended pass must leave the change of map pending, or the next pass would find nothing
    // to do and map 5 would stay uninitialised.
    maps->updateStreaming(true);
    EXPECT_TRUE(initialised().empty()) << "suspended";

    maps->updateStreaming(false);
    EXPECT_EQ(initialised(), (std::vector<int>{5}));
    ASSERT_EQ(recorded(), (std::vector<int>{5}));
    const ombel::MapLoadRecord& record = maps->getLoadRecords().at(5);
    EXPECT_EQ(record.map, map(5));
    // The current map is recorded as its own requester, with -1 in place of a direction.
    EXPECT_EQ(record.direction, -1);
    EXPECT_EQ(record.requester, "m5");
    EXPECT_STREQ(record.file, "Core/MapManager");
    // Only the sign is checked, so edits that shift the recording code do not break the test.
    EXPECT_GT(record.line, 0);

    enter(6);
    EXPECT_EQ(initialised(), (std::vector<int>{5, 6})) << "nothing is unloaded at depth 0";

    // An unknown id only clears the changed flag: the next pass recomputes nothing.
    maps->preloadMap(99, true, true, true);
    EXPECT_FALSE(maps->isMapChanged());
    // Deinitialised by hand as a probe: a pass that recomputed would initialise the current map 6
    // again.
    map(6)->deinit();
    maps->updateStreaming(false);
    EXPECT_FALSE(map(6)->isInitialised());
}

TEST_F(StreamingTest, MovingRightLoadsTheNewNeighboursAndUnloadsThoseLeftBehind)
{
    grid(1, 4);
    maps->setStreamingDepth(1);
    maps->setNeighbourMask(1);
    enter(2);
    EXPECT_EQ(initialised(), (std::vector<int>{1, 2, 3}));
    // The direction is the one in which the neighbour lies as seen from the requester, here map 2.
    EXPECT_EQ(maps->getLoadRecords().at(1).direction, Map::Left);
    EXPECT_EQ(maps->getLoadRecords().at(3).direction, Map::Right);

    enter(3);
    EXPECT_EQ(initialised(), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(recorded(), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(map(2)->deinits, 0) << "the map left keeps its record and stays";
    // A new load as neighbour of map 3 would have put "m3" here.
    EXPECT_EQ(maps->getLoadRecords().at(2).requester, "m2") << "not loaded again";
    EXPECT_EQ(map(1)->deinits, 1);
}

TEST_F(StreamingTest, AMapBothToLoadAndToUnloadStaysInitialised)
{
    grid(1, 5);
    maps->setStreamingDepth(2);
    maps->setNeighbourMask(1);
    map(2)->init(); // initialised without a record: to unload from 3 at step 1, to load from 3 at step 2
    // No pass runs between the two changes, so map 3 is left without ever being streamed. From map
    // 4 the walk then reaches 3 and 5 at step 1 and 2 at step 2, while 1 is three steps away.
    maps->setCurrentMap(map(3));
    enter(4);
    EXPECT_EQ(initialised(), (std::vector<int>{2, 3, 4, 5}));
    // The counter is needed because an unload followed by a new load would end in the same
    // initialised state.
    EXPECT_EQ(map(2)->deinits, 0);
    EXPECT_EQ(maps->getLoadRecords().at(2).direction, Map::Left);
}

TEST_F(StreamingTest, QueuedLoadsHoldTheirMapsWhileTheCurrentMapLoadsAtOnce)
{
    grid(3, 3);
    maps->setStreamingDepth(1);
    maps->setNeighbourMask(1);
    // Sends these two steps to the queue. With mask 1 only 4 and 6 are neighbours of 5, hence the
    // two jobs below.
    maps->setStreamingFlags(MapJob::Init | MapJob::Deinit);
    enter(5);
    EXPECT_EQ(initialised(), (std::vector<int>{5}));
    EXPECT_FALSE(map(5)->isHeldByWorker());
    EXPECT_TRUE(map(4)->isHeldByWorker());
    EXPECT_TRUE(map(6)->isHeldByWorker());
    EXPECT_EQ(recorded(), (std::vector<int>{5})) << "queued loads make no record";
    MapBackgroundQueue* queue = MapBackgroundQueue::getInstance();
    EXPECT_EQ(queue->getJobCount(), 2);

    // The map queued for loading becomes current: its job is dropped and it loads at once.
    enter(6);
    EXPECT_EQ(initialised(), (std::vector<int>{5, 6}));
    EXPECT_FALSE(map(6)->isHeldByWorker());
    EXPECT_EQ(maps->getLoadRecords().at(6).direction, -1);

    // Besides emptying the queue and releasing the held maps, this deinitialises 5 and 6, which
    // were loaded at once, and drops their records.
    maps->waitForStreaming();
    EXPECT_TRUE(initialised().empty());
    EXPECT_TRUE(recorded().empty());
    EXPECT_EQ(queue->getJobCount(), 0);
    for (int id = 1; id <= 9; ++id)
        EXPECT_FALSE(map(id)->isHeldByWorker()) << id;
}

TEST_F(StreamingTest, AFocusLoadsTheNearestMapsFirst)
{
    grid(3, 3);
    maps->setStreamingDepth(1);
    maps->setNeighbourMask(7);
    maps->setStreamingFlags(MapJob::Init);
    ombel::Entity focus;
    // From centre to centre the distances are 0 for map 3, 100 for 2 and 6, 200 for 1 and 9, about
    // 224 for 4 and 8, and about 283 for 7.
    focus.setPosition(kinra::Vector2<float>(250.f, 50.f), 0); // the centre of map 3
    maps->setStreamingFocus(&focus);
    enter(5);

    std::vector<int> order;
    for (;;)
    {
        // Declared inside the loop so that the key of the job before cannot be read again; a key
        // below 1 means that no job was left.
        MapJob job;
        MapBackgroundQueue::getInstance()->popJob(job);
        if (job.key < 1)
            break;
        order.push_back(job.mapId);
    }
    EXPECT_EQ(order, (std::vector<int>{3, 2, 6, 1, 9, 4, 8, 7})) << "equal distances in ascending id";
    // With a focus the queued maps have records too, unlike in the test above, and direction is -1
    // even for neighbours.
    EXPECT_EQ(recorded(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(maps->getLoadRecords().at(3).direction, -1);
    EXPECT_EQ(maps->getLoadRecords().at(3).requester, "m5");
    // The jobs were only taken from the queue, not carried out.
    EXPECT_EQ(initialised(), (std::vector<int>{5}));
}

TEST_F(StreamingTest, EveryStepOnAHeldMapDropsItsWaitingJobFirst)
{
    struct Case
    {
        const char* what;
        std::function<void(MapManager*, Map*)> act;
        bool initialisedAfter;
    };
    const Case cases[] = {
        {"a sprite moved onto it",
         [](MapManager* m, Map* held)
         {
             auto* sprite = new ombel::Sprite();
             // The sprite needs a layer to leave, so it starts on layer 0 of the current map, made
             // here if absent.
             m->getCurrentMap()->getLayer(0, true)->addSprite(sprite, true);
             m->moveEntityToMap(held, sprite, 0, false, nullptr);
         },
         false},
        {"preloaded", [](MapManager* m, Map* held) { m->preloadMap(held->getId(), false, false, true); }, true},
        {"reloaded", [](MapManager* m, Map* held) { m->reloadMap("missing.map", held->getId()); }, false},
    };
    for (const Case& c : cases)
    {
        grid(1, 3);
        maps->setStreamingDepth(1);
        maps->setNeighbourMask(1);
        maps->setStreamingFlags(MapJob::Init);
        enter(2);
        Map* held = map(3);
        ASSERT_TRUE(held->isHeldByWorker()) << c.what;
        c.act(maps, held);
        EXPECT_FALSE(held->isHeldByWorker()) << c.what;
        EXPECT_EQ(held->isInitialised(), c.initialisedAfter) << c.what;
        EXPECT_EQ(MapBackgroundQueue::getInstance()->getJobCount(), 1) << c.what << ": the job of map 1 waits on";
        // Clears the row so that the next case can register ids 1 to 3 again and count its jobs
        // from zero.
        maps->unloadAll();
    }
}

/// Runs in a scratch working directory, where the report goes.
class LeakReportTest : public StreamingTest
{
protected:
    void SetUp() override
    {
        previous = std::filesystem::current_path();
        std::filesystem::current_path(scratch.path(""));
    }
    void TearDown() override
    {
        // The manager must go while the scratch directory is still current, because its
        // destruction writes the report there. The old directory comes back before the scratch
        // member is destroyed.
        StreamingTest::TearDown();
        std::filesystem::current_path(previous);
    }
    // Gives an empty string when no report exists.
    static std::string report()
    {
        std::ifstream file("MapStreamingLeak");
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    testsupport::ScratchDirectory scratch;
    std::filesystem::path previous;
};

TEST_F(LeakReportTest, RecordsLeftAtDestructionAreReported)
{
    grid(1, 2);
    map(2)->setName("cave");
    maps->preloadMap(2, false, false, true);
    ASSERT_EQ(recorded(), (std::vector<int>{2}));
    // Read now, as the records go with the manager.
    const int line = maps->getLoadRecords().at(2).line;
    MapManager::destroyInstance();
    EXPECT_EQ(report(), "default > cave ( -1 ) , in Core/MapManager at " + std::to_string(line) + "\n");
}

TEST_F(LeakReportTest, WithoutRecordsAnOldReportIsLeftAlone)
{
    scratch.write("MapStreamingLeak", "old\n");
    grid(1, 3);
    // The second argument takes the neighbours along, so 1 and 3 load with 2.
    maps->preloadMap(2, true, false, true);
    EXPECT_EQ(initialised(), (std::vector<int>{1, 2, 3}));
    maps->unloadAll(); // deleted maps take their records along
    MapManager::destroyInstance();
    EXPECT_EQ(report(), "old\n");
}

TEST_F(StreamingTest, ReloadingAnInitialisedMapInitialisesItAgain)
{
    testsupport::registerMapClasses();
    testsupport::ScratchDirectory scratch;
    grid(1, 2);
    ASSERT_TRUE(map(1)->saveToFile(scratch.path(""), "one.map"));
    map(1)->init();
    EXPECT_EQ(maps->reloadMap(scratch.path("one.map"), 1), map(1));
    EXPECT_TRUE(map(1)->isInitialised());
    EXPECT_EQ(map(1)->getName(), "m1");
    // Both maps read the same file; whether a map was initialised before the reload decides
    // whether it is afterwards.
    EXPECT_EQ(maps->reloadMap(scratch.path("one.map"), 2), map(2));
    EXPECT_FALSE(map(2)->isInitialised());
    EXPECT_EQ(maps->reloadMap(scratch.path("one.map"), 7), nullptr);
}

} // namespace
