// fastSqrt, distance2D, distance3D, rangesOverlap, rectsOverlap.
#include "game/common/GeometryHelpers.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

// The tolerance is relative, 0.002 of the root: at x = 100 the result may miss 10 by 0.02. Steps
// of 1.37 give about eighty values.
TEST(GeometryHelpersTest, FastSqrtStaysWithinATenthOfAPercentAndAHalfOverASweep)
{
    // Zero needs its own exact check, since multiplying never brings the sweep there.
    EXPECT_EQ(fastSqrt(0.f), 0.f);
    for (float x = 1e-4f; x < 1e7f; x *= 1.37f)
        EXPECT_NEAR(fastSqrt(x), std::sqrt(x), std::sqrt(x) * 0.002f) << x;
}

TEST(GeometryHelpersTest, DistancesUseTheSameRoot)
{
    EXPECT_NEAR(distance2D(0.f, 0.f, 3.f, 4.f), 5.f, 5.f * 0.002f);
    EXPECT_EQ(distance2D(7.f, -2.f, 7.f, -2.f), 0.f);
    // The steps are 2, 3 and 6, so 4 + 9 + 36 = 49 and the root is 7.
    EXPECT_NEAR(distance3D(1.f, 2.f, 3.f, 3.f, 5.f, 9.f), 7.f, 7.f * 0.002f);
    EXPECT_EQ(distance3D(1.f, 1.f, 1.f, 1.f, 1.f, 1.f), 0.f);
}

struct Overlap
{
    float a1, a2, b1, b2;
    bool expected;
};

TEST(GeometryHelpersTest, RangesOverlapWhenTheyShareAPoint)
{
    // Ranges are closed: 0 to 1 and 1 to 2 meet at 1, and 4 to 4 is a range of one point.
    const Overlap cases[] = {
        {0.f, 1.f, 1.f, 2.f, true},   {1.f, 2.f, 0.f, 1.f, true},  {0.f, 1.f, 1.5f, 2.f, false},
        {1.5f, 2.f, 0.f, 1.f, false}, {0.f, 10.f, 2.f, 3.f, true}, {2.f, 3.f, 0.f, 10.f, true},
        {0.f, 2.f, 1.f, 3.f, true},   {1.f, 3.f, 0.f, 2.f, true},  {4.f, 4.f, 4.f, 4.f, true},
    };
    for (const Overlap& c : cases)
        EXPECT_EQ(rangesOverlap(c.a1, c.a2, c.b1, c.b2), c.expected)
            << c.a1 << ' ' << c.a2 << ' ' << c.b1 << ' ' << c.b2;
}

TEST(GeometryHelpersTest, RectanglesOverlapOnBothAxes)
{
    // Each rectangle is a corner then a size: the second spans 10 to 15 and touches the first at
    // (10, 10).
    EXPECT_TRUE(rectsOverlap(0.f, 0.f, 10.f, 10.f, 10.f, 10.f, 5.f, 5.f));
    EXPECT_TRUE(rectsOverlap(0.f, 0.f, 10.f, 10.f, 2.f, 2.f, 1.f, 1.f));
    EXPECT_FALSE(rectsOverlap(0.f, 0.f, 10.f, 10.f, 11.f, 0.f, 5.f, 5.f));
    EXPECT_FALSE(rectsOverlap(0.f, 0.f, 10.f, 10.f, 0.f, 11.f, 5.f, 5.f));
}

} // namespace
