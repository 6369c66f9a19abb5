/*
 * Checks that one thread can hold the mutex several times and that another thread gets in only
 * after the last hold is dropped.
 */
#include "utils/RecursiveMutex.h"
#include "utils/ScopedLock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{

TEST(RecursiveMutex, TheOwnerTakesItAgainAndOthersWaitForTheLastRelease)
{
    tools::RecursiveMutex mutex;
    std::atomic<bool> taken{false};
    {
        tools::ScopedLock outer(&mutex);
        tools::ScopedLock inner(&mutex);
        // This makes three holds; the release leaves two, so the other thread must still fail.
        EXPECT_TRUE(mutex.tryLock());
        mutex.release();

        std::thread other([&] { taken = mutex.tryLock(); });
        other.join();
        EXPECT_FALSE(taken);
    }
    std::thread other(
        [&]
        {
            taken = mutex.tryLock();
            if (taken)
                mutex.unlock();
        });
    other.join();
    EXPECT_TRUE(taken);
}

} // namespace
