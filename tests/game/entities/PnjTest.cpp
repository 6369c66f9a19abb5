// Pnj: the picture and the marker, the box flow, the talk logic of each behaviour against the side-view hero in a
// level, the marker's fade, drawNpcDialogs over other characters, and the input lock left by a talk.
#include "game/entities/Pnj.h"

#include "Core/DataManager.h"
#include "game/common/ProgramState.h"
#include "game/entities/EntityConstants.h"
#include "game/entities/Objects_Inventory.h"
#include "game/entities/PlayerISO.h"
#include "game/entities/PlayerKindRegistry.h"
#include "game/entities/PlayerScroll.h"
#include "game/states/GameManager.h"
#include "game/states/Hud.h"
#include "game/states/StateManager.h"
#include "game/states/StateRegistry.h"
#include "game/ui/Dialog.h"
#include "graphics/AnimationControl.h"
#include "graphics/Sprite.h"
#include "support/QuestLevel.h"
#include "support/ScrollWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>

using testsupport::hold;
using testsupport::QuestLevel;

namespace
{

// The side-view and isometric markers. Which of them a character gets depends on the state flag at
// the time it is constructed.
const char* const SideMarker = "indic_pnj_havetotalk_scroll";
const char* const IsometricMarker = "indic_pnj_havetotalk_iso";

/// The pictures a character shows, as sizes only.
void registerNpcPictures()
{
    testsupport::registerFakeImage(SideMarker, 32, 48);
    testsupport::registerFakeImage(IsometricMarker, 30, 40);
    testsupport::registerFakeImage("GluttonWarrior", 120, 180);
    testsupport::registerFakeImage("OldLady", 90, 150);
    testsupport::registerFakeImage("Orop", 80, 60);
    testsupport::registerFakeAnimation("campfire", 4, 100.f, 240, 200);
    testsupport::registerFakeAnimation("anm_objet_effet", 4, 100.f, 64, 64);
    testsupport::registerFakeAnimation("BOULE_BLANCHE", 4, 100.f, 40, 30);
    testsupport::registerFakeImage("silex", 32, 32);
}

// A frame's input with nothing but the interact action pressed, which is what pages an open box.
PlayerActions interact()
{
    PlayerActions actions;
    actions.interact = 1;
    return actions;
}

/// A character of the level, standing dx right of and dy below where the hero stands.
class PnjTest : public testsupport::ScrollWorld
{
protected:
    void SetUp() override
    {
        ScrollWorld::SetUp();
        registerNpcPictures();
        // The hero is put on the floor before any character exists, because addNpc places
        // characters relative to where he stands.
        place(Spot::Floor);
        // The raw pointer stays with the fixture for setting the quest values, while ownership
        // passes to the state manager on the next line.
        level = new QuestLevel();
        makeCurrentState(STATE_LEVEL1, std::unique_ptr<MotherState>(level));
    }

    void TearDown() override
    {
        // The lists are emptied while a level kept by leaveQuestLevel still exists; then that
        // level goes, and the base class takes the world down last.
        GameManager::getInstance()->clearLists();
        detached.reset();
        ScrollWorld::TearDown();
    }

    /// Makes a plain screen current in place of the quest level, which is kept (with the game manager's lists)
    /// until the test ends.
    void leaveQuestLevel()
    {
        StateManager* states = StateManager::getInstance();
        // detached takes the level over before the manager's pointer is overwritten, so the level
        // still has exactly one owner. No state change is requested, which is why the characters
        // and objects stay.
        detached.reset(states->currentState);
        states->currentState = new testsupport::RecordingState("plain", std::make_shared<std::vector<std::string>>());
    }

    Pnj* addNpc(int behaviour, float dx, int boxes, float dy = 0.f)
    {
        // The new character is handed to the game manager's list, which is emptied at the end of
        // the test. The behaviour number selects the talk logic, and the boxes are named dial_0,
        // dial_1 and so on.
        auto* npc =
            new Pnj("dial_pnj1.png", "lvl1/GluttonWarrior.png", kinra::Vector2<float>(hero->x + dx, hero->y + dy),
                    kinra::Vector2<float>(100.f, 100.f), kinra::Vector2<float>(850.f, 200.f), behaviour);
        for (int i = 0; i < boxes; ++i)
            npc->addDialog("dial_" + std::to_string(i), "KEOLI:line " + std::to_string(i));
        GameManager::getInstance()->characters.push_back(npc);
        return npc;
    }

    // One game frame of 25 ms, so 40 steps make one second.
    void step(const PlayerActions& actions = {}) { tick(0.025f, actions); }
    void page(int times)
    {
        // A press also pages a box that is opened in its own frame, so no plain frame is needed
        // between presses: after one step, page(2) goes from box 0 to box 2.
        for (int i = 0; i < times; ++i)
            step(interact());
    }

    static bool locked() { return GameManager::getInstance()->inputLock != 0; }

    /// Plain entities of the objects list standing at (x, y).
    static int objectsAt(float x, float y)
    {
        const std::vector<Entity*>& objects = GameManager::getInstance()->objects;
        // Comparing floats exactly works because the tests look for entities at the literal
        // coordinates where they were created.
        return static_cast<int>(
            std::count_if(objects.begin(), objects.end(), [x, y](const Entity* e) { return e->x == x && e->y == y; }));
    }

