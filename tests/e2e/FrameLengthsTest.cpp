/*
 * Checks the report's exact text against a 25 ms budget, both with frames of two interleaved
 * screens and with none.
 */
#include "tests/e2e/FrameLengths.h"

#include <gtest/gtest.h>

namespace
{

TEST(FrameLengthsTest, MeansAndSharesByScreenInOrderOfFirstFrame)
{
    // A microsecond clock against a 25 ms frame.
    e2e::FrameLengths times(1000000, 25.0);
    times.add("STATE_LOADING", 40000);
    times.add("STATE_LEVEL3_STAIRS", 5000);
    times.add("STATE_LEVEL3_STAIRS", 7500);
    times.add("STATE_LOADING", 10000);
    // Dropped whole, count included: the stairs stay at 2 frames and 12500 ticks, so 6.25 ms, a
    // quarter of the budget.
    times.add("STATE_LEVEL3_STAIRS", -3);
    EXPECT_EQ(times.text(), "# screen frames mean_ms share_of_25_ms\n"
                            "STATE_LOADING 2 25.00 1.000\n"
                            "STATE_LEVEL3_STAIRS 2 6.25 0.250\n");
}

TEST(FrameLengthsTest, NoFrameNoLine)
{
    const e2e::FrameLengths times(1000, 25.0);
    EXPECT_EQ(times.text(), "# screen frames mean_ms share_of_25_ms\n");
}

} // namespace
