/*
 * Checks the queue that carries map jobs out to workers and their results back. No worker is
 * started; the tests play that part with popJob() and pushResult(). Cancels and results take
 * effect at update(), so a test that uses them calls it before looking at the outcome. Much of the
 * checking is about who deletes a map, which CountedMap reports through a counter. The queue is a
 * singleton, so the fixture destroys it after each test and no jobs or hooks carry over.
 */
#include "Core/MapBackgroundQueue.h"
#include "Core/Map.h"

#include <functional>
#include <vector>

#include <gtest/gtest.h>

namespace
{

using ombel::MapBackgroundQueue;

TEST(MapBackgroundQueueTest, PoppingAnEmptyQueueLeavesTheJobUnchanged)
{
    MapBackgroundQueue* queue = MapBackgroundQueue::getInstance();
    EXPECT_EQ(MapBackgroundQueue::getInstance(), queue);

    ombel::MapJob job;
    // Recognisable values, so that a write by popJob() would show. drainKeys() depends on the job
    // staying unchanged.
    job.key = -1;
    job.mapId = 7;
    job.path = "maps/cave";
    queue->popJob(job);
    EXPECT_EQ(job.key, -1);
    EXPECT_EQ(job.mapId, 7);
    EXPECT_EQ(job.path, "maps/cave");

    MapBackgroundQueue::destroyInstance();
    // getExistingInstance() gives null where getInstance() would make a new queue. The
    // destroyInstance() after it runs with no queue left.
    EXPECT_EQ(MapBackgroundQueue::getExistingInstance(), nullptr);
    MapBackgroundQueue::destroyInstance();
}

} // namespace

namespace
{

using ombel::Map;
using ombel::MapJob;
using ombel::MapJobResult;

/// Counts the deletions of the maps it makes.
class CountedMap : public Map
{
public:
    explicit CountedMap(int id, int* deleted) : Map(id), m_deleted(deleted) {}
    // The base destructor is virtual, so a deletion through a Map pointer, as the queue does it,
    // is counted too.
    ~CountedMap() override { ++*m_deleted; }

private:
    int* m_deleted;
};

MapJob makeJob(int key, int flags, Map* map = nullptr)
{
    MapJob job;
    job.key = key;
    job.flags = flags;
    job.mapId = key;
    job.map = map;
    return job;
}

std::vector<int> drainKeys(MapBackgroundQueue* queue)
{
    std::vector<int> keys;
    for (;;)
    {
        // Each round needs a new job. An empty queue leaves the argument unchanged, so a reused
        // job would keep its last key and the loop would not end. For the same reason a default
        // job must have a key below 1.
        MapJob out;
        queue->popJob(out);
        if (out.key < 1)
            return keys;
        keys.push_back(out.key);
    }
}

/// A fresh queue per case, no worker started.
class MapQueueSemantics : public ::testing::Test
{
protected:
    void SetUp() override { queue = MapBackgroundQueue::getInstance(); }
    void TearDown() override { MapBackgroundQueue::destroyInstance(); }