    /// Owned by the state manager, or by detached once left.
    QuestLevel* level = nullptr;
    // Empty unless a test calls leaveQuestLevel.
    std::unique_ptr<MotherState> detached;
};

TEST_F(PnjTest, PictureNamedByTheFileStemAndCentred)
{
    Pnj* npc = addNpc(2, 0.f, 0);
    ombel::DataManager* data = ombel::DataManager::getInstance();
    // Folder and extension are dropped: "lvl1/GluttonWarrior.png" is looked up as
    // "GluttonWarrior".
    EXPECT_EQ(npc->graphic->getImage().get(), data->getImage("GluttonWarrior").get());
    EXPECT_EQ(npc->type, EntityType::NonPlayer);
    EXPECT_EQ(npc->z, 100.f);
    EXPECT_EQ(npc->boxImagePath, "../../../Data/Asset/Interface/Dialbox/dial_pnj1.png");
    EXPECT_EQ(npc->helpImagePath, "../../../Data/Asset/Interface/Dialbox/infobulle.png");

    // A local character that never enters the game's lists, so it is destroyed at the end of the
    // test and nothing else may delete it.
    Pnj missing("dial_pnj1.png", "lvl9/Nobody.png", kinra::Vector2<float>(10.f, 20.f), {}, {850.f, 200.f}, 2);
    ASSERT_NE(missing.graphic, nullptr);
    EXPECT_EQ(missing.graphic->getImage().get(), nullptr) << "a missing picture is an empty sprite";
}

struct MarkerCase
{
    int state;
    const char* marker;
    // How far above the character's position the marker stands: with y at 810, a rise of 130 puts
    // it at 680 and one of 70 at 740.
    float rise;
};

// GoogleTest prints parameters with this operator, so a failing case is reported by its state
// instead of as raw bytes.
std::ostream& operator<<(std::ostream& out, const MarkerCase& row)
{
    return out << "state " << row.state;
}

// Joins the fixture with a parameter, so that each row runs as a test of its own in a freshly
// built world.
class PnjMarkerTest : public PnjTest, public ::testing::WithParamInterface<MarkerCase>
{
};

TEST_P(PnjMarkerTest, MarkerByTheLevelBeingBuilt)
{
    // Set before the construction below, since the constructor picks both the marker's picture and
    // its height from it.
    StateManager::getInstance()->currentStateFlag = GetParam().state;
    Pnj npc("dial_pnj4.png", "Iso/pnj_iso.png", kinra::Vector2<float>(880.f, 810.f), {0.f, 500.f}, {1280.f, 220.f}, 7);
    EXPECT_EQ(npc.indicator->getImage().get(), ombel::DataManager::getInstance()->getImage(GetParam().marker).get());
    const kinra::Vector2<float> at = npc.indicator->getPosition(1);
    EXPECT_FLOAT_EQ(at.x, 880.f);
    EXPECT_FLOAT_EQ(at.y, 810.f - GetParam().rise);
}

// The mirror room alone changes the picture and level 3 alone changes the rise. The other two
// states share the side-view marker at 130.
INSTANTIATE_TEST_SUITE_P(States, PnjMarkerTest,
                         ::testing::Values(MarkerCase{STATE_LEVEL_MIRROR, IsometricMarker, 130.f},
                                           MarkerCase{STATE_LEVEL3, SideMarker, 70.f},
                                           MarkerCase{STATE_LEVEL1, SideMarker, 130.f},
                                           MarkerCase{STATE_LEVEL2_FOREST, SideMarker, 130.f}));

TEST_F(PnjTest, AddDialogMakesOnePageBoxesOnTheirPictures)
{
    Pnj* npc = addNpc(2, 5000.f, 0);
    npc->addDialog("dial_warr_a2", "KEOLI:Pardon ?");
    npc->addDialog("Help_2", "Gr\u00e2ce \u00e0 l'arc");
    ASSERT_EQ(npc->dialogs.size(), 2u);
    const Dialog& speech = *npc->dialogs[0];
    EXPECT_EQ(speech.name, "dial_warr_a2");
    // The break after the colon gives the speaker a line of his own, hence two lines to the page.
    // The help text names no speaker and takes one.
    EXPECT_EQ(speech.text, "KEOLI:\nPardon ?");
    EXPECT_EQ(speech.linesPerPage, 2);
    EXPECT_EQ(speech.characterSize, 24);
    EXPECT_EQ(speech.displayTimeMs, -1);
    EXPECT_EQ(speech.boxImage, npc->boxImagePath);
    EXPECT_EQ(speech.position.x, 100.f);
    EXPECT_EQ(speech.size.x, 850.f);
    EXPECT_EQ(npc->dialogs[1]->boxImage, npc->helpImagePath);
    EXPECT_EQ(npc->dialogs[1]->linesPerPage, 1);
}

TEST_F(PnjTest, BoxFlowStopsAtTheLastBoxAndKeepsItClosed)
{
    // Behaviour 5 opens its current box every frame, wherever the hero is.
    Pnj* npc = addNpc(5, 5000.f, 2);
    step();
    EXPECT_TRUE(npc->open);
    EXPECT_EQ(npc->current, 0);
    // The press closes box 0 and moves on to box 1, which stays closed until the logic of the next
    // frame opens it.
    page(1);
    EXPECT_EQ(npc->current, 1);
    EXPECT_FALSE(npc->open);
    // In this one frame box 1 is opened by the logic and then paged. As it is the last, current
    // stays on it rather than moving to 2.
    page(1);
    EXPECT_EQ(npc->current, 1) << "current never passes the last box";
    for (int i = 0; i < 3; ++i)
    {
        step();
        EXPECT_FALSE(npc->open) << "a finished last box stays closed though the logic opens it";
        EXPECT_EQ(npc->current, 1);
    }
}

TEST_F(PnjTest, WithoutBoxesOrWithAnUnknownBehaviourNothingHappens)
{
    // Behaviour 5 would open a box at any distance, but here there is none. 0 and 18 do have boxes
    // and lie just outside 1 to 17, the lowest and highest numbers used elsewhere in these tests.
    Pnj* bare = addNpc(5, 0.f, 0);
    Pnj* zero = addNpc(0, 0.f, 3);
    Pnj* eighteen = addNpc(18, 0.f, 3);
    page(3);
    for (const Pnj* npc : {bare, zero, eighteen})
    {
        EXPECT_FALSE(npc->open);
        EXPECT_EQ(npc->current, 0);
        EXPECT_TRUE(npc->indicatorShown);
    }
    EXPECT_FALSE(locked());
}

struct ReachCase
{
    int behaviour;
    // Horizontal distance from the hero. Negative values put the character on his left, where the
    // reach must be the same.
    float dx;
    bool inReach;
};

std::ostream& operator<<(std::ostream& out, const ReachCase& row)
{
    return out << "behaviour " << row.behaviour << " at " << row.dx;
}

class PnjReachTest : public PnjTest, public ::testing::WithParamInterface<ReachCase>
{
};

// The distance also counts the character's depth of 100 for some behaviours. A radius of 120 then
// reaches sqrt(14400 - 10000), about 66.3 along x, so 65 is inside and 68 outside; a radius of 170
// reaches about 137.5, between 136 and 139.
TEST_P(PnjReachTest, OpensStrictlyInsideItsRadius)
{
    const ReachCase& row = GetParam();
    Pnj* npc = addNpc(row.behaviour, row.dx, 3);
    step();
    EXPECT_EQ(npc->open, row.inReach);
    // Opening hides the marker at once for behaviour 6 and for those from 8 on. Behaviours 1 to 4
    // and 7 keep theirs while the talk goes on, and out of reach it stays in every case.
    EXPECT_EQ(npc->indicatorShown, !(row.inReach && (row.behaviour == 6 || row.behaviour >= 8)));
}

// 2-D radii are met along x; a 3-D radius r from depth 100 within sqrt(r * r - 100 * 100) along x. Each case
// stands clear of the distance's 0.2 % error.
INSTANTIATE_TEST_SUITE_P(Radii, PnjReachTest,
                         ::testing::Values(ReachCase{1, 65.f, true}, ReachCase{1, 68.f, false},
                                           ReachCase{1, -65.f, true}, ReachCase{2, 149.f, true},
                                           ReachCase{2, 151.f, false}, ReachCase{2, -149.f, true},
                                           ReachCase{3, 136.f, true}, ReachCase{3, 139.f, false},
                                           ReachCase{4, 169.f, true}, ReachCase{4, 171.f, false},
                                           ReachCase{6, 110.f, true}, ReachCase{6, 113.f, false},
                                           ReachCase{7, 49.f, true}, ReachCase{7, 51.f, false},
                                           ReachCase{8, 49.f, true}, ReachCase{17, 51.f, false}));

TEST_F(PnjTest, HoldStopsTheHeroWhileTheInputIsLocked)
{
    // The walk's push moves the body from the next frame's step on: alone, the hero walks away from frame 1.
    const std::vector<testsupport::TraceRow> alone = run({hold(0, 3, "L")}, 4);
    EXPECT_LT(alone[1].velocity.x, 0.f);
    // Back to the starting place, so that the second run differs from the first only by the
    // character next to him.
    place(Spot::Floor);
    // Beside the old woman, the talk locks on frame 0 and the hold stops him on every later frame.
    addNpc(2, 100.f, 3);
    const std::vector<testsupport::TraceRow> rows = run({hold(0, 3, "L")}, 4);
    ASSERT_TRUE(locked());
    for (int frame = 1; frame < 4; ++frame)
        EXPECT_EQ(rows[static_cast<std::size_t>(frame)].velocity.x, 0.f) << "frame " << frame;
}

TEST_F(PnjTest, LockPausesTheEnemiesAndReleaseResumesThem)
{
    testsupport::registerFakeAnimation("enemy_walk", 4, 100.f, 40, 40);
    // A plain character marked as an enemy, with a playing animation through which the pause can
    // be observed.
    auto* enemy = new Character(hero->x + 900.f, hero->y, 0.f);
    enemy->type = EntityType::Enemy;
    enemy->health = 1;
    enemy->graphic = new ombel::Sprite(ombel::DataManager::getInstance()->getAnimation("enemy_walk"));
    GameManager::getInstance()->characters.push_back(enemy);
    Pnj* npc = addNpc(2, 0.f, 3);

    step();
    EXPECT_TRUE(locked());
    EXPECT_FALSE(enemy->graphic->getAnimationControl()->isPlaying());
    // The three presses page boxes 0, 1 and 2. The last one ends the talk, and that same frame
    // releases the input and starts the enemy's animation again.
    page(3);
    EXPECT_FALSE(locked());
    EXPECT_FALSE(npc->indicatorShown);
    EXPECT_TRUE(enemy->graphic->getAnimationControl()->isPlaying());
}

TEST_F(PnjTest, OldWomanTalksOnceThroughHerThreeBoxes)
{
    Pnj* npc = addNpc(2, 0.f, 3);
    step();
    EXPECT_TRUE(npc->open);
    EXPECT_TRUE(locked());
    // Two presses pass boxes 0 and 1 and leave box 2 still to be read, so the lock has to hold.
    page(2);
    EXPECT_EQ(npc->current, 2);
    EXPECT_TRUE(locked());
    EXPECT_TRUE(npc->indicatorShown);
    page(1);
    EXPECT_FALSE(locked());
    EXPECT_FALSE(npc->indicatorShown);
    EXPECT_EQ(npc->lastIndex, 2);
    // current still points at box 2 after the end. That box is finished, so it neither opens nor
    // locks again although the hero stands within reach.
    step();
    EXPECT_FALSE(npc->open);
    EXPECT_FALSE(locked()) << "a finished talk never locks again";
}

TEST_F(PnjTest, OldWomanRecordsHerProgressOutOfReach)
{
    Pnj* npc = addNpc(2, 500.f, 3);
    // Progress is set by hand with the hero 500 away, well outside her reach of 150: the index is
    // recorded all the same, but nothing is locked.
    npc->current = 1;
    step();
    EXPECT_EQ(npc->lastIndex, 1);
    EXPECT_FALSE(locked());
}

TEST_F(PnjTest, VeteransEndOnTheirSecondToLastBox)
{
    Pnj* npc = addNpc(3, 0.f, 4);
    step();
    EXPECT_TRUE(locked());
    // Boxes 0 to 2 are read and current arrives at 3. The talk ends only when the next frame's
    // logic finds it there, which is why one more step is needed before the lock is gone.
    page(3);
    EXPECT_EQ(npc->current, 3);
    EXPECT_TRUE(npc->indicatorShown);
    step();
    EXPECT_FALSE(locked());
    EXPECT_FALSE(npc->indicatorShown);
    step();
    EXPECT_FALSE(npc->open) << "the last box is never opened";
    EXPECT_FALSE(npc->dialogs[3]->isFinished());
}

// A talk begun mid-jump: the hero comes within reach for one frame, flies on and lands out of it. Once he is out of
// reach the talk lets the input go, so he is never left locked; back in reach, the talk holds him again.
TEST_F(PnjTest, VeteransLetTheInputGoWhenTheHeroLandsOutOfReach)
{
    // 120 to the left is just within the reach of about 137 along x, so the talk can start before
    // the jump carries him off.
    Pnj* npc = addNpc(3, -120.f, 4);
    // y grows downward, so -1500 throws him up while 500 carries him to the right, away from the
    // veterans.
    hero->bodies.front()->setLinearVelocity(kinra::Vector2<float>(500.f, -1500.f));
    step();
    ASSERT_TRUE(locked()) << "the talk starts within reach";
    for (int frame = 0; frame < 40; ++frame)
        step();
    ASSERT_GT(hero->x - npc->x, 140.f) << "the hero landed out of reach";
    EXPECT_FALSE(locked());
    // Out of reach the open box can still be paged; the next one waits for the hero's return.
    page(3);
    // Only the first of the three presses finds an open box. It moves on from box 0, and box 1 is
    // not opened while the hero is away.
    EXPECT_EQ(npc->current, 1);
    EXPECT_FALSE(npc->open);
    EXPECT_FALSE(locked());
    const float landed = hero->x;
    run({hold(0, 20, "R")}, 20);
    EXPECT_GT(hero->x, landed + 50.f) << "the hero walks again";
}

struct FlyAwayCase
{
    int behaviour;
    // The radius of the talk. The test adds 50 to it, which is outside whether or not the depth
    // counts.
    float reach;
    // More than one box each, so that the talk is still unfinished when the hero comes back.
    int boxes;
};

std::ostream& operator<<(std::ostream& out, const FlyAwayCase& row)
{
    return out << "behaviour " << row.behaviour;
}

class PnjFlyAwayTest : public PnjTest, public ::testing::WithParamInterface<FlyAwayCase>
{
};

// Every talk that locks lets the input go once the hero is out of its reach (carried off by a jump or a blow), and
// locks again when he comes back with the talk unfinished.
TEST_P(PnjFlyAwayTest, LetsTheInputGoOutOfReach)
{
    const FlyAwayCase& row = GetParam();
    addNpc(row.behaviour, 0.f, row.boxes);
    step();
    ASSERT_TRUE(locked()) << "the talk starts within reach";
    kinra::PhysicObject* body = hero->bodies.front();
    const kinra::Vector2<float> start = body->getPosition();
    // The body is moved rather than the entity; the next step sees the new distance, for example
    // 120 + 50 = 170 for behaviour 1.
    body->setPosition(kinra::Vector2<float>(start.x + row.reach + 50.f, start.y), true);
    step();
    EXPECT_FALSE(locked());
    body->setPosition(start, true);
    step();
    EXPECT_TRUE(locked()) << "back in reach, the unfinished talk holds him again";
}

INSTANTIATE_TEST_SUITE_P(Talks, PnjFlyAwayTest,
                         ::testing::Values(FlyAwayCase{1, 120.f, 13}, FlyAwayCase{2, 150.f, 3},
                                           FlyAwayCase{3, 170.f, 4}, FlyAwayCase{4, 170.f, 4}));

TEST_F(PnjTest, VeteransHoldTheHeroAgainBackInReach)
{
    Pnj* npc = addNpc(3, -120.f, 4);
    hero->bodies.front()->setLinearVelocity(kinra::Vector2<float>(500.f, -1500.f));
    // The same jump as in the landing test, taken in one go: one frame for the start of the talk
    // and 40 for the flight.
    for (int frame = 0; frame < 41; ++frame)
        step();
    ASSERT_FALSE(locked());
    // Walking back toward the veterans, the hero comes into reach with the talk unfinished: it locks again.
    run({hold(0, 60, "L")}, 60);
    EXPECT_TRUE(locked());
    // Below 3 the talk still has boxes to show. At 3 it would be over, and coming back could not
    // lock the input again.
    EXPECT_LT(npc->current, 3);
    page(3);
    step();
    EXPECT_FALSE(locked());
}

TEST_F(PnjTest, VeteransOutOfReachLeaveAnotherTalksLock)
{
    // The veterans come first in the list and are out of reach. The second step matters, for only
    // then does their logic run while the old woman's lock is already set, and it must not release
    // a lock they did not make.
    addNpc(3, 500.f, 4);
    addNpc(2, 0.f, 3);
    step();
    step();
    EXPECT_TRUE(locked()) << "the old woman's talk keeps the hero";
}

TEST_F(PnjTest, PeasantHoldsTheHeroUntilHerLastBoxIsPaged)
{
    Pnj* npc = addNpc(4, 100.f, 4);
    step();
    EXPECT_TRUE(locked());
    // While the talk holds him the hero is also stuck for half a second, a second hold beside the
    // input lock.
    EXPECT_FLOAT_EQ(hero->stuckTimer, 0.5f);
    page(3);
    EXPECT_EQ(npc->current, 3);
    EXPECT_TRUE(locked());
    page(1);
    EXPECT_FALSE(locked());
    // One past the last box, 3, which marks the talk as over. The old woman's record stops at the
    // last index itself.
    EXPECT_EQ(npc->lastIndex, 4);
    EXPECT_FALSE(npc->indicatorShown);
    // Cleared by hand, so that a talk that started once more would show by setting it again.
    hero->stuckTimer = 0.f;
    step();
    EXPECT_FALSE(locked()) << "the talk never opens again";
    EXPECT_FALSE(npc->open);
    EXPECT_EQ(hero->stuckTimer, 0.f);
}

TEST_F(PnjTest, PrisonersOpenWithoutLocking)
{
    Pnj* call = addNpc(5, 3000.f, 1);
    Pnj* thanks = addNpc(6, 2000.f, 1);
    step();
    EXPECT_TRUE(call->open);
    EXPECT_FALSE(call->indicatorShown);
    EXPECT_FALSE(thanks->open);
    // The sprite is invisible although the flag checked on the next line is still true: the flag
    // asks for a marker, and this behaviour hides the picture itself.
    EXPECT_FALSE(thanks->indicator->isVisible()) << "the thanking prisoner never shows his marker";
    EXPECT_TRUE(thanks->indicatorShown);
    EXPECT_FALSE(locked());
}

struct SpeakerCase
{
    int behaviour;
    int arrowsBefore;
    int arrowsAfter;
};

std::ostream& operator<<(std::ostream& out, const SpeakerCase& row)
{
    return out << "behaviour " << row.behaviour << " arrows " << row.arrowsBefore;
}

class PnjSpeakerTest : public PnjTest, public ::testing::WithParamInterface<SpeakerCase>
{
};

TEST_P(PnjSpeakerTest, OpensRetiresAndTopsUpTheArrows)
{
    const SpeakerCase& row = GetParam();
    hero->arrows = row.arrowsBefore;
    Pnj* npc = addNpc(row.behaviour, 20.f, 1);
    step();
    EXPECT_TRUE(npc->open);
    EXPECT_FALSE(npc->indicatorShown);
    EXPECT_FALSE(locked());
    EXPECT_EQ(hero->arrows, row.arrowsAfter);
}

// Behaviours 11 and 12 raise the arrows to 15 but never lower them: 3 and 14 become 15, while 20
// stays. The other speakers leave the count as it was.
INSTANTIATE_TEST_SUITE_P(Village, PnjSpeakerTest,
                         ::testing::Values(SpeakerCase{8, 3, 3}, SpeakerCase{10, 3, 3}, SpeakerCase{11, 3, 15},
                                           SpeakerCase{12, 14, 15}, SpeakerCase{12, 20, 20}, SpeakerCase{17, 3, 3}));

/// The blacksmith's thirteen boxes, in reach, with the first level's flint and small animal.
class BlacksmithTest : public PnjTest
{
protected:
    void SetUp() override
    {
        PnjTest::SetUp();
        smith = addNpc(1, 0.f, 13);
        flint = new Objects_Inventory(4444.f, 1936.f, 99.f, Objects_Inventory::Flint, true, false);
        animal = new Objects_Inventory(9790.f, 198.f, 100.f, Objects_Inventory::SmallAnimal, false, true);
        // Both objects go into the game manager's list, which is emptied at the end of the test.
        // The fixture and the level only borrow them.
        GameManager::getInstance()->objects.push_back(flint);
        GameManager::getInstance()->objects.push_back(animal);
        // The talk reaches the flint and the animal through the current level, so without these
        // links it could not mark them as wanted.
        level->smith = smith;
        level->flint = flint;
        level->animal = animal;
    }

