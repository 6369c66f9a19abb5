/*
 * Plays out a missed beam in the mirror room, frame by frame, until the attempt state leaves the
 * failure. A miss of the first vampire is state 1, of the second state 2. The tests watch the
 * vampire's walk and the path behind it while the failure runs, then check what is reset
 * afterwards: the hero's health, the beam, the curtain and the mirrors.
 */
#include "game/levels/mirror/FailureTravel.h"

#include "game/enemies/Vampire.h"
#include "game/levels/mirror/MirrorStage.h"
#include "game/states/Camera.h"
#include "game/states/CameraPath.h"
#include "graphics/Sprite.h"
#include "levels/mirror/support/MirrorRoomFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{

using namespace testsupport::MirrorPlaces;
using testsupport::pressing;

class FailureTravelTest : public testsupport::MirrorRoomFixture
{
};

TEST_F(FailureTravelTest, AMissCostsATryWithTheVampireWalkingToNanmorAndBack)
{
    skipIntro();
    // Variant 31 is not part of the one combination that reaches the first vampire, so the shot is
    // sure to miss.
    place(Mark1, 31);
    frameAt(Window, pressing(false, true));
    ASSERT_TRUE(room->beamOn);
    EXPECT_EQ(room->attemptState, 1) << "the first trace that misses starts the failure";
    bool walked = false;
    float farthest = 0.f;
    ASSERT_TRUE(runWhile(Window,
                         [&]
                         {
                             walked = walked || room->vampire1->walking;
                             // The vampire is back at 300 when the failure ends, so the turning
                             // point has to be caught while the frames run.
                             farthest = std::max(farthest, room->vampire1->position.x);
                             return room->attemptState == 1;
                         }));
    EXPECT_TRUE(walked);
    EXPECT_NEAR(farthest, 1100.f, 10.f) << "to Nanmor";
    EXPECT_FALSE(room->vampire1->walking);
    EXPECT_NEAR(room->vampire1->position.x, 300.f, 10.f) << "and back";
    EXPECT_EQ(room->attemptState, 3);
    EXPECT_EQ(hero->health, 2);
    EXPECT_FALSE(room->beamOn);
    EXPECT_TRUE(hero->moving);
    EXPECT_EQ(cameraFollowLocked, 0);
    EXPECT_EQ(room->stage->curtain().getAnimationName(), "Rideau_Inverse");
    // The miss gives the mark back: its variant is out of play again, and the mark is neither used
    // nor filled, so the next try can choose anew.
    EXPECT_EQ(controls->mirrors[31]->kind, MIRROR_VARIANT);
    EXPECT_EQ(controls->markUsed[0], 0);
    EXPECT_EQ(controls->placedVariant[0], 0);
    // The travel is made anew for the next miss.
    EXPECT_EQ(room->travel(LevelMirror::Fail1).path().passes, 0);
    EXPECT_EQ(room->travel(LevelMirror::Fail1).path().index, 0);
}

TEST_F(FailureTravelTest, TheWalkBackStopsWithinTenOfTheVampiresPlace)
{
    skipIntro();
    frameAt(Window, pressing(false, true));
    ASSERT_EQ(room->attemptState, 1);
    int stoppedAtPass = 0;
    ASSERT_TRUE(runWhile(Window,
                         [&]
                         {
                             const CameraPath& path = room->travel(LevelMirror::Fail1).path();
                             // Catches the first frame of pass 3 only. If that pass never came,
                             // the value would stay 0 and the check after the run would fail.
                             if (path.passes == 3 && stoppedAtPass == 0)
                             {
                                 stoppedAtPass = path.index;
                                 EXPECT_GE(path.x, 300.f);
                                 EXPECT_LT(path.x, 310.f);
                             }
                             return room->attemptState == 1;
                         }));
    EXPECT_EQ(stoppedAtPass, 2);
}

TEST_F(FailureTravelTest, AMissOfTheSecondVampireKeepsTheFreeMirrorAndLeavesTheCurtainOpen)
{
    skipIntro();
    killFirst();
    frameAt(Alcove, pressing(true));
    Mirror& free = *controls->mirrors[39];
    // Values set by hand and compared after the failure: unlike a variant on a mark, the free
    // mirror keeps its place, angle and kind.
    free.x = 700.f;
    free.y = 1200.f;
    free.angle = 30.f;
    frameAt(Window, pressing(false, true));
    ASSERT_TRUE(room->beamOn);
    EXPECT_EQ(room->attemptState, 2);
    ASSERT_TRUE(runWhile(Window, [this] { return room->attemptState == 2; }));
    EXPECT_EQ(hero->health, 2);
    EXPECT_FALSE(room->beamOn);
    EXPECT_EQ(room->stage->curtain().getAnimationName(), "Rideau") << "failure 2 leaves it open";
    EXPECT_NEAR(room->vampire2->position.x, 800.f, 10.f);
    EXPECT_EQ(free.x, 700.f);
    EXPECT_EQ(free.angle, 30.f);
    EXPECT_EQ(free.kind, MIRROR_FREE);
}

} // namespace
