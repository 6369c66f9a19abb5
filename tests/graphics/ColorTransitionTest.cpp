/*
 * Checks how a colour fade turns time into colour, first through the static colorAt and the free
 * lerpColor, then through a ColorTransition object stepped by advance. Results are compared as
 * channel text, so a mismatch prints all four numbers. The time-based path clamps progress at both
 * ends, while the bare blend accepts a factor outside 0 to 1.
 */
#include "graphics/ColorTransition.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace
{

using ombel::Color;
using ombel::ColorTransition;

std::string channels(const sf::Color& c)
{
    // The channels are byte-sized, so without the int casts the stream would print them as
    // characters.
    std::ostringstream text;
    text << int(c.r) << ' ' << int(c.g) << ' ' << int(c.b) << ' ' << int(c.a);
    return text.str();
}

const Color Black(0, 0, 0, 255);
const Color White(255, 255, 255, 255);

TEST(ColorTransitionTest, ProgressFollowsElapsedTimeAndClampsAtBothEnds)
{
    const struct
    {
        float duration;
        float elapsed;
        const char* expected;
    } cases[] = {
        {2.f, 0.f, "0 0 0 255"},     {2.f, -1.f, "0 0 0 255"},       {2.f, 1.f, "127 127 127 255"},
        {2.f, 0.5f, "63 63 63 255"}, {2.f, 2.f, "255 255 255 255"},  {2.f, 7.f, "255 255 255 255"},
        {0.f, 0.f, "0 0 0 255"},     {0.f, 0.1f, "255 255 255 255"}, {-1.f, 0.5f, "255 255 255 255"},
    };
    // Half a second of 2 gives 255 * 0.25 = 63.75, cut to 63. With a duration of zero or less, a
    // positive elapsed time gives the end colour.
    for (const auto& c : cases)
        EXPECT_EQ(channels(ColorTransition::colorAt(Black, White, c.duration, c.elapsed)), c.expected)
            << c.duration << " s at " << c.elapsed << " s";
}

TEST(ColorTransitionTest, BlendTruncatesTowardZeroAndKeepsTheLowEightBits)
{
    const struct
    {
        Color from;
        Color to;
        float t;
        const char* expected;
    } cases[] = {
        {Black, White, 0.5f, "127 127 127 255"},
        {White, Black, 0.5f, "127 127 127 255"},
        {Color(10, 200, 0, 0), Color(20, 100, 255, 255), 0.25f, "12 175 63 63"},
        {Black, White, 2.f, "254 254 254 255"},
        {White, Black, 2.f, "1 1 1 255"},
        {Color(0, 0, 0, 0), Color(255, 0, 0, 0), 1.0e30f, "0 0 0 0"},
    };
    // Factor 2 gives 510 from black to white, whose low eight bits are 254, and 255 - 510 = -255
    // the other way, which leaves 1.
    for (const auto& c : cases)
        EXPECT_EQ(channels(ombel::lerpColor(c.from, c.to, c.t)), c.expected) << "t = " << c.t;
}

TEST(ColorTransitionTest, AdvancingReachesTheEndColourExactly)
{
    ColorTransition fade(Black, White, 2.f);
    EXPECT_FALSE(fade.isFinished());
    EXPECT_EQ(channels(fade.getColor()), "0 0 0 255");
    fade.advance(1.f);
    EXPECT_EQ(channels(fade.getColor()), "127 127 127 255");
    EXPECT_FALSE(fade.isFinished());
    fade.advance(1.f);
    EXPECT_TRUE(fade.isFinished());
    EXPECT_EQ(channels(fade.getColor()), "255 255 255 255");
    EXPECT_EQ(channels(fade.getEndColor()), "255 255 255 255");
}

TEST(ColorTransitionTest, ZeroDurationIsFinishedAtOnceAndShowsTheStartUntilAdvanced)
{
    ColorTransition fade(White, Black, 0.f);
    // Being finished does not decide the colour shown: with no time elapsed, a zero duration still
    // gives the start.
    EXPECT_TRUE(fade.isFinished());
    EXPECT_EQ(channels(fade.getColor()), "255 255 255 255");
    EXPECT_EQ(channels(fade.getEndColor()), "0 0 0 255");
}

} // namespace