    Pnj* smith = nullptr;
    Objects_Inventory* flint = nullptr;
    Objects_Inventory* animal = nullptr;
};

TEST_F(BlacksmithTest, FlintThenAnimalThenTheBow)
{
    // Five presses read boxes 0 to 4. Box 5 is where the talk pauses, and the pause takes effect
    // in the next frame.
    page(5);
    EXPECT_EQ(smith->current, 5);
    EXPECT_TRUE(locked());
    step();
    EXPECT_FALSE(locked()) << "the first part ends";
    EXPECT_TRUE(flint->wanted);
    EXPECT_FALSE(smith->indicatorShown);
    step();
    EXPECT_FALSE(smith->open) << "the talk waits for the flint";

    // Item 1 is the flint. Having it is what lets box 5 open, and the single press below then
    // pages it.
    hero->addItem(1);
    // The first pause hid the marker; it is set again by hand for the parts that follow.
    smith->indicatorShown = true;
    page(1);
    EXPECT_EQ(smith->current, 6);
    EXPECT_EQ(objectsAt(5750.f, 1780.f), 0);
    page(1);
    EXPECT_EQ(objectsAt(5750.f, 1780.f), 1) << "the fire is lit on box 6";
    EXPECT_FALSE(hero->hasSword);
    page(1);
    EXPECT_TRUE(hero->hasSword) << "the swords come with box 7";
    // Boxes 8 and 9 are read, and 10 is the second pause. Again the lock goes only in the
    // following frame, when the flint is also taken from him.
    page(2);
    EXPECT_EQ(smith->current, 10);
    EXPECT_TRUE(locked());
    step();
    EXPECT_FALSE(locked()) << "the second part ends";
    EXPECT_FALSE(hero->hasItem(1)) << "the flint is given";
    EXPECT_TRUE(animal->wanted);
    EXPECT_EQ(objectsAt(5750.f, 1780.f), 1);

    // Two animals are given so that the end of the talk can be seen to take both and not just one.
    hero->addItem(2);
    hero->addItem(2);
    page(2);
    EXPECT_EQ(smith->current, 12);
    EXPECT_FALSE(hero->hasBow);
    step();
    EXPECT_TRUE(hero->hasBow) << "the bow comes with box 12";
    EXPECT_TRUE(locked());
    // A hold that has not run out yet, there to show that the end of the talk clears it.
    hero->stuckTimer = 1.f;
    page(1);
    EXPECT_FALSE(locked());
    EXPECT_FALSE(hero->hasItem(2)) << "every small animal is taken";
    EXPECT_FALSE(smith->indicatorShown);
    EXPECT_EQ(hero->stuckTimer, 0.f);
    // Idle frames after the end: a fire or roast created again in each frame would raise the
    // counts below above one.
    for (int i = 0; i < 5; ++i)
        step();
    EXPECT_FALSE(smith->open);
    EXPECT_FALSE(locked());
    EXPECT_EQ(objectsAt(5787.f, 1700.f), 1) << "one roast by the fire";
    EXPECT_EQ(objectsAt(5750.f, 1780.f), 1) << "one fire";
}

TEST_F(BlacksmithTest, AnimalWithoutFlintSkipsTheFireAndTheSwords)
{
    page(5);
    step();
    hero->addItem(2);
    // The small animal alone carries the talk to box 12. The roast is placed, while the fire and
    // the swords, which belong to the flint, are left out.
    page(7);
    EXPECT_EQ(smith->current, 12);
    EXPECT_EQ(objectsAt(5750.f, 1780.f), 0);
    EXPECT_FALSE(hero->hasSword);
    EXPECT_EQ(objectsAt(5787.f, 1700.f), 1);
}

TEST_F(BlacksmithTest, WithoutHooksThePauseStillReleases)
{
    // The current state is now no quest level, so the flint is never marked as wanted. Releasing
    // the input and hiding the marker must not depend on it.
    leaveQuestLevel();
    page(5);
    step();
    EXPECT_FALSE(locked());
    EXPECT_FALSE(flint->wanted);
    EXPECT_FALSE(smith->indicatorShown);
}

TEST_F(PnjTest, LockEndsWithTheLevel)
{
    // A talk locks the input, then the player leaves for the loading screen mid-talk.
    addNpc(2, 0.f, 3);
    step();
    ASSERT_TRUE(locked());
    // The loading state is registered as a plain recording one, so the switch builds no real
    // loading screen.
    StateRegistry::getInstance()->set(STATE_LOADING,
                                      []() {
                                          return std::make_unique<testsupport::RecordingState>(
                                              "loading", std::make_shared<std::vector<std::string>>());
                                      });
    ASSERT_TRUE(StateManager::getInstance()->changeState(STATE_LOADING));
    // The switch is only requested above and carried out by this frame.
    frame();
    EXPECT_NE(StateManager::getInstance()->currentState, level);
    // The pointer is dropped because the manager owned the level that has just been left.
    level = nullptr;
    EXPECT_FALSE(locked());
    EXPECT_TRUE(GameManager::getInstance()->characters.empty());
}

TEST_F(PnjTest, MarkerFadesOutInSeventeenDraws)
{
    Pnj* npc = addNpc(2, 5000.f, 1);
    draws.clear();
    npc->draw();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].kind, "indicator");
    EXPECT_EQ(draws[0].colour.a, 255);
    EXPECT_EQ(draws[1].kind, "npc");

    npc->indicatorShown = false;
    draws.clear();
    // Each draw adds two entries, the marker and then the character, so the marker of draw i is
    // entry 2 * i. Its alpha falls by 15 each time: 240 after the first, 0 after the seventeenth,
    // as 255 / 15 = 17. Entry 34, the eighteenth, shows that it stops at 0 and does not wrap
    // round.
    for (int i = 0; i < 18; ++i)
        npc->draw();
    for (int i = 0; i < 17; ++i)
        EXPECT_EQ(draws[static_cast<std::size_t>(2 * i)].colour.a, 255 - 15 * (i + 1)) << "draw " << i;
    EXPECT_EQ(draws[34].colour.a, 0);
    npc->indicatorShown = true;
    draws.clear();
    npc->draw();
    EXPECT_EQ(draws[0].colour.a, 255) << "shown again at once";
}

