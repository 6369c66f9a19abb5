/*
 * Exercises a fixed-size pool through acquire, release, releaseAll, allocate and shutdown,
 * checking which element comes back and what state it is in. The pool creates its elements late,
 * on allocate or on the first acquire, and getElement gives null until then. An element carries
 * its own in-use flag and index, which the tests read directly and in one case set behind the
 * pool's back. A counting subclass shows how often the pool calls the virtual setter and that the
 * elements are destroyed with the pool.
 */
#include "Core/Pool.h"
#include "Core/PoolElement.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

using ombel::Pool;
using ombel::PoolElement;

// Counts live elements and the use changes the pool makes through the virtual setter.
struct CountedElement : PoolElement
{
    // Shared by all instances, so a test that uses it must let its pool go out of scope before
    // expecting 0.
    static int alive;
    int useChanges = 0;

    CountedElement() { ++alive; }
    ~CountedElement() override { --alive; }
    void setInUse(bool inUse) override
    {
        ++useChanges;
        // Forwards to the base after counting, because the pool still needs the real flag to
        // change.
        PoolElement::setInUse(inUse);
    }
};
int CountedElement::alive = 0;

TEST(PoolElement, StartsFreeWithoutPosition)
{
    PoolElement element;
    EXPECT_FALSE(element.isInUse());
    EXPECT_EQ(element.getIndex(), -1);
}

TEST(Pool, AcquireReleaseAndFullFlag)
{
    enum Op
    {
        Acquire,
        Release,
        ReleaseAll
    };
    struct Step
    {
        Op op;
        int argument;      // index to release
        // Read for acquires only; the -1 in release steps has no effect, just as argument has none
        // for acquires.
        int expectedIndex; // index of the acquired element, -1 for none
        bool expectedFull;
    };
    // Taking the third and last element does not yet report a full pool; the fourth acquire, which
    // finds nothing, does. Releasing -1 or 3, outside the pool, leaves the flag set, while
    // releasing element 1 clears it and the next acquire returns that element.
    const std::vector<Step> steps = {
        {Acquire, 0, 0, false},  {Acquire, 0, 1, false},  {Acquire, 0, 2, false},     {Acquire, 0, -1, true},
        {Release, -1, -1, true}, {Release, 3, -1, true},  {Release, 1, -1, false},    {Acquire, 0, 1, false},
        {Acquire, 0, -1, true},  {Release, 0, -1, false}, {Release, 2, -1, false},    {Acquire, 0, 0, false},
        {Acquire, 0, 2, false},  {Acquire, 0, -1, true},  {ReleaseAll, 0, -1, false}, {Acquire, 0, 0, false},
    };

    Pool<PoolElement> pool(3);
    for (std::size_t i = 0; i < steps.size(); ++i)
    {
        const Step& step = steps[i];
        if (step.op == Acquire)
        {
            PoolElement* element = pool.acquire();
            if (step.expectedIndex < 0)
            {
                EXPECT_EQ(element, nullptr) << "step " << i;
            }
            else
            {
                ASSERT_NE(element, nullptr) << "step " << i;
                EXPECT_EQ(element, pool.getElement(step.expectedIndex)) << "step " << i;
                EXPECT_EQ(element->getIndex(), step.expectedIndex) << "step " << i;
                EXPECT_TRUE(element->isInUse()) << "step " << i;
            }
        }
        else if (step.op == Release)
        {
            pool.release(step.argument);
            // The out-of-range steps have no element to look at, so only the full flag is checked
            // for them.
            if (pool.getElement(step.argument) != nullptr)
            {
                EXPECT_FALSE(pool.getElement(step.argument)->isInUse()) << "step " << i;
            }
        }
        else
        {
            pool.releaseAll();
        }
        EXPECT_EQ(pool.isFull(), step.expectedFull) << "step " << i;
    }
}

TEST(Pool, ArrayIsMadeOnDemandWithFreeUnnumberedElements)
{
    Pool<PoolElement> pool(2);
    EXPECT_EQ(pool.getCount(), 2);
    EXPECT_EQ(pool.getElement(0), nullptr);
    pool.release(0); // nothing to release yet
    pool.releaseAll();
    EXPECT_EQ(pool.getElement(0), nullptr);

    pool.allocate();
    PoolElement* first = pool.getElement(0);
    ASSERT_NE(first, nullptr);
    pool.allocate(); // keeps the array it has
    EXPECT_EQ(pool.getElement(0), first);
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_FALSE(pool.getElement(i)->isInUse());
        // allocate does not number the elements; the index stays -1 until an acquire or a release
        // of the whole pool sets it.
        EXPECT_EQ(pool.getElement(i)->getIndex(), -1);
    }
    EXPECT_EQ(pool.getElement(-1), nullptr);
    EXPECT_EQ(pool.getElement(2), nullptr);

    // A pool never allocated explicitly makes its array on the first acquire.
    Pool<PoolElement> lazy(1);
    PoolElement* element = lazy.acquire();
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element, lazy.getElement(0));
}

TEST(Pool, ReleaseAllAndShutdownFreeAndRenumberEveryElement)
{
    for (bool viaShutdown : {false, true})
    {
        Pool<PoolElement> pool(3);
        pool.allocate();
        pool.acquire();
        // Marks element 2 as used without telling the pool and gives it a wrong index. The next
        // acquire returns element 1 and the one after finds nothing, so the pool goes by the
        // elements' own flags.
        pool.getElement(2)->setIndex(7);
        pool.getElement(2)->setInUse(true);
        EXPECT_EQ(pool.acquire(), pool.getElement(1));
        EXPECT_EQ(pool.acquire(), nullptr);

        if (viaShutdown)
            pool.shutdown();
        else
            pool.releaseAll();
        EXPECT_FALSE(pool.isFull());
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_FALSE(pool.getElement(i)->isInUse()) << i;
            // Both calls keep the elements alive and set each index to its position, so the 7
            // becomes 2, and element 1 has the number 1 either way.
            EXPECT_EQ(pool.getElement(i)->getIndex(), i) << i;
        }
    }
}

TEST(Pool, UsesTheElementsSetterAndDestroysEveryElement)
{
    {
        Pool<CountedElement> pool(4);
        EXPECT_EQ(CountedElement::alive, 0);
        pool.allocate();
        EXPECT_EQ(CountedElement::alive, 4);
        pool.acquire();
        pool.release(0);
        pool.releaseAll();
        // The three changes come from acquire, release and releaseAll. Element 3 was never
        // acquired and still counts one, because releaseAll calls the setter on free elements too.
        EXPECT_EQ(pool.getElement(0)->useChanges, 3);
        EXPECT_EQ(pool.getElement(3)->useChanges, 1);
    }
    EXPECT_EQ(CountedElement::alive, 0);
}

TEST(Pool, EmptyPoolHasNothingToAcquire)
{
    // A negative count is treated as 0, so getCount never reports less than nothing.
    for (int count : {0, -2})
    {
        Pool<PoolElement> pool(count);
        EXPECT_EQ(pool.getCount(), 0);
        EXPECT_EQ(pool.acquire(), nullptr);
        // Checked after the failed acquire, the call that marks a pool as full in the step table
        // as well.
        EXPECT_TRUE(pool.isFull());
        EXPECT_EQ(pool.getElement(0), nullptr);
    }
}

} // namespace
