/*
 * Checks the order in which the collision event queue hands out events: earliest time first, and
 * push order among equal times. The events carry a tag, so the tests can compare the order in
 * which they come out with the order in which they went in. Times can be shifted while events
 * wait, and the tests check that the order still holds after that and after further pushes.
 */
#include "Physics/detail/CollisionEventQueue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace
{

using kinra::CollisionEvent;
using kinra::CollisionEventQueue;

CollisionEvent at(float time, int tag)
{
    CollisionEvent event;
    event.time = time;
    event.intervalFlag = tag; // marks the event for the test
    return event;
}

// Empties the queue as it goes, so it can be used once per filling.
std::vector<int> drain(CollisionEventQueue& queue)
{
    std::vector<int> tags;
    CollisionEvent event;
    while (queue.popEarliest(event))
        tags.push_back(event.intervalFlag);
    return tags;
}

TEST(CollisionEventQueueOrder, EarliestFirstAndEqualTimesInPushOrder)
{
    CollisionEventQueue queue;
    // Two pairs share a time: tags 1 and 3 at 0, tags 2 and 4 at 0.01.
    for (const auto& [time, tag] :
         std::vector<std::pair<float, int>>{{0.03f, 0}, {0, 1}, {0.01f, 2}, {0, 3}, {0.01f, 4}})
        queue.push(at(time, tag));
    EXPECT_EQ(queue.size(), 5u);
    EXPECT_EQ(drain(queue), (std::vector<int>{1, 3, 2, 4, 0}));
    EXPECT_TRUE(queue.empty());
}

TEST(CollisionEventQueueOrder, TimesThatCanNeverBePickedAreDropped)
{
    CollisionEventQueue queue;
    queue.push(at(std::numeric_limits<float>::quiet_NaN(), 0));
    queue.push(at(1e9f, 1));
    queue.push(at(std::numeric_limits<float>::infinity(), 2));
    queue.push(at(0.02f, 3));
    // The size is checked before any pop, so the other three must have been refused by push
    // itself. A time of 1e9 is already too late.
    EXPECT_EQ(queue.size(), 1u);
    EXPECT_EQ(drain(queue), (std::vector<int>{3}));
}

TEST(CollisionEventQueueOrder, ShiftedTimesAreReportedAndKeepTheirOrder)
{
    CollisionEventQueue queue;
    queue.push(at(0.05f, 0));
    queue.push(at(0.08f, 1));
    CollisionEvent event;
    ASSERT_TRUE(queue.popEarliest(event));
    queue.shiftTimes(0.0499f);
    ASSERT_TRUE(queue.popEarliest(event));
    EXPECT_EQ(event.intervalFlag, 1);
    // The shift is subtracted from the waiting time. The comparison is exact, so it has to be a
    // single float subtraction.
    EXPECT_EQ(event.time, 0.08f - 0.0499f);
}

/// Two times one unit in the last place apart, the lower one with an odd last bit: taking away one and a half
/// units rounds both to the same value.
TEST(CollisionEventQueueOrder, TimesMadeEqualByAShiftComeOutInPushOrder)
{
    float low = 0.03f;
    std::uint32_t bits = 0;
    std::memcpy(&bits, &low, sizeof bits);
    // An even last bit becomes odd by stepping up one unit.
    if ((bits & 1u) == 0)
        low = std::nextafter(low, 1.0f);
    const float high = std::nextafter(low, 1.0f);
    // Both results lie halfway between two floats, and such ties round to the even neighbour.
    // Counted in units, an odd low n gives n - 0.5 and n - 1.5, which both round to n - 1.
    const float shift = 1.5f * (high - low);
    // Without this equality the rest of the test would prove nothing.
    ASSERT_EQ(high - shift, low - shift);

    CollisionEventQueue queue;
    queue.push(at(0.001f, 0));
    // Stays ahead of the two close events, so their tie lies deeper in the queue when the shift
    // happens.
    queue.push(at(0.02f, 1));
    queue.push(at(high, 2)); // pushed before the lower time
    queue.push(at(low, 3));
    CollisionEvent event;
    ASSERT_TRUE(queue.popEarliest(event));
    queue.shiftTimes(shift);
    // The shift made 2 and 3 equal behind another event: 2 was pushed first.
    EXPECT_EQ(drain(queue), (std::vector<int>{1, 2, 3}));
}

TEST(CollisionEventQueueOrder, EventsPushedAfterAPopJoinInTimeOrder)
{
    CollisionEventQueue queue;
    queue.push(at(0.01f, 0));
    queue.push(at(0.04f, 1));
    CollisionEvent event;
    ASSERT_TRUE(queue.popEarliest(event));
    queue.push(at(0.02f, 2));
    // Ties with tag 1, which was pushed before the pop and therefore still comes first.
    queue.push(at(0.04f, 3));
    EXPECT_EQ(drain(queue), (std::vector<int>{2, 1, 3}));
}

TEST(CollisionEventQueueOrder, ClearEmptiesTheQueue)
{
    CollisionEventQueue queue;
    queue.push(at(0.01f, 0));
    queue.clear();
    EXPECT_TRUE(queue.empty());
    CollisionEvent event;
    EXPECT_FALSE(queue.popEarliest(event));
}

} // namespace