TEST_F(PnjTest, DialogsOfOtherTypeSixtyFourCharactersAreSkipped)
{
    auto journal = std::make_shared<std::vector<std::string>>();
    auto* minion = new testsupport::RecordingEntity("minion", journal);
    // The type says non-player but the object is no Pnj, so drawing must go by the class. Its
    // journal would record any call made on it.
    minion->type = EntityType::NonPlayer;
    GameManager::getInstance()->characters.push_back(minion);
    Pnj* npc = addNpc(5, 0.f, 1);
    step();
    ASSERT_TRUE(npc->open);
    // The step above may have left entries of its own; only the two dialog calls are to be judged.
    journal->clear();
    drawNpcDialogs();
    drawInventoryObjectDialogs();
    EXPECT_TRUE(journal->empty());
}

/// The isometric player in the village, the archer beside him.
class ArcherTest : public PnjTest
{
protected:
    void SetUp() override
    {
        PnjTest::SetUp();
        switchPlayerKind(GROUP_ISOMETRIC);
        // The switch replaced the side-view hero, so addNpc, which reads his position, cannot be
        // used in these tests.
        hero = nullptr;
        archer = currentPlayerAs<PlayerISO>();
        ASSERT_NE(archer, nullptr);
        // The isometric hero stands where his body is: within the character's reach.
        archer->x = 880.f;
        archer->y = 840.f;
        if (!archer->bodies.empty())
            archer->bodies.front()->setPosition(kinra::Vector2<float>(880.f, 840.f), true);
        // 30 above the hero, inside the reach of behaviour 7, which ends between 49 and 51.
        auto* npc = new Pnj("dial_pnj4.png", "Iso/pnj_iso.png", kinra::Vector2<float>(880.f, 810.f), {0.f, 500.f},
                            {1280.f, 220.f}, 7);
        for (int i = 0; i < 6; ++i)
            npc->addDialog("dial_pnj_" + std::to_string(i + 1), "ANCIEN\u00a0ARCHER:line");
        GameManager::getInstance()->characters.push_back(npc);
        talker = npc;
    }