    MapBackgroundQueue* queue = nullptr;
    int deleted = 0;
};

TEST_F(MapQueueSemantics, PostsRefuseOnlyDuplicatesOfKeyAndFlags)
{
    struct Case
    {
        int key;
        int flags;
        int expected;
    };
    // post() returns the job's key, or -1 if a job with the same key and flags still waits. Three
    // of these go in and drain in posting order: 9, 9, 10.
    const Case cases[] = {
        {9, MapJob::Init, 9},   // first post
        {9, MapJob::Init, -1},  // same key and flags while it waits
        {9, MapJob::Deinit, 9}, // other flags
        {10, MapJob::Init, 10}, // other key
    };
    for (const Case& c : cases)
        EXPECT_EQ(queue->post(makeJob(c.key, c.flags)), c.expected) << c.key << "/" << c.flags;
    EXPECT_EQ(drainKeys(queue), (std::vector<int>{9, 9, 10}));
    EXPECT_FALSE(queue->hasPendingWork());
    EXPECT_EQ(queue->post(makeJob(9, MapJob::Init)), 9) << "the first job was taken";
}

TEST_F(MapQueueSemantics, CancelsSettleAtTheNextUpdate)
{
    struct Case
    {
        const char* what;
        std::function<void(MapBackgroundQueue*, Map*)> act;
        std::vector<int> left;
        int deletedMaps;
    };
    // The reviving post uses Deinit because job 2 with Init still waits and the same flags would
    // be refused. It also withdraws the cancel, so the old and the new job both remain: 1, 2, 3,
    // 2.
    const Case cases[] = {
        {"cancelQueued keeps every map", [](MapBackgroundQueue* q, Map*) { q->cancelQueued(); }, {}, 0},
        {"cancel with deletion drops the job and its map; the others keep their order",
         [](MapBackgroundQueue* q, Map*) { q->cancel(2, true); },
         {1, 3},
         1},
        {"cancel without deletion", [](MapBackgroundQueue* q, Map*) { q->cancel(2, false); }, {1, 3}, 0},
        {"a post again revives the job",
         [](MapBackgroundQueue* q, Map* m)
         {
             q->cancel(2, true);
             EXPECT_EQ(q->post(makeJob(2, MapJob::Deinit, m)), 2);
         },
         {1, 2, 3, 2},
         0},
        {"uncancel",
         [](MapBackgroundQueue* q, Map*)
         {
             q->cancel(2, true);
             EXPECT_TRUE(q->uncancel(2));
         },
         {1, 2, 3},
         0},
    };
    for (const Case& c : cases)
    {
        deleted = 0;
        Map* second = new CountedMap(2, &deleted);
        queue->post(makeJob(1, MapJob::Init));
        queue->post(makeJob(2, MapJob::Init, second));
        queue->post(makeJob(3, MapJob::Init));
        c.act(queue, second);
        // Until this call a cancel can still be taken back; here the cancelled jobs are dropped
        // and the table is emptied.
        queue->update();
        EXPECT_TRUE(queue->getCancelTable().empty()) << c.what;
        EXPECT_EQ(drainKeys(queue), c.left) << c.what;
        EXPECT_EQ(deleted, c.deletedMaps) << c.what;
        // Only the cancel with deletion hands the map to the queue for deletion. In the other
        // cases it still belongs to the test.
        if (deleted == 0)
            delete second;
    }
    EXPECT_FALSE(queue->uncancel(2));
}

TEST_F(MapQueueSemantics, ResultsOfCancelledJobsAndTheResultHook)
{
    Map* taken = new CountedMap(5, &deleted);
    queue->post(makeJob(5, MapJob::Deinit, taken));
    MapJob running;
    queue->popJob(running); // the worker took it
    // The job has left the queue, so there is nothing waiting to drop. The cancel applies to the
    // result instead, and the update that handles the result deletes the map.
    queue->cancel(5, true);
    queue->pushResult({5, 5, taken, MapJob::Deinit});
    queue->update();
    EXPECT_EQ(deleted, 1) << "the cancelled job's map goes with its result";
    EXPECT_TRUE(queue->getCancelTable().empty());

    // Without a hook a map the job made is not leaked; with one the hook gets it.
    queue->pushResult({6, 6, new CountedMap(6, &deleted), MapJob::Make | MapJob::Init});
    queue->update();
    EXPECT_EQ(deleted, 2);
    std::vector<MapJobResult> handed;
    queue->setResultHook([&handed](const MapJobResult& result) { handed.push_back(result); });
    Map* made = new CountedMap(7, &deleted);
    queue->pushResult({7, 7, made, MapJob::Make});
    queue->pushResult({-1, 8, nullptr, 0});
    // Each update handles one result, so two are needed. The second meets the key -1 and does not
    // call the hook.
    queue->update();
    queue->update();
    ASSERT_EQ(handed.size(), 1u) << "one result per update, none for a key below 1";
    EXPECT_EQ(handed[0].map, made);
    EXPECT_EQ(deleted, 2);
    delete made;

    // An update with no result waiting only purges.
    queue->post(makeJob(9, MapJob::Init));
    queue->cancel(9, false);
    queue->update();
    EXPECT_FALSE(queue->hasPendingWork());
}

TEST_F(MapQueueSemantics, JobKeysArePositiveAndKeptPerMap)
{
    const Map a(1);
    const Map b(2);
    const int first = queue->keyFor(&a);
    EXPECT_GT(first, 0);
    EXPECT_EQ(queue->keyFor(&a), first);
    EXPECT_NE(queue->keyFor(&b), first);
    EXPECT_GT(queue->keyFor(&b), 0);
    queue->forgetKey(&a);
    EXPECT_NE(queue->keyFor(&a), first);
}

TEST_F(MapQueueSemantics, AMapIsHeldFromItsPostUntilItsLastJobEnds)
{
    struct Case
    {
        const char* what;
        std::function<void(MapBackgroundQueue*, Map*)> act;
        bool heldAfter;
        std::vector<int> left;
    };
    const auto taken = [](MapBackgroundQueue* q)
    {
        MapJob out;
        q->popJob(out);
        return out;
    };
    const auto finish = [](MapBackgroundQueue* q, const MapJob& job, Map* m) {
        q->pushResult({job.key, job.mapId, m, job.flags});
    };
    // Two jobs for the map are posted before each act, and the hold ends only when both have. With
    // two results that takes two updates, while settle() ends it without one.
    const Case cases[] = {
        {"waiting", [](MapBackgroundQueue*, Map*) {}, true, {4, 4}},
        {"one of two jobs handed out",
         [&](MapBackgroundQueue* q, Map* m)
         {
             finish(q, taken(q), m);
             q->update();
         },
         true,
         {4}},
        {"both handed out",
         [&](MapBackgroundQueue* q, Map* m)
         {
             finish(q, taken(q), m);
             finish(q, taken(q), m);
             q->update();
             q->update();
         },
         false,
         {}},
        {"dropped by a cancel",
         [](MapBackgroundQueue* q, Map*)
         {
             q->cancelQueued();
             q->update();
         },
         false,
         {}},
        {"settled while waiting", [](MapBackgroundQueue* q, Map* m) { q->settle(m); }, false, {}},
        {"settled with one job carried out and its result waiting",
         [&](MapBackgroundQueue* q, Map* m)
         {
             finish(q, taken(q), m);
             q->settle(m);
         },
         false,
         {}},
        {"settled after a job taken by other means",
         [&](MapBackgroundQueue* q, Map* m)
         {
             taken(q);
             q->settle(m);
         },
         false,
         {}},
    };
    for (const Case& c : cases)
    {
        Map held(4);
        Map other(5);
        // The flags differ because a second post with the same key and flags would be refused,
        // leaving only one job.
        queue->post(makeJob(4, MapJob::Init, &held));
        queue->post(makeJob(4, MapJob::Deinit, &held));
        EXPECT_TRUE(held.isHeldByWorker()) << c.what;
        c.act(queue, &held);
        EXPECT_EQ(held.isHeldByWorker(), c.heldAfter) << c.what;
        EXPECT_FALSE(other.isHeldByWorker()) << c.what;
        EXPECT_EQ(drainKeys(queue), c.left) << c.what;
        // The map lives on the stack, so its hold must end within this round. drainKeys() pushes
        // no results and so does not report the jobs as finished.
        queue->settle(&held);
        EXPECT_FALSE(held.isHeldByWorker()) << c.what;
    }
    Map loose(3);
    queue->post(makeJob(-3, MapJob::Init, &loose));
    EXPECT_FALSE(loose.isHeldByWorker()) << "a job without a real key holds nothing";
    // The drain stops at a key below 1, so a waiting job with key -3 is taken off and ends it at
    // once.
    drainKeys(queue);

    // A cancel that deletes the map drops all its jobs and forgets it.
    Map* doomed = new CountedMap(7, &deleted);
    queue->post(makeJob(7, MapJob::Init, doomed));
    queue->post(makeJob(7, MapJob::Deinit, doomed));
    queue->cancel(7, true);
    queue->update();
    EXPECT_EQ(deleted, 1) << "once for its two jobs";
    EXPECT_FALSE(queue->hasPendingWork());
}

TEST_F(MapQueueSemantics, WorkersAreMadeStartedAndStopped)
{
    EXPECT_FALSE(queue->isAnyWorkerBusy());
    // Making the workers does not give them work, so none counts as busy afterwards.
    queue->makeWorkers();
    EXPECT_FALSE(queue->isAnyWorkerBusy());
    queue->stopWorkers();
}

} // namespace
