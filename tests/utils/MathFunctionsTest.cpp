#include "utils/MathFunctions.h"

#include <gtest/gtest.h>

namespace
{

TEST(Clamp01, LimitsToTheUnitInterval)
{
    EXPECT_EQ(tools::clamp01(-0.5f), 0.f);
    EXPECT_EQ(tools::clamp01(0.f), 0.f);
    EXPECT_EQ(tools::clamp01(0.25f), 0.25f);
    EXPECT_EQ(tools::clamp01(1.f), 1.f);
    EXPECT_EQ(tools::clamp01(7.f), 1.f);
}

TEST(RangesOverlap, ClosedIntervalsWithTouchingEnds)
{
    struct Case
    {
        float a0, a1, b0, b1;
        bool overlap;
    };
    const Case cases[] = {
        {0.f, 1.f, 1.f, 2.f, true},      // b touches a's end
        {1.f, 2.f, 0.f, 1.f, true},      // b touches a's start
        {0.f, 1.f, 1.5f, 2.f, false},    // b after a
        {1.5f, 2.f, 0.f, 1.f, false},    // b before a
        {0.f, 10.f, 2.f, 3.f, true},     // b inside a
        {2.f, 3.f, 0.f, 10.f, true},     // a inside b
        {0.f, 2.f, 1.f, 3.f, true},      // a's end in b
        {1.f, 3.f, 0.f, 2.f, true},      // a's start in b
        {0.f, 0.f, 0.f, 0.f, true},      // equal points
        {-3.f, -1.f, -0.9f, 4.f, false}, // negative coordinates
    };
    for (const Case& c : cases)
        EXPECT_EQ(tools::rangesOverlap(c.a0, c.a1, c.b0, c.b1), c.overlap)
            << "[" << c.a0 << ", " << c.a1 << "] [" << c.b0 << ", " << c.b1 << "]";
}

TEST(RectsOverlap, NeedsOverlapOnBothAxes)
{
    struct Case
    {
        float x2, y2, w2, h2;
        bool overlap;
    };
    // Against the rectangle (0, 0, 10, 5).
    const Case cases[] = {
        {2.f, 1.f, 3.f, 2.f, true},     // inside
        {10.f, 5.f, 4.f, 4.f, true},    // corners touch
        {10.5f, 0.f, 4.f, 4.f, false},  // right of it
        {2.f, 6.f, 4.f, 4.f, false},    // x overlaps, y does not
        {20.f, 1.f, 4.f, 1.f, false},   // y overlaps, x does not
        {-5.f, -5.f, 30.f, 30.f, true}, // covers it
    };
    for (const Case& c : cases)
        EXPECT_EQ(tools::rectsOverlap(0.f, 0.f, 10.f, 5.f, c.x2, c.y2, c.w2, c.h2), c.overlap)
            << c.x2 << ", " << c.y2 << ", " << c.w2 << ", " << c.h2;
}

} // namespace
