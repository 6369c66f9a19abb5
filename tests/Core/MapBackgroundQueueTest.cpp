#include "Core/MapBackgroundQueue.h"

#include <gtest/gtest.h>

namespace
{

using ombel::MapBackgroundQueue;

TEST(MapBackgroundQueueTest, PoppingAnEmptyQueueLeavesTheJobUnchanged)
{
    MapBackgroundQueue* queue = MapBackgroundQueue::getInstance();
    EXPECT_EQ(MapBackgroundQueue::getInstance(), queue);

    ombel::MapJob job;
    job.key = -1;
    job.mapId = 7;
    job.path = "maps/cave";
    queue->popJob(job);
    EXPECT_EQ(job.key, -1);
    EXPECT_EQ(job.mapId, 7);
    EXPECT_EQ(job.path, "maps/cave");

    MapBackgroundQueue::destroyInstance();
    EXPECT_EQ(MapBackgroundQueue::getExistingInstance(), nullptr);
    MapBackgroundQueue::destroyInstance();
}

} // namespace
