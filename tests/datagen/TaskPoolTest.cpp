/*
 * Runs a batch of fifty counting tasks through pools of several sizes, then compares the returned
 * failure indices and each task's run count.
 */
#include "datagen/TaskPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

namespace
{

using datagen::TaskPool;

// Each task runs once whatever the thread count; failures and throws come back by index, ascending.
TEST(TaskPoolTest, RunsEveryTaskOnceAndReportsFailuresInOrder)
{
    // The range takes in zero jobs and 100, more than the 50 tasks.
    for (const int jobs : {0, 1, 3, 8, 100})
    {
        // Atomic, since tasks may run on different threads; sized once here because atomics cannot
        // be moved.
        std::vector<std::atomic<int>> runs(50);
        std::vector<TaskPool::Task> tasks;
        for (std::size_t i = 0; i < runs.size(); ++i)
            tasks.push_back(
                [&runs, i]
                {
                    ++runs[i];
                    if (i == 7)
                        throw std::runtime_error("boom");
                    return i % 10 != 3;
                });
        const std::vector<std::size_t> failed = TaskPool(jobs).run(tasks);
        // 3, 13, 23, 33 and 43 return false, as i % 10 is 3; 7 is there only because it throws.
        EXPECT_EQ(failed, (std::vector<std::size_t>{3, 7, 13, 23, 33, 43})) << jobs;
        for (const std::atomic<int>& count : runs)
            EXPECT_EQ(count.load(), 1) << jobs;
    }
    EXPECT_TRUE(TaskPool(4).run({}).empty());
}

} // namespace
