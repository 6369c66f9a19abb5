/*
 * Checks AnimationControls, which keeps controls by name and passes playback commands to the one
 * set as current. add() returns the stored control, and setCurrent() has to be called with it
 * before a command has an effect. The tests read the stored controls directly to see which of them
 * a command reached.
 */
#include "graphics/AnimationControls.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

using ombel::AnimationControl;
using ombel::AnimationControls;

TEST(AnimationControlsTest, CommandsWithoutACurrentControlDoNothing)
{
    AnimationControls controls;
    // The cast selects the overload that takes an animation. Adding a control does not make it the
    // current one.
    AnimationControl* stored = controls.add("walk", static_cast<ombel::Animation*>(nullptr));
    controls.play();
    controls.togglePause();
    controls.setSpeed(3.f);
    controls.setFrame(0);
    EXPECT_FALSE(controls.rewind());
    EXPECT_EQ(controls.currentFrameWidth(), 0);
    EXPECT_EQ(controls.currentFrameHeight(), 0);
    EXPECT_FALSE(stored->isPlaying());
    EXPECT_EQ(stored->getSpeed(), 1.f);
}

TEST(AnimationControlsTest, CommandsActOnTheCurrentControlOnly)
{
    AnimationControls controls;
    AnimationControl* walk = controls.add("walk", static_cast<ombel::Animation*>(nullptr));
    AnimationControl* run = controls.add("run", static_cast<ombel::Animation*>(nullptr));
    controls.setCurrent(run);

    // The control has no animation, yet play() sets its playing state, which is enough to tell the
    // two controls apart.
    controls.play();
    controls.setSpeed(2.f);
    EXPECT_TRUE(run->isPlaying());
    EXPECT_EQ(run->getSpeed(), 2.f);
    EXPECT_FALSE(walk->isPlaying());
    EXPECT_EQ(walk->getSpeed(), 1.f);

    controls.togglePause();
    EXPECT_FALSE(run->isPlaying());
    controls.togglePause();
    EXPECT_TRUE(run->isPlaying());
    EXPECT_TRUE(controls.rewind());
}

TEST(AnimationControlsTest, ReplacingTheCurrentControlLeavesNoneCurrent)
{
    AnimationControls controls;
    controls.setCurrent(controls.add("walk", static_cast<ombel::Animation*>(nullptr)));
    // Adding under a name in use replaces the control there. The current one becomes null instead
    // of moving to the replacement, so a caller has to choose a current control again.
    AnimationControl* replacement = controls.add("walk", std::make_unique<AnimationControl>());

    EXPECT_EQ(controls.current(), nullptr);
    EXPECT_EQ(controls.find("walk"), replacement);
    EXPECT_EQ(controls.all().size(), 1u);
}

TEST(AnimationControlsTest, ClearDropsEveryControlAndTheCurrentOne)
{
    AnimationControls controls;
    controls.setCurrent(controls.add("walk", static_cast<ombel::Animation*>(nullptr)));
    controls.add("run", static_cast<ombel::Animation*>(nullptr));
    controls.clear();
    EXPECT_TRUE(controls.empty());
    // The current pointer has to go along with the controls, or it would point at one that is no
    // longer stored.
    EXPECT_EQ(controls.current(), nullptr);
    EXPECT_EQ(controls.find("walk"), nullptr);
}

} // namespace
