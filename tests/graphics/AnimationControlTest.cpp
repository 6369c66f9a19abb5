/*
 * Drives AnimationControl with fixed frame times and checks which frame it shows, how much time it
 * carries over and when it stops. fill() builds an animation without images, a control is set on
 * it, and update() takes seconds while pauses and elapsed time are in milliseconds. The time left
 * after a frame change stays in the control for the next update, so the expected values depend on
 * the sequence of updates before them. The animations are locals declared before their controls
 * and so outlive them.
 */
#include "graphics/AnimationControl.h"

#include "graphics/Animation.h"
#include "graphics/AnimationFrame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using ombel::Animation;
using ombel::AnimationControl;
using ombel::AnimationFrame;

/// An animation of frames first..first+count-1 without images, each lasting pause milliseconds.
void fill(Animation& animation, int first, int count, float pause, int loops)
{
    for (int index = first; index < first + count; ++index)
    {
        // The frame is not deleted here: once addFrame() accepts it, it belongs to the animation.
        auto* frame = new AnimationFrame();
        frame->setPause(pause);
        animation.addFrame(index, frame);
    }
    animation.setLoops(loops);
}

/// The frames shown after each update of frameTime seconds, until playback stops or after limit updates.
std::vector<int> play(AnimationControl& control, float frameTime, int limit)
{
    // The list opens with the frame shown before any update, so n updates give at most n + 1
    // entries.
    std::vector<int> shown{control.getCurrentFrame()};
    for (int update = 0; update < limit && control.isPlaying(); ++update)
    {
        control.update(frameTime);
        // A change that ends on the frame already listed last adds nothing, so a frame never
        // appears twice in a row.
        if (control.hasFrameChanged() && control.getCurrentFrame() != shown.back())
            shown.push_back(control.getCurrentFrame());
    }
    return shown;
}

TEST(AnimationControl, ElapsedTimeMustPassThePauseBeforeTheFrameChanges)
{
    Animation animation;
    fill(animation, 0, 4, 125.f, -1);
    AnimationControl control(&animation);
    // 0.0625 s is 62.5 ms and exact in binary, so two updates make exactly 125 ms, equal to the
    // pause. The third makes 187.5 ms, which passes the pause and leaves 62.5 ms.
    control.update(0.0625f);
    control.update(0.0625f);
    EXPECT_FALSE(control.hasFrameChanged()) << "elapsed equal to the pause keeps the frame";
    EXPECT_EQ(control.getCurrentFrame(), 0);
    control.update(0.0625f);
    EXPECT_TRUE(control.hasFrameChanged());
    EXPECT_EQ(control.getCurrentFrame(), 1);
    EXPECT_FLOAT_EQ(control.getElapsed(), 62.5f);
}

TEST(AnimationControl, SpeedDividesEveryPauseAlsoWithinOneUpdate)
{
    Animation animation;
    fill(animation, 0, 10, 100.f, -1);
    AnimationControl control(&animation);
    control.setSpeed(2.f);
    // At speed 2 each pause of 100 ms lasts 50 ms. 375 ms pass seven of them, 350 ms in all, and
    // leave 25 ms on frame 7.
    control.update(0.375f);
    EXPECT_EQ(control.getCurrentFrame(), 7);
    EXPECT_FLOAT_EQ(control.getElapsed(), 25.f);
}

// One playback: the animation to build, the range, direction and loops to set, and the frames and
// end state expected. Start and end take -1 where the case sets no limit, and loops of -1 play
// without end.
struct RangeCase
{
    const char* what;
    int frames;
    int first;
    int loops;
    int start;
    int end;
    bool reverse;
    std::vector<int> expected;
    bool finished;
};

TEST(AnimationControl, PlaysTheRangeForItsLoopsAndStops)
{
    const RangeCase cases[] = {
        {"forward, two loops", 4, 0, 2, -1, -1, false, {0, 1, 2, 3, 0, 1, 2, 3}, true},
        {"range 1..2, one loop", 6, 0, 1, 1, 2, false, {1, 2}, false},
        {"frames keyed from 1 loop back to 1", 4, 1, -1, -1, -1, false, {1, 2, 3, 4, 1, 2}, false},
        {"reverse from an end frame", 6, 0, 2, -1, 3, true, {3, 2, 1, 0, 3, 2, 1, 0}, true},
    };
    for (const RangeCase& c : cases)
    {
        Animation animation;
        fill(animation, c.first, c.frames, 100.f, c.loops);
        AnimationControl control(&animation);
        control.setStartFrame(c.start);
        control.setEndFrame(c.end);
        control.setReverse(c.reverse);
        // Restarting comes after the range and direction are set, since play() lists the current
        // frame first: the reverse case must already stand on frame 3.
        control.restart();
        // An endless case gets one update fewer than it has expected frames, because the first is
        // listed before any update: 6 frames need 5 updates. A counted case gets 3 updates too
        // many, so playing past its last loop would show as extra frames.
        const int limit = static_cast<int>(c.expected.size()) + (c.loops < 0 ? -1 : 3);
        // 101 ms pass one pause of 100 ms and carry 1 ms over. In the at most 11 updates used here
        // the carried time stays far below a second pause, so each update moves one frame.
        const std::vector<int> shown = play(control, 0.101f, limit);
        EXPECT_EQ(shown, c.expected) << c.what;
        if (c.loops >= 0)
        {
            EXPECT_FALSE(control.isPlaying()) << c.what;
        }
        // Stopping and being finished are separate: the range 1..2 of six frames stops after its
        // loop, yet isFinished() stays false.
        EXPECT_EQ(control.isFinished(), c.finished) << c.what;
    }
}

