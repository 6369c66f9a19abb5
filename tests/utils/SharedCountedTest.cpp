/*
 * Checks shared ownership by counting destructor calls: each object must be deleted once, when its
 * last handle goes. The first tests cover copying, assignment and null on plain objects, where the
 * handles share a separate counter block. The later ones use objects derived from SharedFromThis,
 * for which a handle made from a raw pointer finds the existing block. Two tests repeat the work
 * on several threads to show that the counts are atomic.
 */
#include "utils/SharedCounted.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace
{

// Counts deletions in a variable owned by the test, which must outlive the object. The virtual
// destructor makes deletion through a Tracked pointer correct for DerivedTracked too.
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
        // The third handle starts empty and joins by assignment, which brings the count to 3.
        // After two resets it alone keeps the object alive.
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
    // The reference names the handle itself, so this is self-assignment; the next line assigns a
    // different handle with the same block. Neither may delete the object or change the count of
    // 2.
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
    // Assigning from a handle of the derived type shares its block and deletes the object held
    // before, so one deletion is counted while the new object has two owners.
    handle = derived;
    EXPECT_EQ(deletions, 1);
    EXPECT_EQ(handle.get(), derived.get());
    EXPECT_EQ(derived.useCount(), 2);
}

TEST(SharedCounted, NullObjectHasABlockButNoObject)
{
    // A handle built from a null pointer tests false but still counts 1, unlike a default-made
    // handle, which counts 0.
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
                    // Each round adds two owners and drops them again, so the eight threads change
                    // the count together over 160000 rounds.
                    tools::SharedCounted<Tracked> copy(source);
                    tools::SharedCounted<Tracked> other;
                    other = copy;
                }
            });
    }
    // The test drops its own handle before opening the gate, so the threads' copies alone keep the
    // object alive and the final release is left to them.
    original.reset();
    go = true;
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(deletions, 1);
}

} // namespace

namespace
{

struct SelfCounted : tools::SharedFromThis
{
    explicit SelfCounted(std::atomic<int>& deletions) : deletions(deletions) {}
    virtual ~SelfCounted() { ++deletions; }
    std::atomic<int>& deletions;
};

TEST(SharedCounted, HandlesMadeFromOneSelfCountedObjectShareOneBlock)
{
    std::atomic<int> deletions{0};
    SelfCounted* object = new SelfCounted(deletions);
    {
        tools::SharedCounted<SelfCounted> first(object);
        {
            // A second handle from the raw pointer joins the first block instead of owning the object twice.
            tools::SharedCounted<SelfCounted> second(object);
            EXPECT_EQ(first.useCount(), 2);
            EXPECT_EQ(second.useCount(), 2);
        }
        EXPECT_EQ(deletions, 0);
        EXPECT_EQ(first.useCount(), 1);
    }
    EXPECT_EQ(deletions, 1);
}

TEST(SharedCounted, ACopyOfASelfCountedObjectGetsItsOwnBlock)
{
    std::atomic<int> deletions{0};
    tools::SharedCounted<SelfCounted> original(new SelfCounted(deletions));
    // The copied object must not inherit the original's counter. If it did, both handles would
    // count on one block and resetting the copy would not delete it.
    tools::SharedCounted<SelfCounted> copy(new SelfCounted(*original));
    EXPECT_EQ(original.useCount(), 1);
    EXPECT_EQ(copy.useCount(), 1);
    copy.reset();
    EXPECT_EQ(deletions, 1);
    EXPECT_TRUE(original->hasCounter());
}

struct Reentrant : tools::SharedFromThis
{
    // The object's count has already reached zero here. If the new handle took ownership, its
    // release would delete an object that is already being destroyed.
    ~Reentrant()
    {
        // Destruction reached through the last handle: a handle made now must not own the object again.
        tools::SharedCounted<Reentrant> late(this);
        madeEmpty = !late;
    }
    // Static because the test reads it after the object is gone. It starts false, so the check
    // passes only if the destructor ran and found the handle empty.
    static bool madeEmpty;
};
bool Reentrant::madeEmpty = false;

TEST(SharedCounted, AHandleMadeDuringDestructionStaysEmpty)
{
    {
        tools::SharedCounted<Reentrant> handle(new Reentrant());
    }
    EXPECT_TRUE(Reentrant::madeEmpty);
}

TEST(SharedCounted, SelfCountedHandlesOnManyThreadsDeleteOnce)
{
    std::atomic<int> deletions{0};
    SelfCounted* object = new SelfCounted(deletions);
    // Made before the threads start, so the count can't fall to zero while they build handles from
    // the raw pointer.
    tools::SharedCounted<SelfCounted> keeper(object);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back(
            [object]
            {
                for (int i = 0; i < 2000; ++i)
                    tools::SharedCounted<SelfCounted> joined(object);
            });
    for (std::thread& thread : threads)
        thread.join();
    // All 4 * 2000 temporary handles must have joined the keeper's block and left it, bringing the
    // count back to 1.
    EXPECT_EQ(keeper.useCount(), 1);
    keeper.reset();
    EXPECT_EQ(deletions, 1);
}

} // namespace

namespace
{

TEST(SharedCounted, MovingAHandleTakesItsShareAndEmptiesTheSource)
{
    std::atomic<int> deletions{0};
    tools::SharedCounted<Tracked> source(new Tracked(deletions));
    // The share is handed over and not added, so the count stays 1 and the source tests false.
    tools::SharedCounted<Tracked> moved(std::move(source));
    EXPECT_FALSE(source);
    EXPECT_EQ(moved.useCount(), 1);
    tools::SharedCounted<Tracked> target(new Tracked(deletions));
    // The target's first object loses its only owner and is deleted, the first deletion; the moved
    // object goes with the reset below, the second.
    target = std::move(moved);
    EXPECT_EQ(deletions, 1);
    EXPECT_FALSE(moved);
    EXPECT_EQ(target.useCount(), 1);
    target.reset();
    EXPECT_EQ(deletions, 2);
}

} // namespace
