// FpsCounter: the refresh of the head-up display's frames-per-second number, without a display.
#include "game/ui/FpsCounter.h"

#include <gtest/gtest.h>

namespace
{

TEST(FpsCounterTest, RefreshesOnTheFirstFrameThenOncePerSecondOfGameTime)
{
    FpsCounter counter;
    // The refresh starts the second anew: of the 0.25 s steps after it, three make 0.75 s and keep
    // 40, and the fourth reaches exactly 1 s and shows 1 / 0.05 = 20.
    EXPECT_TRUE(counter.advance(0.25f, 0.025f));
    EXPECT_EQ(counter.value(), 40);
    for (int frame = 0; frame < 3; ++frame)
        EXPECT_FALSE(counter.advance(0.25f, 0.05f));
    EXPECT_EQ(counter.value(), 40);
    EXPECT_TRUE(counter.advance(0.25f, 0.05f));
    EXPECT_EQ(counter.value(), 20);
}

TEST(FpsCounterTest, APausedGameLeavesTheNumber)
{
    FpsCounter counter;
    // The first call refreshes even with no game time, so 1 / 0.025 = 40 is already there when the
    // pause begins.
    counter.advance(0.f, 0.025f);
    for (int frame = 0; frame < 100; ++frame)
        EXPECT_FALSE(counter.advance(0.f, 0.5f)) << "no game time passes while paused";
    EXPECT_EQ(counter.value(), 40);
}

TEST(FpsCounterTest, AFrameTimeOfZeroShowsZero)
{
    FpsCounter counter;
    EXPECT_TRUE(counter.advance(0.f, 0.f));
    EXPECT_EQ(counter.value(), 0);
    // Setting the timer to a full second makes the next call refresh without any game time
    // passing; 1 / 1e-30 is far beyond the range of an int.
    counter.timer = 1.f;
    EXPECT_TRUE(counter.advance(0.f, 1e-30f));
    EXPECT_GT(counter.value(), 0) << "a frame time too small for the number saturates";
}

} // namespace
