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
#include "game/levels/MirrorRoomTable.h"
#include "game/states/Camera.h"
#include "game/states/CameraPath.h"
#include "game/states/GameManager.h"
#include "game/states/LevelTransition.h"
#include "graphics/AnimationControl.h"
#include "graphics/Sprite.h"
#include "support/EventInjection.h"
#include "support/LevelFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace
{

using V = kinra::Vector2<float>;

const V Mark1(1063.f, 1097.f);
const V Mark2(1063.f, 795.f);
const V Mark3(310.f, 790.f);
const V Window(425.f, 1380.f);
/// Near mark 1's variants (within 100) but outside its box.
const V BesideMark1(1063.f, 1170.f);
/// Far from every variant.
const V Alcove(1250.f, 1200.f);

PlayerActions pressing(bool shoot, bool interact = false, bool held = false)
{
    PlayerActions actions;
    actions.shoot = shoot ? 1 : 0;
    actions.interact = interact ? 1 : 0;
    actions.interactHeld = held ? 1 : 0;
    return actions;
}

class LevelMirrorTest : public testsupport::LevelFixture
{
protected:
    void SetUp() override
    {
        LevelFixture::SetUp();
        testsupport::registerFakeImage("mir", 16, 128);
        testsupport::registerFakeImage("lum", 32, 16);
        for (const char* name : {"Rideau", "Rideau_Inverse", "Trappe", "Vampire_Stand", "Vampire_Walk"})
            testsupport::registerFakeAnimation(name, 4, 100.f, 40, 40);
        useSectionText("name=mirror;physic_group_id=3;svg_count=2;svg_0_x=0;svg_0_y=0;svg_0_direction=4;svg_0_file=NULL;"
                       "svg_1_x=0;svg_1_y=720;svg_1_direction=1;svg_1_file=NULL;");
        room = build<LevelMirror>(STATE_LEVEL_MIRROR);
        hero = currentPlayerAs<PlayerTop>();
        ASSERT_NE(hero, nullptr);
        standAt(Alcove);
    }

    /// The hero's body and entity at place, at rest.
    void standAt(V place)
    {
        hero->body->setPosition(place, true);
        hero->body->setLinearVelocity(V(0.f, 0.f));
        hero->x = place.x;
        hero->y = place.y;
    }
    /// One frame with the hero held at place.
    void frameAt(V place, const PlayerActions& actions = {}, const std::vector<sf::Event>& events = {})
    {
        standAt(place);
        frame(0.025f, actions, events);
    }
    /// Frames at place until the intro is over (at most limit).
    void skipIntro()
    {
        for (int i = 0; i < 600 && room->introRunning; ++i)
            frameAt(Alcove);
        ASSERT_FALSE(room->introRunning);
    }
    /// Puts variant in play on mark from a fresh approach: a frame beside it (zone 4), the wheel turns to it, a
    /// shot, a frame on the used mark.
    void place(V mark, int variant)
    {
        frameAt(BesideMark1);
        frameAt(mark);
        ASSERT_GE(room->markZone, 1);
        ASSERT_LE(room->markZone, 3);
        while (room->selectedVariant != variant)
        {
            frameAt(mark, {}, {testsupport::wheelMoved(-1)});
            ASSERT_LE(room->selectedVariant, room->variantLast);
        }
        frameAt(mark, pressing(true));
        ASSERT_EQ(room->mirrors[static_cast<std::size_t>(variant)]->kind, MIRROR_ACTIVE);
        frameAt(mark);
    }
    /// Runs frames at place while condition holds, at most limit; false when the limit was reached.
    template <typename Condition>
    bool runWhile(V place, Condition condition, int limit = 2000)
    {
        for (int i = 0; i < limit; ++i)
        {
            if (!condition())
                return true;
            frameAt(place);
        }
        return !condition();
    }
    /// Solves the first vampire: variants 30, 33 and 35, the window, the kill and the return travel.
    void killFirst()
    {
        place(Mark1, 30);
        place(Mark2, 33);
        place(Mark3, 35);
        frameAt(Window, pressing(false, true));
        ASSERT_TRUE(room->beamOn);
        ASSERT_TRUE(runWhile(Window, [this] { return room->storyStep != 10; }));
    }
    int drawsOf(const std::string& kind, std::size_t from) const
    {
        return static_cast<int>(std::count_if(draws.begin() + static_cast<long>(from), draws.end(),
                                              [&kind](const DrawRecord& record) { return record.kind == kind; }));
    }

    LevelMirror* room = nullptr;
    PlayerTop* hero = nullptr;
};

TEST_F(LevelMirrorTest, BuildsItsCastWithThreeTriesAndTheExitOff)
{
    EXPECT_EQ(hero->health, 3);
    EXPECT_EQ(kinra::PhysicManager::getInstance()->getGravityStrength(), 0.f);
    ASSERT_EQ(room->mirrors.size(), 39u);
    EXPECT_EQ(room->mirrors[29]->kind, MIRROR_ACTIVE);
    EXPECT_NEAR(room->mirrors[31]->angle, -47.7f, 1e-4f);
    EXPECT_EQ(room->mirrors[4]->halfLength, 33);
    const std::vector<Entity*>& characters = GameManager::getInstance()->characters;
    ASSERT_EQ(characters.size(), 3u);
    EXPECT_EQ(characters[0], room->vampire1);
    EXPECT_EQ(characters[1], room->vampire2);
    EXPECT_EQ(characters[2], room->nanmor);
    EXPECT_EQ(room->nanmor->dialogs.size(), 2u);
    EXPECT_FALSE(room->exitSensor->isActive());
    EXPECT_EQ(cameraFollowLocked, 1);
    for (int travel = 0; travel < LevelMirror::TravelCount; ++travel)
        EXPECT_EQ(room->travels[static_cast<std::size_t>(travel)]->n, travel < LevelMirror::Fail1 ? 1 : 4);
}

TEST_F(LevelMirrorTest, TheIntroLooksAtNanmorThreeSecondsThenClosesTheCurtainAndFreesTheHero)
{
    int framesAtNanmor = 0;
    for (int i = 0; i < 600 && room->introRunning; ++i)
    {
        frameAt(Alcove);
        EXPECT_EQ(cameraFollowLocked, room->introRunning ? 1 : 0);
        if (room->storyStep == 1)
            ++framesAtNanmor;
        if (room->introRunning)
        {
            EXPECT_FALSE(hero->moving) << "frame " << i;
        }
    }
    ASSERT_FALSE(room->introRunning);
    EXPECT_EQ(framesAtNanmor, 119) << "3.0 s of 25 ms frames, the last one already on the way back";
    EXPECT_GE(room->introTimer, 3.f);
    EXPECT_TRUE(hero->moving);
    EXPECT_EQ(room->curtain->getAnimationName(), "Rideau_Inverse");
}

TEST_F(LevelMirrorTest, TheWheelStepsTheSelectionOnceAFrameAndWrapsBothWays)
{
    skipIntro();
    frameAt(Mark3);
    ASSERT_EQ(room->markZone, 3);
    ASSERT_EQ(room->selectedVariant, 35);
    struct Row
    {
        int delta;
        int expected;
    };
    const Row rows[] = {{-1, 36}, {-5, 37}, {-1, 38}, {-1, 35}, {1, 38}, {3, 37}, {0, 37}, {1, 36}, {1, 35}};
    for (const Row& row : rows)
    {
        frameAt(Mark3, {}, {testsupport::wheelMoved(row.delta)});
        EXPECT_EQ(room->selectedVariant, row.expected) << row.delta;
        EXPECT_EQ(room->placedVariant[2], row.expected);
    }
}

TEST_F(LevelMirrorTest, TheMarkBoxesAreStrict)
{
    skipIntro();
    struct Row
    {
        V place;
        int zone;
    };
    const Row rows[] = {{{1000.f, 1097.f}, 1}, {{999.f, 1097.f}, 4}, {{1126.f, 1034.f}, 1}, {{1063.f, 1033.f}, 4},
                        {{1063.f, 1161.f}, 4}, {{1063.f, 858.f}, 2}, {{1063.f, 859.f}, 4},  {{247.f, 790.f}, 3},
                        {{246.f, 790.f}, 4},   {{374.f, 790.f}, 4}};
    for (const Row& row : rows)
    {
        frameAt(row.place);
        EXPECT_EQ(room->markZone, row.zone) << row.place.x << "," << row.place.y;
    }
}

TEST_F(LevelMirrorTest, AUsedMarkFallsThroughToZoneFourUntilAReset)
{
    skipIntro();
    frameAt(Mark1);
    frameAt(Mark1, pressing(true));
    EXPECT_EQ(room->markUsed[0], 2);
    EXPECT_EQ(room->mirrors[30]->kind, MIRROR_ACTIVE);
    frameAt(Mark1);
    EXPECT_EQ(room->markZone, 4);
    EXPECT_EQ(room->selectedVariant, 100);
    EXPECT_FALSE(room->variantChosen);
    // A shot in zone 4 while vampire 1 is present places nothing.
    frameAt(Mark1, pressing(true));
    EXPECT_EQ(room->mirrors.size(), 39u);
    EXPECT_EQ(room->mirrors[31]->kind, MIRROR_VARIANT);
}

TEST_F(LevelMirrorTest, FarFromEveryVariantTheMarkAndSelectionKeepTheirValues)
{
    skipIntro();
    frameAt(Mark1);
    frameAt(Mark1, {}, {testsupport::wheelMoved(-1)});
    ASSERT_EQ(room->selectedVariant, 31);
    frameAt(V(1063.f, 946.f));
    EXPECT_EQ(room->markZone, 1);
    EXPECT_EQ(room->selectedVariant, 31);
    // Straight on to mark 2 without zone 4: the choice made on mark 1 is kept.
    frameAt(Mark2);
    EXPECT_EQ(room->markZone, 2);
    EXPECT_EQ(room->placedVariant[1], 31);
}

TEST_F(LevelMirrorTest, TheFreeMirrorComesOnlyAfterVampireOneAndOnce)
{
    skipIntro();
    frameAt(Alcove, pressing(true));
    EXPECT_EQ(room->mirrors.size(), 39u);
    room->vampire1->position = V(0.f, 0.f);
    room->markZone = 4;
    frameAt(Alcove, pressing(true));
    ASSERT_EQ(room->mirrors.size(), 40u);
    EXPECT_EQ(room->freeMirrorCount, 1);
    const Mirror& free = *room->mirrors[39];
    EXPECT_EQ(free.kind, MIRROR_FREE);
    EXPECT_EQ(free.halfLength, 64);
    const V mouse = ombel::InputManager::getInstance()->getMouse(0)->getPosition(false);
    EXPECT_FLOAT_EQ(free.x, mouse.x);
    EXPECT_FLOAT_EQ(free.y, mouse.y);
    frameAt(Alcove, pressing(true));
    EXPECT_EQ(room->mirrors.size(), 40u);
}

TEST_F(LevelMirrorTest, TheFreeMirrorTurnsThreeDegreesAFrameWithinReachAndWrapsAsTheRoomDoes)
{
    skipIntro();
    room->vampire1->position = V(0.f, 0.f);
    room->markZone = 4;
    frameAt(Alcove, pressing(true));
    ASSERT_EQ(room->mirrors.size(), 40u);
    Mirror& free = *room->mirrors[39];
    free.x = 700.f;
    free.y = 1200.f;
    struct Row
    {
        float from;
        int delta;
        float to;
    };
    const Row rows[] = {{358.1f, 1, 0.1f}, {0.1f, -1, -2.9f}, {10.f, 4, 13.f}, {10.f, -7, 7.f},
                        {3.f, -1, 0.1f},   {359.f, 1, 0.1f},  {45.f, 0, 45.f}};
    for (const Row& row : rows)
    {
        free.angle = row.from;
        frameAt(V(750.f, 1200.f), {}, {testsupport::wheelMoved(row.delta)});
        EXPECT_NEAR(free.angle, row.to, 1e-4f) << row.from << " by " << row.delta;
    }
    free.angle = 45.f;
    frameAt(V(801.f, 1200.f), {}, {testsupport::wheelMoved(1)});
    EXPECT_EQ(free.angle, 45.f) << "out of reach";
}

TEST_F(LevelMirrorTest, HoldingInteractCarriesTheFreeMirrorWithTheHero)
{
    skipIntro();
    room->vampire1->position = V(0.f, 0.f);
    room->markZone = 4;
    frameAt(Alcove, pressing(true));
    Mirror& free = *room->mirrors[39];
    free.x = 700.f;
    free.y = 1200.f;
    frameAt(V(760.f, 1200.f), pressing(false, false, true));
    EXPECT_EQ(free.x, 760.f);
    frameAt(V(840.f, 1210.f), pressing(false, false, true));
    EXPECT_EQ(free.x, 840.f);
    EXPECT_EQ(free.y, 1210.f);
    frameAt(V(900.f, 1210.f));
    EXPECT_EQ(free.x, 840.f) << "let go";
    frameAt(V(1000.f, 1210.f), pressing(false, false, true));
    EXPECT_EQ(free.x, 840.f) << "out of reach";
}

TEST_F(LevelMirrorTest, TheSolvedFirstVampireBurnsOutThenTheMarksAreFreeAgain)
{
    skipIntro();
    place(Mark1, 30);
    place(Mark2, 33);
    place(Mark3, 35);
    EXPECT_EQ(room->placedVariant[0], 30);
    EXPECT_EQ(room->placedVariant[1], 33);
    EXPECT_EQ(room->placedVariant[2], 35);
    frameAt(Window, pressing(false, true));
    ASSERT_TRUE(room->beamOn);
    EXPECT_FALSE(hero->moving);
    EXPECT_EQ(room->curtain->getAnimationName(), "Rideau");
    EXPECT_EQ(room->lastBeam().size(), 5u);
    EXPECT_GT(room->burn1, 1.f);
    EXPECT_EQ(room->attemptState, 0);
    EXPECT_EQ(room->runningTravel(), LevelMirror::Kill1);

    ASSERT_TRUE(runWhile(Window, [this] { return room->storyStep != 3; }));
    EXPECT_GE(room->burn1, 20.f);
    EXPECT_EQ(room->vampire1->position.x, 0.f);
    EXPECT_FALSE(room->beamOn);
    EXPECT_EQ(room->shadowState, 1);
    EXPECT_EQ(room->curtain->getAnimationName(), "Rideau_Inverse");
    EXPECT_EQ(room->markUsed, (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(room->placedVariant, (std::array<int, 3>{0, 0, 0}));
    for (int variant = 30; variant <= 38; ++variant)
        EXPECT_EQ(room->mirrors[static_cast<std::size_t>(variant)]->kind, MIRROR_VARIANT) << variant;
    EXPECT_EQ(room->attemptState, 0);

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
    ASSERT_EQ(room->mirrors.size(), 40u);
    Mirror& free = *room->mirrors[39];
    // Carried there by the hero, then turned by the wheel 74 times.
    free.x = 955.f;
    free.y = 1095.f;
    free.angle = 0.1f;
    for (int i = 0; i < 74; ++i)
        frameAt(V(955.f, 1160.f), {}, {testsupport::wheelMoved(1)});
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
    EXPECT_EQ(room->mirrors[39]->kind, MIRROR_FREE) << "the free mirror stays";

    ASSERT_TRUE(runWhile(Window, [this] { return room->storyStep != 10; }));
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
        draws.clear();
        frameAt(Alcove);
        if (!room->introRunning)
            break;
        ASSERT_EQ(bandDraws(), 1) << "frame " << frames << " of the intro";
        EXPECT_EQ(draws.back().kind, "bands") << "frame " << frames << " of the intro";
    }
    EXPECT_GT(frames, 300);
    // The frame the intro ends in closes the curtain without bands, as do the frames after it.
    EXPECT_EQ(bandDraws(), 0);
    draws.clear();
    frameAt(Alcove);
    EXPECT_EQ(bandDraws(), 0);
}

TEST_F(LevelMirrorTest, TheShadowsOfTheirStateAreDrawnByTheDrawNeverByTheUpdate)
{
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
        EXPECT_EQ(shadowDraws(), 2 - state) << "draw, shadow state " << state;
    }
}

TEST_F(LevelMirrorTest, AMissCostsATryWithTheVampireWalkingToNanmorAndBack)
{
    skipIntro();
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
    EXPECT_EQ(room->curtain->getAnimationName(), "Rideau_Inverse");
    EXPECT_EQ(room->mirrors[31]->kind, MIRROR_VARIANT);
    EXPECT_EQ(room->markUsed[0], 0);
    EXPECT_EQ(room->placedVariant[0], 0);
    // The travel is made anew for the next miss.
    EXPECT_EQ(room->travels[LevelMirror::Fail1]->passes, 0);
    EXPECT_EQ(room->travels[LevelMirror::Fail1]->index, 0);
}

TEST_F(LevelMirrorTest, TheWalkBackStopsWithinTenOfTheVampiresPlace)
{
    skipIntro();
    frameAt(Window, pressing(false, true));
    ASSERT_EQ(room->attemptState, 1);
    int stoppedAtPass = 0;
    ASSERT_TRUE(runWhile(Window,
                         [&]
                         {
                             const CameraPath& path = *room->travels[LevelMirror::Fail1];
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

TEST_F(LevelMirrorTest, AMissOfTheSecondVampireKeepsTheFreeMirrorAndLeavesTheCurtainOpen)
{
    skipIntro();
    killFirst();
    frameAt(Alcove, pressing(true));
    Mirror& free = *room->mirrors[39];
    free.x = 700.f;
    free.y = 1200.f;
    free.angle = 30.f;
    frameAt(Window, pressing(false, true));
    ASSERT_TRUE(room->beamOn);
    EXPECT_EQ(room->attemptState, 2);
    ASSERT_TRUE(runWhile(Window, [this] { return room->attemptState == 2; }));
    EXPECT_EQ(hero->health, 2);
    EXPECT_FALSE(room->beamOn);
    EXPECT_EQ(room->curtain->getAnimationName(), "Rideau") << "failure 2 leaves it open";
    EXPECT_NEAR(room->vampire2->position.x, 800.f, 10.f);
    EXPECT_EQ(free.x, 700.f);
    EXPECT_EQ(free.angle, 30.f);
    EXPECT_EQ(free.kind, MIRROR_FREE);
}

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
    EXPECT_EQ(room->curtain->getAnimationName(), "Rideau_Inverse");
    EXPECT_EQ(room->attemptState, 1);
}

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
    EXPECT_NEAR(window->normal->getX(), 127.9998f, 1e-3f);
    EXPECT_NEAR(window->normal->getY(), -0.2234f, 1e-3f);
    EXPECT_EQ(std::find(room->mirrors.begin(), room->mirrors.end(), window), room->mirrors.end());
}

TEST_F(LevelMirrorTest, ABurningVampireThrowsFloorBurnSparksHidesAt19Point9AndStopsAt20)
{
    skipIntro();
    for (int index : {30, 33, 35})
        room->mirrors[static_cast<std::size_t>(index)]->kind = MIRROR_ACTIVE;
    struct Row
    {
        float burn;
        std::size_t sparks;
        float after;
        bool visible;
    };
    const Row rows[] = {{1.f, 1u, 1.1f, true},     {1.95f, 1u, 2.05f, true},  {5.5f, 5u, 5.6f, true},
                        {19.8f, 19u, 19.9f, true}, {19.9f, 19u, 20.f, false}, {20.f, 0u, 20.f, false}};
    for (const Row& row : rows)
    {
        room->burn1 = row.burn;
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
    room->mirrors.push_back(new Mirror(955.f, 1095.f, 64.f));
    room->mirrors.back()->kind = MIRROR_FREE;
    room->mirrors.back()->angle = 222.1f;
    for (Mirror* segment : room->mirrors)
        segment->updateGeometry();
    // The third segment passes about 70 from vampire 2; moved within 25 of it, the vampire cuts the drawn length.
    room->traceBeam();
    EXPECT_EQ(room->burn2, 1.f) << "vampire 1 is present";
    ASSERT_EQ(room->lastBeam().size(), 3u);
    const MirrorBeam::Segment third = room->lastBeam()[2];
    room->vampire2->position =
        V(third.start.x + third.direction.x / 128.f * 700.f + 10.f, third.start.y + third.direction.y / 128.f * 700.f);
    const std::size_t first = draws.size();
    room->traceBeam();
    EXPECT_EQ(room->burn2, 1.f);
    ASSERT_EQ(drawsOf("beam", first), 3);
    const MirrorBeam::Reach reach = MirrorBeam::reach(third, room->vampire2->position);
    ASSERT_LT(reach.across, 25.f);
    EXPECT_NEAR(draws.back().scale.y, reach.distance * 0.0625f, 1e-3f);
    EXPECT_LT(draws.back().scale.y, third.length * 0.0625f);
    room->vampire1->position = V(0.f, 0.f);
    room->traceBeam();
    EXPECT_NEAR(room->burn2, 1.1f, 1e-6f);
}

} // namespace