    PlayerISO* archer = nullptr;
    Pnj* talker = nullptr;
};

TEST_F(ArcherTest, CountsTheFoundItemsThenArmsTheHero)
{
    level->found = 0;
    step();
    EXPECT_TRUE(talker->open);
    // Boxes 0 and 1 need nothing found. Box 2 is the first to wait for the level's count.
    page(2);
    EXPECT_EQ(talker->current, 2);
    step();
    EXPECT_FALSE(talker->open) << "nothing found, nothing to say";
    level->found = 1;
    step();
    EXPECT_TRUE(talker->open);
    EXPECT_EQ(talker->current, 2);
    page(1);
    EXPECT_EQ(talker->current, 3);
    step();
    EXPECT_FALSE(talker->open);
    // All three found moves the talk on from box 3 to box 4 in the same frame, arms the hero and
    // raises his arrows from 4 to 15.
    level->found = 3;
    archer->arrows = 4;
    step();
    EXPECT_EQ(talker->current, 4);
    EXPECT_TRUE(talker->open);
    EXPECT_EQ(archer->armed, 1);
    EXPECT_EQ(archer->arrows, 15);
    EXPECT_FALSE(talker->indicatorShown);
    // Paging box 4 moves current on to 5, and no later frame opens that one.
    page(1);
    for (int i = 0; i < 3; ++i)
    {
        step();
        EXPECT_FALSE(talker->open) << "box 5 is never shown";
    }
    EXPECT_FALSE(GameManager::getInstance()->inputLock);
}

