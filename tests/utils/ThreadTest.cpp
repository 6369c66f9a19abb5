/*
 * Tests how tools::Thread runs a handler's member function on its own thread, and its rules for
 * start, join and destruction. A test hands the Thread a heap-allocated handler, which the Thread
 * then owns and deletes, starts it with an argument and looks at the results once the thread has
 * ended. While it runs, test and thread talk only through the two atomics of Target. Setting hold
 * keeps the thread inside run, so a test can act while it is certainly active.
 */
#include "utils/Thread.h"
#include "utils/Handler.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{

template <typename Condition>
void waitUntil(Condition condition)
{
    // There is no time limit: a condition that never comes true hangs the test instead of failing
    // it.
    while (!condition())
        std::this_thread::yield();
}

// Records each call; optionally holds the thread until released.
struct Target
{
    int calls = 0;
    void* received = nullptr;
    bool finished = false; // written by the thread, read after it ended
    bool hold = false;
    std::atomic<bool> begun{false};
    std::atomic<bool> released{false};

    void run(void* argument)
    {
        ++calls;
        received = argument;
        // Set after calls and received, so whoever sees begun may read both.
        begun = true;
        if (hold)
            waitUntil([this] { return released.load(); });
        finished = true;
    }
};

struct CountingHandler : tools::BaseHandler
{
    // The counters belong to the test because they are read after the handler has been deleted.
    explicit CountingHandler(int* deleted, int* called) : deleted(deleted), called(called) {}
    ~CountingHandler() override { ++*deleted; }
    void call(void*) override { ++*called; }
    int* deleted;
    int* called;
};

TEST(Thread, RunsTheHandlersMemberFunctionWithTheArgument)
{
    Target target;
    int payload = 7;
    tools::Thread thread;
    thread.setHandler(new tools::Handler<Target>(&target, &Target::run));
    ASSERT_TRUE(thread.start(&payload));
    thread.join();
    EXPECT_EQ(target.calls, 1);
    EXPECT_EQ(target.received, &payload);
    EXPECT_TRUE(target.finished);
}

TEST(Thread, JoinReturnsAtOnceWhenNothingRunsAndMayBeRepeated)
{
    tools::Thread idle;
    idle.join();
    idle.join();

    Target target;
    tools::Thread thread;
    thread.setHandler(new tools::Handler<Target>(&target, &Target::run));
    thread.join();
    ASSERT_TRUE(thread.start(nullptr));
    thread.join();
    thread.join();
    EXPECT_EQ(target.calls, 1);
}

TEST(Thread, StartIsRefusedWithoutHandlerOrWhileStarted)
{
    tools::Thread bare;
    EXPECT_FALSE(bare.start(nullptr));

    Target target;
    target.hold = true;
    tools::Thread thread;
    thread.setHandler(new tools::Handler<Target>(&target, &Target::run));
    ASSERT_TRUE(thread.start(nullptr));
    // Once begun is set the thread is inside run and held there, so the second start certainly
    // meets a running thread.
    waitUntil([&] { return target.begun.load(); });
    int other = 0;
    EXPECT_FALSE(thread.start(&other));
    target.released = true;
    thread.join();
    EXPECT_EQ(target.calls, 1);
    // The refused start did not replace the argument of the running call: it is still null and not
    // &other.
    EXPECT_EQ(target.received, nullptr);

    // After the join the same object can run again.
    ASSERT_TRUE(thread.start(&other));
    // released is still true from the first run, so the second one passes the hold without
    // waiting.
    thread.join();
    EXPECT_EQ(target.calls, 2);
    EXPECT_EQ(target.received, &other);
}

TEST(Thread, DestructorWaitsForAStartedThread)
{
    Target target;
    target.hold = true;
    auto* thread = new tools::Thread();
    thread->setHandler(new tools::Handler<Target>(&target, &Target::run));
    ASSERT_TRUE(thread->start(nullptr));
    waitUntil([&] { return target.begun.load(); });
    // The release must come before the delete, which waits for the thread; in the other order the
    // test would block forever.
    target.released = true;
    delete thread;
    EXPECT_TRUE(target.finished);
}

TEST(Thread, RunningFlagIsAsTheHandlerLeftIt)
{
    struct Body
    {
        bool setAtStart;
        bool clearAtEnd;
        void run(void* argument)
        {
            auto* thread = static_cast<tools::Thread*>(argument);
            if (setAtStart)
                thread->setRunning(true);
            if (clearAtEnd)
                thread->setRunning(false);
        }
    };
    struct Case
    {
        bool setAtStart, clearAtEnd, expected;
    };
    // The second case shows that the flag stays true after the thread has ended if the handler
    // does not clear it: neither start nor join changes it.
    const Case cases[] = {{false, false, false}, {true, false, true}, {true, true, false}};
    for (const Case& c : cases)
    {
        Body body{c.setAtStart, c.clearAtEnd};
        tools::Thread thread;
        EXPECT_FALSE(thread.isRunning());
        thread.setHandler(new tools::Handler<Body>(&body, &Body::run));
        // The thread object is passed as its own argument so that the handler can reach its flag.
        ASSERT_TRUE(thread.start(&thread));
        thread.join();
        EXPECT_EQ(thread.isRunning(), c.expected) << c.setAtStart << c.clearAtEnd;
    }
}

TEST(Thread, ReplacedHandlerIsDeletedAndTheNewOneRuns)
{
    int deleted = 0;
    int firstCalls = 0;
    int secondCalls = 0;
    {
        // The inner scope ends the thread object before the last checks: replacing the handler
        // accounts for the first deletion, the destructor for the second.
        tools::Thread thread;
        thread.setHandler(new CountingHandler(&deleted, &firstCalls));
        thread.setHandler(new CountingHandler(&deleted, &secondCalls));
        EXPECT_EQ(deleted, 1);
        ASSERT_TRUE(thread.start(nullptr));
        thread.join();
    }
    EXPECT_EQ(firstCalls, 0);
    EXPECT_EQ(secondCalls, 1);
    EXPECT_EQ(deleted, 2);
}

} // namespace
