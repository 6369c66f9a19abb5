/*
 * Tests the mutex implementation, the Mutex wrapper and the scoped guard, both on one thread and
 * under contention. The contended tests use atomics to steer threads through fixed stages, so each
 * check is made while the lock's holder and waiters are known. Waiter count and event presence are
 * read directly to show which path the implementation took.
 */
#include "utils/Mutex.h"
#include "utils/ScopedLock.h"
#include "utils/StdMutex_impl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

namespace
{

// Spins without a time limit, so a lost wake-up shows as a hanging test and not as a failed
// expectation.
template <typename Condition>
void waitUntil(Condition condition)
{
    while (!condition())
        std::this_thread::yield();
}

TEST(StdMutexImpl, UncontendedLockingNeverMakesAnEvent)
{
    tools::StdMutex_impl mutex;
    for (int i = 0; i < 3; ++i)
    {
        mutex.lock();
        mutex.unlock();
        ASSERT_TRUE(mutex.tryLock());
        mutex.unlock();
    }
    EXPECT_FALSE(mutex.hasEvent());
    EXPECT_EQ(mutex.getWaiterCount(), 0u);
}

TEST(StdMutexImpl, TryLockOnAHeldMutexFailsAndChangesNothing)
{
    tools::StdMutex_impl mutex;
    mutex.lock();
    EXPECT_FALSE(mutex.tryLock());
    EXPECT_FALSE(mutex.tryLock());
    EXPECT_EQ(mutex.getWaiterCount(), 0u);
    EXPECT_FALSE(mutex.hasEvent());
    // One unlock frees it: the failed attempts left no trace.
    mutex.unlock();
    EXPECT_TRUE(mutex.tryLock());
    mutex.unlock();
    EXPECT_TRUE(mutex.tryLock());
    mutex.unlock();
}

// The holder is the test; two threads wait. Each unlock must let exactly one waiter in while the other
// stays registered, and no wake-up may be lost.
TEST(StdMutexImpl, EachUnlockLetsExactlyOneWaiterIn)
{
    tools::StdMutex_impl mutex;
    std::atomic<int> entered{0};
    std::atomic<int> mayLeave{0};
    int inside = 0; // guarded by mutex
    int mostInside = 0;

    // Taken before the threads start, so both have to queue.
    mutex.lock();
    auto waiter = [&]
    {
        mutex.lock();
        ++inside;
        mostInside = std::max(mostInside, inside);
        // The first thread in gets 1 and the second gets 2. Each stays inside until mayLeave
        // reaches its number, so setting 1 lets out only the first.
        const int order = ++entered;
        waitUntil([&] { return mayLeave.load() >= order; });
        --inside;
        mutex.unlock();
    };
    std::thread first(waiter);
    std::thread second(waiter);

    // Unlocking before both are registered would let a late thread take the free mutex without
    // waiting.
    waitUntil([&] { return mutex.getWaiterCount() == 2; });
    EXPECT_EQ(entered.load(), 0);

    mutex.unlock();
    waitUntil([&] { return entered.load() == 1; });
    EXPECT_EQ(mutex.getWaiterCount(), 1u);
    // The first entrant is still held inside by mayLeave, so the mutex must be taken; the failed
    // attempt must not disturb the other waiter's registration.
    EXPECT_FALSE(mutex.tryLock());
    EXPECT_EQ(mutex.getWaiterCount(), 1u);
    EXPECT_TRUE(mutex.hasEvent());

    mayLeave = 1;
    waitUntil([&] { return entered.load() == 2; });
    EXPECT_EQ(mutex.getWaiterCount(), 0u);
    EXPECT_FALSE(mutex.tryLock());

    mayLeave = 2;
    first.join();
    second.join();
    EXPECT_EQ(mostInside, 1);
    EXPECT_TRUE(mutex.tryLock());
    mutex.unlock();
}

TEST(Mutex, KeepsOutOtherThreadsUntilUnlockedOrReleased)
{
    struct Case
    {
        const char* name;
        // A member pointer lets the same body run once with unlock and once with release.
        void (tools::Mutex::*leave)();
    };
    const Case cases[] = {{"unlock", &tools::Mutex::unlock}, {"release", &tools::Mutex::release}};
    for (const Case& c : cases)
    {
        tools::Mutex mutex;
        long counter = 0; // deliberately not atomic
        const int threadCount = 8;
        const int increments = 20000;
        std::vector<std::thread> threads;
        for (int t = 0; t < threadCount; ++t)
            threads.emplace_back(
                [&]
                {
                    for (int i = 0; i < increments; ++i)
                    {
                        mutex.lock();
                        ++counter;
                        (mutex.*c.leave)();
                    }
                });
        for (std::thread& thread : threads)
            thread.join();
        // A lost update would leave the total below 8 * 20000 = 160000.
        EXPECT_EQ(counter, long(threadCount) * increments) << c.name;
        EXPECT_TRUE(mutex.tryLock()) << c.name;
        // The same thread already holds it, and this mutex does not let its owner in twice.
        EXPECT_FALSE(mutex.tryLock()) << c.name;
        (mutex.*c.leave)();
        EXPECT_TRUE(mutex.tryLock()) << c.name;
        mutex.unlock();
    }
}

TEST(ScopedLock, HoldsTheMutexForItsScopeAndUnlocksWhenAnExceptionPasses)
{
    tools::Mutex mutex;
    {
        tools::ScopedLock guard(&mutex);
        EXPECT_FALSE(mutex.tryLock());
    }
    EXPECT_TRUE(mutex.tryLock());
    mutex.unlock();

    // Unwinding destroys the guard before the exception reaches the macro, so the mutex must be
    // free afterwards.
    EXPECT_THROW(
        {
            tools::ScopedLock guard(&mutex);
            throw std::runtime_error("inside the locked section");
        },
        std::runtime_error);
    EXPECT_TRUE(mutex.tryLock());
    mutex.unlock();
}

} // namespace