TEST_F(ArcherTest, TheFirstBoxIsReadStandingStillAndTheSecondWalking)
{
    step();
    ASSERT_EQ(talker->current, 0);
    EXPECT_TRUE(talker->open);
    EXPECT_FALSE(archer->controlsEnabled);
    const float x = archer->x;
    // The key goes in as a window event and not as an action. It counts as held until the release
    // event at the end, so the steps between need no input.
    tick(0.025f, {}, {testsupport::keyPressed(sf::Keyboard::D)});
    for (int i = 0; i < 4; ++i)
        step();
    EXPECT_EQ(archer->x, x) << "box 0 shows: the held key moves nothing";
    // Paging box 0 does not give the controls back by itself; the step below does, when box 1
    // opens.
    page(1);
    EXPECT_EQ(talker->current, 1);
    step();
    EXPECT_TRUE(talker->open);
    EXPECT_TRUE(archer->controlsEnabled);
    for (int i = 0; i < 4; ++i)
        step();
    EXPECT_GT(archer->x, x) << "box 1 shows: the hero walks";
    EXPECT_TRUE(archer->controlsEnabled);
    // Releases the key pressed above, so that it is not left held when the test ends.
    tick(0.025f, {}, {testsupport::keyReleased(sf::Keyboard::D)});
}

