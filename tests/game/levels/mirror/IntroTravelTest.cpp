/*
 * Runs the room's intro to its end and checks the camera lock, the hero's freedom and the curtain
 * on the way. The loop stops after 600 frames, so an intro that never ends fails the test instead
 * of hanging it.
 */
#include "game/levels/mirror/IntroTravel.h"

#include "game/levels/mirror/MirrorStage.h"
#include "game/states/Camera.h"
#include "graphics/Sprite.h"
#include "levels/mirror/support/MirrorRoomFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{

using namespace testsupport::MirrorPlaces;
using testsupport::pressing;

class IntroTravelTest : public testsupport::MirrorRoomFixture
{
};

TEST_F(IntroTravelTest, TheIntroLooksAtNanmorThreeSecondsThenClosesTheCurtainAndFreesTheHero)
{
    int framesAtNanmor = 0;
    for (int i = 0; i < 600 && room->intro->running(); ++i)
    {
        frameAt(Alcove);
        EXPECT_EQ(cameraFollowLocked, room->intro->running() ? 1 : 0);
        if (room->storyStep == 1)
            ++framesAtNanmor;
        if (room->intro->running())
        {
            EXPECT_FALSE(hero->moving) << "frame " << i;
        }
    }
    ASSERT_FALSE(room->intro->running());
    // 3.0 s / 0.025 s is 120 frames; the 120th already changes the story step, which leaves 119
    // counted.
    EXPECT_EQ(framesAtNanmor, 119) << "3.0 s of 25 ms frames, the last one already on the way back";
    EXPECT_GE(room->intro->restTimer(), 3.f);
    EXPECT_TRUE(hero->moving);
    EXPECT_EQ(room->stage->curtain().getAnimationName(), "Rideau_Inverse");
}

} // namespace
