#include "Core/ThreadPool.h"
#include "Core/PoolElement.h"
#include "utils/Handler.h"
#include "utils/Thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{

using ombel::PoolElement;
using ombel::ThreadPool;

std::atomic<int> g_endedLoops{0};

// A worker as the engine's are: its body runs while its element is in use and keeps the running flag.
class LoopWorker : public PoolElement, public tools::Thread
{
public:
    LoopWorker() { setHandler(new tools::Handler<LoopWorker>(this, &LoopWorker::run)); }

    bool start() { return tools::Thread::start(this); }

    std::atomic<int> passes{0};
    bool ended = false; // written by the thread, read after it was joined

private:
    void run(void*)
    {
        setRunning(true);
        while (isInUse())
        {
            ++passes;
            std::this_thread::yield();
        }
        ended = true;
        ++g_endedLoops;
        setRunning(false);
    }
};

void startAll(ThreadPool<LoopWorker>& pool)
{
    pool.allocate();
    while (LoopWorker* worker = pool.acquire())
        ASSERT_TRUE(worker->start());
    // Each loop has begun before the pool is shut down.
    for (int i = 0; i < pool.getCount(); ++i)
        while (pool.getElement(i)->passes == 0)
            std::this_thread::yield();
}

TEST(ThreadPool, ShutdownEndsEachWorkersLoopAndJoinsItsThread)
{
    ThreadPool<LoopWorker> pool(3);
    startAll(pool);
    EXPECT_TRUE(pool.isFull());

    pool.shutdown();
    EXPECT_FALSE(pool.isFull());
    for (int i = 0; i < 3; ++i)
    {
        LoopWorker* worker = pool.getElement(i);
        EXPECT_TRUE(worker->ended) << i;
        EXPECT_FALSE(worker->isRunning()) << i;
        EXPECT_FALSE(worker->isInUse()) << i;
        EXPECT_EQ(worker->getIndex(), i) << i;
    }

    // The freed elements can be taken and started again, and a second shutdown stops them too.
    startAll(pool);
    pool.shutdown();
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(pool.getElement(i)->isRunning()) << i;
}

TEST(ThreadPool, ShutdownWithoutStartedWorkersReturns)
{
    ThreadPool<LoopWorker> unallocated(2);
    unallocated.shutdown();

    ThreadPool<LoopWorker> idle(2);
    idle.allocate();
    idle.acquire(); // taken but never started
    idle.shutdown();
    EXPECT_FALSE(idle.getElement(0)->isInUse());
}

TEST(ThreadPool, DestroyingThePoolStopsItsRunningWorkers)
{
    g_endedLoops = 0;
    auto* pool = new ThreadPool<LoopWorker>(2);
    startAll(*pool);
    delete pool;
    EXPECT_EQ(g_endedLoops, 2);
}

} // namespace
