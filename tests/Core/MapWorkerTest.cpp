/*
 * Checks that MapWorker::perform carries out the steps a job's flags ask for, reporting them in
 * doneFlags, and that MapBackgroundQueue passes jobs and results on. The tests call worker and
 * queue directly and start no thread. The first test hands the map made by one job to the next,
 * which deletes it, so those two calls must keep their order.
 */
#include "Core/MapWorker.h"
#include "Core/Map.h"
#include "Core/MapBackgroundQueue.h"
#include "support/ResourceTestSupport.h"

#include <gtest/gtest.h>

namespace
{

using ombel::MapJob;

MapJob job(int flags, int mapId, ombel::Map* map = nullptr, const std::string& path = std::string())
{
    MapJob made;
    made.flags = flags;
    // A fixed key lets a test see that the result carries it back.
    made.key = 3;
    made.mapId = mapId;
    made.map = map;
    made.path = path;
    return made;
}

TEST(MapWorker, CarriesOutTheStepsOfItsJobFlags)
{
    ombel::MapWorker worker;

    const ombel::MapJobResult made = worker.perform(job(MapJob::Make | MapJob::Init, 12));
    ASSERT_NE(made.map, nullptr);
    EXPECT_EQ(made.key, 3);
    EXPECT_EQ(made.mapId, 12);
    EXPECT_EQ(made.map->getId(), 12);
    EXPECT_TRUE(made.map->isInitialised());
    // Make and Init together give 5.
    EXPECT_EQ(made.doneFlags, 5);

    const ombel::MapJobResult deleted = worker.perform(job(MapJob::Deinit | MapJob::Delete, 12, made.map));
    EXPECT_EQ(deleted.map, nullptr);
    EXPECT_EQ(deleted.doneFlags, MapJob::Deinit | MapJob::Delete);

    struct Case
    {
        const char* what;
        MapJob job;
    };
    testsupport::ScratchDirectory scratch;
    const std::string notAMap = scratch.write("notamap.txt", "nothing here\n");
    const Case nothing[] = {
        {"delete without a map", job(MapJob::Delete, 4)},
        {"init and deinit without a map", job(MapJob::Init | MapJob::Deinit, 4)},
        {"read of a file holding no map", job(MapJob::Read | MapJob::Init, 4, nullptr, notAMap)},
        {"read of a missing file", job(MapJob::Read, 4, nullptr, scratch.path("missing"))},
        {"make and read of no map", job(MapJob::Make | MapJob::Read | MapJob::Init, 4, nullptr, notAMap)},
    };
    for (const Case& c : nothing)
    {
        const ombel::MapJobResult result = worker.perform(c.job);
        EXPECT_EQ(result.map, nullptr) << c.what;
        // Make is masked out because the last case does make a map before its read fails.
        EXPECT_EQ(result.doneFlags & ~MapJob::Make, 0) << c.what;
    }
}

TEST(MapBackgroundQueue, JobsAndResultsLeaveInTheirOrder)
{
    ombel::MapBackgroundQueue* queue = ombel::MapBackgroundQueue::getInstance();
    MapJob first = job(MapJob::Make, 1);
    first.key = 1;
    MapJob second = job(MapJob::Make, 2);
    second.key = 2;
    EXPECT_EQ(queue->post(first), 1);
    EXPECT_EQ(queue->post(second), 2);
    MapJob taken;
    queue->popJob(taken);
    EXPECT_EQ(taken.mapId, 1);

    ombel::MapJobResult result;
    // Results have a line of their own: the job still waiting is not mistaken for one.
    EXPECT_FALSE(queue->popResult(result));
    result.key = 8;
    queue->pushResult(result);
    ombel::MapJobResult out;
    ASSERT_TRUE(queue->popResult(out));
    EXPECT_EQ(out.key, 8);
    // Drops the second job, still waiting, along with the queue.
    ombel::MapBackgroundQueue::destroyInstance();
}

} // namespace
