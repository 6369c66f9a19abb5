#include "utils/SharedCounted.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace
{

struct Tracked
{
    explicit Tracked(std::atomic<int>& deletions) : deletions(deletions) {}
    virtual ~Tracked() { ++deletions; }
    std::atomic<int>& deletions;
};

struct DerivedTracked : Tracked
{
    using Tracked::Tracked;
};

TEST(SharedCounted, LastCopyDeletesTheObjectOnce)
{
    std::atomic<int> deletions{0};
    {
        tools::SharedCounted<Tracked> first(new DerivedTracked(deletions));
        tools::SharedCounted<Tracked> second(first);
        tools::SharedCounted<Tracked> third;
        third = second;
        EXPECT_EQ(first.useCount(), 3);
        first.reset();
        second.reset();
        EXPECT_EQ(deletions, 0);
        EXPECT_EQ(third.useCount(), 1);
    }
    EXPECT_EQ(deletions, 1);
}

TEST(SharedCounted, AssigningTheSameBlockChangesNoCount)
{
    std::atomic<int> deletions{0};
    tools::SharedCounted<Tracked> handle(new Tracked(deletions));
    tools::SharedCounted<Tracked> other(handle);
    const tools::SharedCounted<Tracked>& self = handle;
    handle = self;
    handle = other;
    EXPECT_EQ(handle.useCount(), 2);
    EXPECT_EQ(deletions, 0);
}

TEST(SharedCounted, AssignmentReleasesTheOldObject)
{
    std::atomic<int> deletions{0};
    tools::SharedCounted<Tracked> handle(new Tracked(deletions));
    tools::SharedCounted<DerivedTracked> derived(new DerivedTracked(deletions));
    handle = derived;
    EXPECT_EQ(deletions, 1);
    EXPECT_EQ(handle.get(), derived.get());
    EXPECT_EQ(derived.useCount(), 2);
}

TEST(SharedCounted, NullObjectHasABlockButNoObject)
{
    tools::SharedCounted<Tracked> handle(nullptr);
    EXPECT_FALSE(handle);
    EXPECT_EQ(handle.useCount(), 1);
    tools::SharedCounted<Tracked> empty;
    EXPECT_EQ(empty.useCount(), 0);
}

TEST(SharedCounted, CopiesAndDropsOnManyThreadsDeleteExactlyOnce)
{
    std::atomic<int> deletions{0};
    tools::SharedCounted<Tracked> original(new Tracked(deletions));
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
    {
        // Each thread gets its own handle to copy from: one handle object is not shared between threads.
        threads.emplace_back(
            [source = original, &go]()
            {
                while (!go)
                    std::this_thread::yield();
                for (int i = 0; i < 20000; ++i)
                {
                    tools::SharedCounted<Tracked> copy(source);
                    tools::SharedCounted<Tracked> other;
                    other = copy;
                }
            });
    }
    original.reset();
    go = true;
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(deletions, 1);
}

} // namespace