TEST(AnimationControl, SetAnimationStartsOnlyAnimationsThatCanPlay)
{
    Animation single;
    fill(single, 0, 1, 100.f, -1);
    AnimationControl control(&single);
    // A single frame is reported as changed, so that it gets shown, but there is nothing to play.
    EXPECT_TRUE(control.hasFrameChanged());
    EXPECT_FALSE(control.isPlaying());

    Animation noLoops;
    fill(noLoops, 0, 3, 100.f, 0);
    AnimationControl stopped(&noLoops);
    EXPECT_FALSE(stopped.isPlaying());

    Animation empty;
    AnimationControl waiting;
    waiting.setCurrentFrame(2);
    waiting.setAnimation(&empty);
    // The pointer is kept even though the animation has no frames and cannot play.
    EXPECT_EQ(waiting.getAnimation(), &empty);
    EXPECT_FALSE(waiting.isAnimationReady());
    EXPECT_EQ(waiting.getCurrentFrame(), 0) << "an animation that is not ready changes nothing else";
}

TEST(AnimationControl, ANearZeroSpeedLeavesTheFrameAndTime)
{
    Animation animation;
    fill(animation, 0, 4, 100.f, -1);
    AnimationControl control(&animation);
    control.setSpeed(0.00005f);
    // The elapsed time is the telling check: had the update run, 10 s would have left 10000 ms
    // there, even without a frame change.
    control.update(10.f);
    EXPECT_EQ(control.getCurrentFrame(), 0);
    EXPECT_FLOAT_EQ(control.getElapsed(), 0.f);
}

// Pauses of 0, missing frames and negative speeds would make the catch-up loop endless.
TEST(AnimationControl, UpdatePassesABoundedNumberOfFrames)
{
    Animation zero;
    fill(zero, 0, 4, 0.f, -1);
    AnimationControl control(&zero);
    control.update(1.f);
    EXPECT_EQ(control.getCurrentFrame(), 1) << "a frame without a pause is passed once per update";
    control.update(1.f);
    EXPECT_EQ(control.getCurrentFrame(), 2);

    Animation gaps;
    fill(gaps, 0, 2, 100.f, -1);
    gaps.removeFrame(1);
    // The animation again holds two frames, but under keys 0 and 5. Playback still steps 0, 1, 0,
    // so it meets frame 1, which is gone.
    gaps.addFrame(5, new AnimationFrame());
    AnimationControl missing(&gaps);
    missing.update(0.5f);
    EXPECT_EQ(missing.getCurrentFrame(), 1) << "a missing frame counts a pause of 0";
    missing.update(0.01f);
    EXPECT_EQ(missing.getCurrentFrame(), 0);

    Animation backwards;
    fill(backwards, 0, 4, 100.f, -1);
    AnimationControl negative(&backwards);
    negative.setSpeed(-2.f);
    // The magnitude 2 makes each pause 50 ms: 125 ms pass two frames forward and leave 25 ms.
    negative.update(0.125f);
    EXPECT_EQ(negative.getCurrentFrame(), 2) << "a negative speed plays at its magnitude";
    EXPECT_FLOAT_EQ(negative.getElapsed(), 25.f);

    Animation tiny;
    fill(tiny, 0, 3, 1.f, -1);
    AnimationControl fast(&tiny);
    // The pause shrinks to 1e-9 ms, so one second would be worth 1e12 frame changes if each were
    // stepped through.
    fast.setSpeed(1e9f);
    fast.update(1.f);
    EXPECT_TRUE(fast.hasFrameChanged());
    EXPECT_FLOAT_EQ(fast.getElapsed(), 0.f) << "time beyond the bound is dropped";
}

TEST(AnimationControl, PlayAfterTheLastLoopNeedsLoopsAgain)
{
    Animation animation;
    fill(animation, 0, 2, 100.f, 1);
    AnimationControl control(&animation);
    play(control, 0.101f, 10);
    ASSERT_FALSE(control.isPlaying());
    // play() does not give back the loop already used, so the next update changes nothing.
    // resetLoops() restores the loops and rewind() returns to frame 0, after which an update moves
    // on without another play().
    control.play();
    control.update(0.2f);
    EXPECT_FALSE(control.hasFrameChanged());
    control.resetLoops();
    control.rewind();
    EXPECT_EQ(control.getCurrentFrame(), 0);
    control.update(0.2f);
    EXPECT_EQ(control.getCurrentFrame(), 1);
}

} // namespace