// The arrest waits for the controls: a hero caught while box 0 holds him freezes once box 1 gives them back.
TEST_F(ArcherTest, AHeroCaughtDuringTheFirstBoxFreezesOnceItIsPaged)
{
    step();
    ASSERT_FALSE(archer->controlsEnabled);
    archer->health = 0;
    for (int i = 0; i < 3; ++i)
    {
        step();
        EXPECT_FALSE(archer->frozen);
    }
    page(1);
    ASSERT_EQ(talker->current, 1);
    // The hero's update comes before the archer's: box 1 gives the controls back after this frame's check.
    step();
    EXPECT_FALSE(archer->frozen);
    step();
    EXPECT_TRUE(archer->frozen);
    EXPECT_EQ(archer->armed, 0);
}

TEST_F(ArcherTest, TwoFoundShowsTheThirdBoxDirectly)
{
    level->found = 2;
    // No plain step is needed first, since each press also opens its own box. The frame after them
    // then passes over box 2 and opens box 3, because two things are already found.
    page(2);
    step();
    EXPECT_EQ(talker->current, 3);
    EXPECT_TRUE(talker->open);
}

TEST_F(ArcherTest, WithoutHooksOnlyTheFirstBoxesOpen)
{
    leaveQuestLevel();
    page(2);
    step();
    // The number of found things comes from the quest level. With another state current there is
    // none, so the talk stays at box 2 and never reaches the arming.
    EXPECT_EQ(talker->current, 2);
    EXPECT_FALSE(talker->open);
    EXPECT_EQ(archer->armed, 0);
}

