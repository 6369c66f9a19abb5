/*
 * Plays the mirror room through whole frames, placing the hero and feeding input, then reads the
 * room's state, its mirrors and the recorded draws. The story runs from the intro through placing
 * mirrors on the marks and lighting the beam at the window to burning the first and then the
 * second vampire, after which the exit opens. Tests of later stages must skip the intro, and where
 * needed kill the first vampire, before they act. A few tests set burn values or mirror kinds
 * directly and trace the beam alone, to check its arithmetic without the story.
 */
#include "game/levels/LevelMirror.h"

#include "Core/InputManager.h"
#include "Core/Mouse.h"
#include "Physics/DynamicObject.h"
#include "Physics/PhysicManager.h"
#include "Physics/Sensor.h"
#include "game/common/ProgramState.h"
#include "game/common/Vecteur.h"
#include "game/enemies/Vampire.h"
#include "game/entities/EntityServices.h"
#include "game/entities/Mirror.h"
#include "game/entities/PlayerTop.h"
#include "game/entities/Pnj.h"
#include "game/levels/mirror/MirrorControls.h"
#include "game/levels/mirror/MirrorRoomTable.h"
#include "game/levels/mirror/MirrorStage.h"
#include "game/levels/mirror/TravelPath.h"
#include "game/states/Camera.h"
#include "game/states/CameraPath.h"
#include "game/states/GameManager.h"
#include "game/states/LevelTransition.h"
#include "graphics/AnimationControl.h"
#include "graphics/Sprite.h"
#include "levels/mirror/support/MirrorRoomFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace
{

using namespace testsupport::MirrorPlaces;
using testsupport::pressing;

class LevelMirrorTest : public testsupport::MirrorRoomFixture
{
};

TEST_F(LevelMirrorTest, BuildsItsCastWithThreeTriesAndTheExitOff)
{
    EXPECT_EQ(hero->health, 3);
    EXPECT_EQ(kinra::PhysicManager::getInstance()->getGravityStrength(), 0.f);
    ASSERT_EQ(controls->mirrors.size(), 39u);
    EXPECT_EQ(controls->mirrors[29]->kind, MIRROR_ACTIVE);
    EXPECT_NEAR(controls->mirrors[31]->angle, -47.7f, 1e-4f);
    EXPECT_EQ(controls->mirrors[4]->halfLength, 33);
    const std::vector<Entity*>& characters = GameManager::getInstance()->characters;
    ASSERT_EQ(characters.size(), 3u);
    EXPECT_EQ(characters[0], room->vampire1);
    EXPECT_EQ(characters[1], room->vampire2);
    EXPECT_EQ(characters[2], room->nanmor);
    EXPECT_EQ(room->nanmor->dialogs.size(), 2u);
    EXPECT_FALSE(room->exitSensor->isActive());
    EXPECT_EQ(cameraFollowLocked, 1);
    // Relies on the enum's order: travels before Fail1 have a path count of 1, and those from
    // Fail1 on have 4.
    for (int travel = 0; travel < LevelMirror::TravelCount; ++travel)
        EXPECT_EQ(room->travel(static_cast<LevelMirror::Travel>(travel)).path().n, travel < LevelMirror::Fail1 ? 1 : 4);
}

// Solves the first puzzle with variants 30, 33 and 35, then checks that the room takes those
// mirrors back for the next one.
TEST_F(LevelMirrorTest, TheSolvedFirstVampireBurnsOutThenTheMarksAreFreeAgain)
{
    skipIntro();
    place(Mark1, 30);
    place(Mark2, 33);
    place(Mark3, 35);
    EXPECT_EQ(controls->placedVariant[0], 30);
    EXPECT_EQ(controls->placedVariant[1], 33);
    EXPECT_EQ(controls->placedVariant[2], 35);
    frameAt(Window, pressing(false, true));
    ASSERT_TRUE(room->beamOn);
    EXPECT_FALSE(hero->moving);
    EXPECT_EQ(room->stage->curtain().getAnimationName(), "Rideau");
    EXPECT_EQ(room->lastBeam().size(), 5u);
    EXPECT_GT(room->burn1, 1.f);
    EXPECT_EQ(room->attemptState, 0);
    EXPECT_EQ(room->runningTravel(), LevelMirror::Kill1);

    // Runs frames with the hero at the window until the story reaches step 3.
    ASSERT_TRUE(runWhile(Window, [this] { return room->storyStep != 3; }));
    EXPECT_GE(room->burn1, 20.f);
    // A position of x 0 is how the room marks a vampire as gone.
    EXPECT_EQ(room->vampire1->position.x, 0.f);
    EXPECT_FALSE(room->beamOn);
    EXPECT_EQ(room->shadowState, 1);
    EXPECT_EQ(room->stage->curtain().getAnimationName(), "Rideau_Inverse");
    EXPECT_EQ(controls->markUsed, (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(controls->placedVariant, (std::array<int, 3>{0, 0, 0}));
    // All nine variants, including the three just used, must return to their unplaced kind.
    for (int variant = 30; variant <= 38; ++variant)
        EXPECT_EQ(controls->mirrors[static_cast<std::size_t>(variant)]->kind, MIRROR_VARIANT) << variant;
    EXPECT_EQ(room->attemptState, 0);

    // Step 10 is where the hero can move again and the camera follows him.
    ASSERT_TRUE(runWhile(Window, [this] { return room->storyStep != 10; }));
    EXPECT_TRUE(hero->moving);
    EXPECT_EQ(cameraFollowLocked, 0);
    EXPECT_EQ(hero->health, 3);
}

TEST_F(LevelMirrorTest, TheTurnedFreeMirrorBurnsTheSecondVampireAndTheEndingOpensTheWayToTheCave)
{
    skipIntro();
    killFirst();
    frameAt(Alcove, pressing(true));
    ASSERT_EQ(controls->mirrors.size(), 40u);
    // The list holds pointers, so this reference stays good even if the list grows.
    Mirror& free = *controls->mirrors[39];
    // Carried there by the hero, then turned by the wheel 74 times.
    free.x = 955.f;
    free.y = 1095.f;
    free.angle = 0.1f;
    for (int i = 0; i < 74; ++i)
        frameAt(V(955.f, 1160.f), {}, {testsupport::wheelMoved(1)});
    // Each wheel notch adds 3: 0.1 + 74 * 3 = 222.1. The tolerance covers rounding built up over
    // 74 additions.
    EXPECT_NEAR(free.angle, 222.1f, 1e-3f);

    frameAt(Alcove);
    frameAt(Alcove);
    EXPECT_EQ(LevelFixture::pendingSwitch(), 0) << "the exit is off until the ending";
    EXPECT_EQ(room->exitSensor->isActive(), false);

    frameAt(Window, pressing(false, true));
    ASSERT_TRUE(room->beamOn);
    EXPECT_EQ(room->lastBeam().size(), 3u);
    EXPECT_GT(room->burn2, 1.f);
    EXPECT_EQ(room->attemptState, 0);
    ASSERT_TRUE(runWhile(Window, [this] { return room->storyStep != 4; }));
    EXPECT_EQ(room->vampire2->position.x, 0.f);
    EXPECT_EQ(room->shadowState, 2);
    ASSERT_NE(room->nanmorThanks, nullptr);
    EXPECT_EQ(GameManager::getInstance()->characters.back(), room->nanmorThanks);
    EXPECT_EQ(room->nanmorThanks->behaviour, 6);
    EXPECT_TRUE(room->exitSensor->isActive());
    ASSERT_NE(room->trapDoor->graphic->getAnimationControl(), nullptr);
    EXPECT_TRUE(room->trapDoor->graphic->getAnimationControl()->isPlaying());
    EXPECT_EQ(controls->mirrors[39]->kind, MIRROR_FREE) << "the free mirror stays";

    ASSERT_TRUE(runWhile(Window, [this] { return room->storyStep != 10; }));
    // The centre of the room's 100 x 100 exit box, whose top-left corner is at (1150, 100).
    frameAt(V(1200.f, 150.f));
    frameAt(V(1200.f, 150.f));
    EXPECT_EQ(LevelFixture::pendingSwitch(), STATE_LOADING);
    EXPECT_EQ(nextLevel, STATE_LEVEL2_CAVE);
}

TEST_F(LevelMirrorTest, ATravelsBandsAreDrawnOnceAFrameOverEverythingTheUpdateDraws)
{
    const auto bandDraws = [this]() {
        return std::count_if(draws.begin(), draws.end(),
                             [](const DrawRecord& record) { return record.kind == "bands"; });
    };
    int frames = 0;
    for (; frames < 600; ++frames)
    {
        // Cleared before each frame, so the count is per frame and the last record is the topmost
        // thing drawn.
        draws.clear();
        frameAt(Alcove);
        // Leaves before the checks, keeping the draws of the frame in which the intro ended for
        // the check after the loop.
        if (!room->intro->running())
            break;
        ASSERT_EQ(bandDraws(), 1) << "frame " << frames << " of the intro";
        EXPECT_EQ(draws.back().kind, "bands") << "frame " << frames << " of the intro";
    }
    // Makes sure the loop really tested many intro frames rather than leaving at once.
    EXPECT_GT(frames, 300);
    // The frame the intro ends in closes the curtain without bands, as do the frames after it.
    EXPECT_EQ(bandDraws(), 0);
    draws.clear();
    frameAt(Alcove);
    EXPECT_EQ(bandDraws(), 0);
}

TEST_F(LevelMirrorTest, TheShadowsOfTheirStateAreDrawnByTheDrawNeverByTheUpdate)
{
    // Counts the shadow draws and empties the record, so the update and the draw are counted
    // apart.
    const auto shadowDraws = [this]()
    {
        const auto count =
            std::count_if(draws.begin(), draws.end(), [](const DrawRecord& record) { return record.kind == "shadow"; });
        draws.clear();
        return static_cast<int>(count);
    };
    for (const int state : {0, 1, 2})
    {
        room->shadowState = state;
        draws.clear();
        frameAt(Alcove);
        EXPECT_EQ(shadowDraws(), 0) << "update, shadow state " << state;
        room->draw();
        // One shadow goes with each vampire burnt: states 0, 1 and 2 draw two, one and none.
        EXPECT_EQ(shadowDraws(), 2 - state) << "draw, shadow state " << state;
    }
}

// With no mirror placed each beam misses and costs a try, taking health from 3 to 2, 1 and 0. No
// level switch may be pending before the third attempt begins.
TEST_F(LevelMirrorTest, TheThirdMissRestartsTheRoom)
{
    skipIntro();
    for (int attempt = 0; attempt < 3; ++attempt)
    {
        ASSERT_EQ(LevelFixture::pendingSwitch(), 0) << attempt;
        frameAt(Window, pressing(false, true));
        ASSERT_TRUE(runWhile(Window, [this] { return room->attemptState == 1; })) << attempt;
        EXPECT_EQ(hero->health, 2 - attempt);
    }
    frameAt(Window);
    EXPECT_EQ(LevelFixture::pendingSwitch(), STATE_LOADING);
    EXPECT_EQ(nextLevel, STATE_LEVEL_MIRROR);
}

TEST_F(LevelMirrorTest, TheUpArrowTurnsTheBeamOnWithoutTheCurtain)
{
    skipIntro();
    frameAt(Alcove, {}, {testsupport::keyPressed(sf::Keyboard::Up)});
    EXPECT_TRUE(room->beamOn);
    EXPECT_EQ(room->stage->curtain().getAnimationName(), "Rideau_Inverse");
    EXPECT_EQ(room->attemptState, 1);
}

// Takes away one condition at a time: interact outside the box, the box without interact, and both
// together once no vampire is left.
TEST_F(LevelMirrorTest, TheWindowOnlyWorksWithInteractInsideItsBox)
{
    skipIntro();
    frameAt(V(520.f, 1380.f), pressing(false, true));
    EXPECT_FALSE(room->beamOn);
    frameAt(Window);
    EXPECT_FALSE(room->beamOn);
    room->vampire1->position = V(0.f, 0.f);
    room->vampire2->position = V(0.f, 0.f);
    frameAt(Window, pressing(false, true));
    EXPECT_FALSE(room->beamOn) << "no vampire left";
}

TEST_F(LevelMirrorTest, TheWindowMirrorIsMadeOnceAndKeepsItsMadeGeometry)
{
    skipIntro();
    const Mirror* window = room->windowMirror.get();
    ASSERT_NE(window, nullptr);
    frameAt(Alcove, {}, {testsupport::keyPressed(sf::Keyboard::Up)});
    frameAt(Alcove);
    ASSERT_TRUE(room->beamOn);
    EXPECT_EQ(room->windowMirror.get(), window);
    EXPECT_EQ(room->lastBeam().front().source, window);
    // The normal is 128 long, not 1: 127.9998 squared plus 0.2234 squared is about 128 squared.
    EXPECT_NEAR(window->normal->getX(), 127.9998f, 1e-3f);
    EXPECT_NEAR(window->normal->getY(), -0.2234f, 1e-3f);
    // The window mirror starts the beam but stays out of the list of mirrors the controls handle.
    EXPECT_EQ(std::find(controls->mirrors.begin(), controls->mirrors.end(), window), controls->mirrors.end());
}

TEST_F(LevelMirrorTest, ABurningVampireThrowsFloorBurnSparksHidesAt19Point9AndStopsAt20)
{
    skipIntro();
    for (int index : {30, 33, 35})
        controls->mirrors[static_cast<std::size_t>(index)]->kind = MIRROR_ACTIVE;
    struct Row
    {
        float burn;
        std::size_t sparks;
        float after;
        bool visible;
    };
    // Sparks are the whole part of the burn before the step, which then adds 0.1 up to 20. A burn
    // of 5.5 throws 5 sparks and becomes 5.6; from 19.9 on the vampire is hidden, and at 20 no
    // spark is thrown.
    const Row rows[] = {{1.f, 1u, 1.1f, true},     {1.95f, 1u, 2.05f, true},  {5.5f, 5u, 5.6f, true},
                        {19.8f, 19u, 19.9f, true}, {19.9f, 19u, 20.f, false}, {20.f, 0u, 20.f, false}};
    for (const Row& row : rows)
    {
        room->burn1 = row.burn;
        // Shown again before each row, so a hidden vampire results from this trace and not from
        // the previous one.
        room->vampire1->graphic->setVisible(true);
        room->particles.particles.clear();
        room->beamOn = true;
        room->traceBeam();
        EXPECT_EQ(room->particles.particles.size(), row.sparks) << row.burn;
        EXPECT_NEAR(room->burn1, row.after, 1e-5f) << row.burn;
        EXPECT_EQ(room->vampire1->graphic->isVisible(), row.visible) << row.burn;
    }
}

TEST_F(LevelMirrorTest, TheSecondVampireBurnsOnlyOnceTheFirstIsGoneButCutsTheBeamAnyway)
{
    skipIntro();
    controls->mirrors.push_back(new Mirror(955.f, 1095.f, 64.f));
    controls->mirrors.back()->kind = MIRROR_FREE;
    controls->mirrors.back()->angle = 222.1f;
    // The angle and kind were set by hand, so the geometry the beam reflects from has to be
    // brought up to date before tracing.
    for (Mirror* segment : controls->mirrors)
        segment->updateGeometry();
    // The third segment passes about 70 from vampire 2; moved within 25 of it, the vampire cuts the drawn length.
    room->traceBeam();
    EXPECT_EQ(room->burn2, 1.f) << "vampire 1 is present";
    ASSERT_EQ(room->lastBeam().size(), 3u);
    const MirrorBeam::Segment third = room->lastBeam()[2];
    // Directions are 128 long, so dividing by 128 gives a unit step. The vampire lands 700 along
    // the third segment, then 10 to the side in x, which keeps it within the 25 that counts as a
    // hit.
    room->vampire2->position =
        V(third.start.x + third.direction.x / 128.f * 700.f + 10.f, third.start.y + third.direction.y / 128.f * 700.f);
    const std::size_t first = draws.size();
    room->traceBeam();
    EXPECT_EQ(room->burn2, 1.f);
    ASSERT_EQ(drawsOf("beam", first), 3);
    const MirrorBeam::Reach reach = MirrorBeam::reach(third, room->vampire2->position);
    ASSERT_LT(reach.across, 25.f);
    // The drawn length is the distance times 1/16, so a vampire met at 700 would give a scale of
    // 43.75.
    EXPECT_NEAR(draws.back().scale.y, reach.distance * 0.0625f, 1e-3f);
    EXPECT_LT(draws.back().scale.y, third.length * 0.0625f);
    // Once the first vampire is marked as gone, the same trace adds the usual 0.1 to the second
    // one's burn.
    room->vampire1->position = V(0.f, 0.f);
    room->traceBeam();
    EXPECT_NEAR(room->burn2, 1.1f, 1e-6f);
}

} // namespace