TEST_F(ArcherTest, BlacksmithBesideAnotherKindSkipsTheSwordAndTheHold)
{
    auto* smith = new Pnj("dial_pnj1.png", "lvl1/GluttonWarrior.png", kinra::Vector2<float>(880.f, 810.f),
                          {100.f, 100.f}, {850.f, 200.f}, 1);
    for (int i = 0; i < 13; ++i)
        smith->addDialog("dial_warr_" + std::to_string(i), "ROGGVAR:line");
    GameManager::getInstance()->characters.push_back(smith);
    // Progress is set by hand to the box that brings the swords. With the isometric player there
    // is no side-view hero to give them to, but the box must still open and the input still lock.
    smith->current = 7;
    smith->lastIndex = 6;
    archer->addItem(1);
    step();
    EXPECT_TRUE(smith->open);
    EXPECT_TRUE(locked());
    EXPECT_EQ(currentScrollPlayer(), nullptr);
}

TEST_F(PnjTest, ArcherBesideTheSideViewHeroSkipsTheBowFlag)
{
    level->found = 3;
    Pnj* npc = addNpc(7, 10.f, 6);
    // Starting at box 2 with three found, a single frame goes straight to box 4 and raises the
    // arrows from 2 to 15, here for the side-view hero.
    npc->current = 2;
    hero->arrows = 2;
    step();
    EXPECT_EQ(npc->current, 4);
    EXPECT_EQ(hero->arrows, 15);
}

} // namespace
