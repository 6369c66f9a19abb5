// StateManager: deferred screen switching, the pause roads, the gravity and player-kind rules, the state registry,
// the debug keys and the shut-down order; goToLevel; the manager as the boxes' and buttons' host.
#include "game/states/StateManager.h"
#include "game/enemies/Boss.h"
#include "game/enemies/DemoniacGuard.h"
#include "game/enemies/GiantSpider.h"
#include "game/enemies/Guard_ISO.h"
#include "game/entities/Player.h"
#include "game/entities/PlayerKindRegistry.h"
#include "game/entities/PlayerScroll.h"
#include "game/states/BgmManager.h"
#include "game/states/Camera.h"
#include "game/states/GameManager.h"
#include "game/states/LevelRegistry.h"
#include "game/states/LevelSection.h"
#include "game/states/LevelTransition.h"
#include "game/states/StateObserver.h"
#include "game/states/StateRegistry.h"
#include "support/GameStateSupport.h"

#include "Physics/PhysicGroup.h"
#include "Physics/PhysicManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

using testsupport::RecordingState;

namespace
{

using Journal = std::vector<std::string>;

// Replaces the real screens with recording ones that write their making, updates and deletion into
// one journal. Tests request a switch, run a frame and compare the journal or the manager's
// fields.
class StateSwitchTest : public testsupport::GameStateFixture
{
protected:
    void SetUp() override
    {
        GameStateFixture::SetUp();
        states = StateManager::getInstance();
        // State flags are single bits, so doubling walks through them. Each builder is labelled
        // with its flag in decimal, which is how STATE_MENU_OPTION comes to appear as "4" in the
        // journals.
        for (int flag = STATE_MENU_CHOICE; flag <= STATE_LOADING; flag <<= 1)
            record(flag, std::to_string(flag));
    }

    /// flag builds a recording state labelled label.
    void record(int flag, const std::string& label)
    {
        // The builder captures a copy of the shared pointer instead of the fixture, so the
        // registry may keep it without depending on the fixture's lifetime.
        std::shared_ptr<Journal> shared = journal;
        StateRegistry::getInstance()->set(flag, [label, shared]()
                                          { return std::make_unique<RecordingState>(label, shared); });
    }

    /// Makes a recording state current under flag, outside any switch.
    RecordingState* start(int flag, const std::string& label = "start")
    {
        // The flag is set before the state is made, as a switch would do. currentState is
        // overwritten and not deleted, so a caller that starts twice must dispose of the earlier
        // state itself. Clearing the journal last drops the entry of this state's own making.
        states->currentStateFlag = flag;
        auto* state = new RecordingState(label, journal);
        states->currentState = state;
        journal->clear();
        return state;
    }

    StateManager* states = nullptr;
    // Shared by the fixture, the builders, the states and the observers, so a state deleted late
    // can still write its last entry.
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
};

// changeState only notes the request and tells whether it was accepted; the frame carries it out.
// The second request is refused while the first is pending.
TEST_F(StateSwitchTest, FirstRequestOfAFrameWins)
{
    start(STATE_MENU_CHOICE);
    EXPECT_TRUE(states->changeState(STATE_MENU_OPTION));
    EXPECT_FALSE(states->changeState(STATE_CREDITS));
    EXPECT_TRUE(frame());
    EXPECT_EQ(states->currentStateFlag, STATE_MENU_OPTION);
    EXPECT_EQ(static_cast<RecordingState*>(states->currentState)->label, std::to_string(STATE_MENU_OPTION));
}

TEST_F(StateSwitchTest, RequesterLivesToTheFrameEndAndTheNewStateSeesTheNewFlag)
{
    RecordingState* first = start(STATE_MENU_CHOICE);
    first->onUpdate = [this]()
    {
        states->changeState(STATE_MENU_OPTION);
        journal->push_back("requested");
    };
    frame();
    // "requested" follows the call inside the running update, so the requester was still alive.
    // The old state is deleted before the new one is made, and "seeing 4" shows that the flag had
    // changed by the time the new state was constructed.
    const Journal expected = {"update start", "requested", "delete start", "make 4 seeing 4"};
    EXPECT_EQ(*journal, expected);
}

/// Journals what the state manager tells its observer.
class JournalObserver : public StateObserver
{
public:
    explicit JournalObserver(std::shared_ptr<Journal> journal) : m_journal(std::move(journal)) {}
    void switched(int flag) override { m_journal->push_back("switched " + std::to_string(flag)); }
    void updated(bool running) override { m_journal->push_back(running ? "updated, running" : "updated, ended"); }

private:
    std::shared_ptr<Journal> m_journal;
};

TEST_F(StateSwitchTest, ObserverSeesEachSwitchOnceCarriedOutThenTheFrameEnd)
{
    JournalObserver observer(journal);
    states->setObserver(&observer);
    start(STATE_MENU_CHOICE);
    states->changeState(STATE_MENU_OPTION);
    frame();
    states->changeState(STATE_QUIT);
    frame();
    // The observer is a local object, so it is detached before it goes out of scope; otherwise the
    // manager would keep a dangling pointer.
    states->setObserver(nullptr);
    // The second frame still updates state 4 before the quit is carried out. Quitting deletes it
    // and reports "switched 1", with no "make" entry because no state follows.
    const Journal expected = {"update start", "delete start", "make 4 seeing 4", "switched 4",    "updated, running",
                              "update 4",     "delete 4",     "switched 1",      "updated, ended"};
    EXPECT_EQ(*journal, expected);
}

/// Journals, beside the switches and frame ends, the calls around the state's draw and update.
class PhaseObserver : public JournalObserver
{
public:
    // The base class keeps its journal private, so this class holds a pointer of its own. The base
    // is initialised first, from a copy, before the parameter is moved into the member.
    explicit PhaseObserver(std::shared_ptr<Journal> journal) : JournalObserver(journal), m_journal(std::move(journal))
    {
    }
    void drawStarting() override { m_journal->push_back("draw starting"); }
    void drawFinished() override { m_journal->push_back("draw finished"); }
    void updateStarting() override { m_journal->push_back("update starting"); }
    void updateFinished() override { m_journal->push_back("update finished"); }

private:
    std::shared_ptr<Journal> m_journal;
};

/// A recording state that also journals its draw.
class DrawingState : public RecordingState
{
public:
    using RecordingState::RecordingState;
    // Only a state made by hand in a test is of this type. States built through the registry are
    // plain recording states and journal no draw.
    void draw() override { journal->push_back("draw " + label); }
};

TEST_F(StateSwitchTest, ObserverSeesTheStatesDrawThenItsUpdateEachBetweenItsTwoCalls)
{
    PhaseObserver observer(journal);
    states->setObserver(&observer);
    states->currentStateFlag = STATE_MENU_CHOICE;
    states->currentState = new DrawingState("start", journal);
    journal->clear();
    states->changeState(STATE_MENU_OPTION);
    frame();
    states->changeState(STATE_QUIT);
    frame();
    // Without a current state no phase is announced.
    frame();
    states->setObserver(nullptr);
    // In the second frame nothing stands between "draw starting" and "draw finished", because
    // state 4 does not journal its draw. The third frame has no state and leaves only "updated,
    // ended".
    const Journal expected = {"draw starting",   "draw start",       "draw finished",   "update starting",
                              "update start",    "update finished",  "delete start",    "make 4 seeing 4",
                              "switched 4",      "updated, running", "draw starting",   "draw finished",
                              "update starting", "update 4",         "update finished", "delete 4",
                              "switched 1",      "updated, ended",   "updated, ended"};
    EXPECT_EQ(*journal, expected);
}

TEST_F(StateSwitchTest, QuitLeavesNoStateAndEndsTheLoop)
{
    start(STATE_MENU_CHOICE);
    states->changeState(STATE_QUIT);
    EXPECT_FALSE(frame());
    EXPECT_EQ(states->currentState, nullptr);
    EXPECT_EQ(states->currentStateFlag, STATE_QUIT);
    EXPECT_EQ(journal->back(), "delete start");
}

// Leaving a level for the pause menu keeps it aside instead of deleting it. Moving on between
// menus must not replace the saved level, and resuming puts the very same object back.
TEST_F(StateSwitchTest, PauseOptionsAndBackThenResumeReturnsTheSameLevel)
{
    RecordingState* level = start(STATE_LEVEL2_FOREST, "level");
    GameManager* world = GameManager::getInstance();
    const std::vector<int> roads = {STATE_PAUSE, STATE_MENU_OPTION, STATE_MENU_CHOICE};
    for (int road : roads)
    {
        // Cleared before each switch, so that a 1 afterwards comes from this switch and not from
        // the one before.
        world->cameraReset = 0;
        states->changeState(road);
        frame();
        EXPECT_EQ(states->savedState, level) << road;
        EXPECT_EQ(world->paused, 1) << road;
        EXPECT_EQ(world->cameraReset, 1) << road;
    }
    EXPECT_EQ(states->savedStateFlag, STATE_LEVEL2_FOREST);
    world->cameraReset = 0;
    states->changeState(STATE_RESUME);
    frame();
    EXPECT_EQ(states->currentState, level);
    EXPECT_EQ(states->currentStateFlag, STATE_LEVEL2_FOREST);
    EXPECT_EQ(states->savedState, nullptr);
    EXPECT_EQ(world->paused, 0);
    EXPECT_EQ(world->cameraReset, 1);
    EXPECT_EQ(std::count(journal->begin(), journal->end(), "delete level"), 0);
}

// STATE_PAUSE is a request and never becomes the current flag: the state built and the flag set
// are those of STATE_MENU_CHOICE.
TEST_F(StateSwitchTest, PauseBuildsTheMainMenuEntry)
{
    start(STATE_LEVEL1, "level");
    states->changeState(STATE_PAUSE);
    frame();
    EXPECT_EQ(states->currentStateFlag, STATE_MENU_CHOICE);
    EXPECT_EQ(static_cast<RecordingState*>(states->currentState)->label, std::to_string(STATE_MENU_CHOICE));
}

// The loading screen keeps the flag of the screen before it; the host tells it apart as a screen of its own.
TEST_F(StateSwitchTest, LoadingKeepsTheFlag)
{
    start(STATE_LEVEL1);
    EXPECT_EQ(states->screenFlag(), STATE_LEVEL1);
    states->changeState(STATE_LOADING);
    frame();
    // Because the flag stays, the switch out of the loading screen still finds in currentStateFlag
    // the level that was left. Code that needs to know what is on screen must ask screenFlag.
    EXPECT_EQ(states->currentStateFlag, STATE_LEVEL1);
    EXPECT_EQ(states->screenFlag(), STATE_LOADING);
    EXPECT_EQ(static_cast<RecordingState*>(states->currentState)->label, std::to_string(STATE_LOADING));
    states->changeState(STATE_LEVEL2_FOREST);
    frame();
    EXPECT_EQ(states->currentStateFlag, STATE_LEVEL2_FOREST);
    EXPECT_EQ(states->screenFlag(), STATE_LEVEL2_FOREST);
}

TEST_F(StateSwitchTest, ValuesOutsideTheTableAndAnEmptyResumeDoNothing)
{
    // These are no bit, two bits at once, a bit past the last flag, a resume with nothing saved,
    // and all bits set. Each must be refused without leaving a pending switch.
    for (int value : {0, 0x201, LAST_STATE_FLAG << 1, static_cast<int>(STATE_RESUME), -1})
    {
        RecordingState* state = start(STATE_MENU_CHOICE);
        GameManager::getInstance()->cameraReset = 0;
        EXPECT_FALSE(states->changeState(value)) << value;
        EXPECT_EQ(states->getPendingSwitch(), 0) << value;
        EXPECT_TRUE(frame()) << value;
        EXPECT_EQ(states->currentState, state) << value;
        EXPECT_EQ(GameManager::getInstance()->cameraReset, 0) << value;
        EXPECT_EQ(std::count(journal->begin(), journal->end(), "delete start"), 0) << value;
        // A refused value does not block a real request in the same frame.
        states->currentState = nullptr;
        // The manager still held this state, so its pointer was cleared first; the next pass would
        // otherwise overwrite it and leak the object.
        delete state;
    }
}

TEST_F(StateSwitchTest, AJumpFromThePauseMenuDeletesTheSavedLevel)
{
    start(STATE_LEVEL1, "level");
    states->changeState(STATE_PAUSE);
    frame();
    // goToLevel switches to the loading screen and leaves the level in nextLevel. As this is no
    // resume, the level set aside by the pause is deleted, once, and the pause ends.
    ASSERT_TRUE(goToLevel(STATE_LEVEL2_CAVE));
    frame();
    EXPECT_EQ(states->savedState, nullptr);
    EXPECT_EQ(GameManager::getInstance()->paused, 0);
    EXPECT_EQ(std::count(journal->begin(), journal->end(), "delete level"), 1);
    EXPECT_EQ(nextLevel, STATE_LEVEL2_CAVE);
}

TEST_F(StateSwitchTest, TwoLevelRequestsInAFrameLoadTheLast)
{
    start(STATE_LEVEL1);
    EXPECT_TRUE(goToLevel(STATE_LABYRINTH));
    // The refusal concerns only the switch, since loading is already pending. nextLevel is written
    // all the same, so the later target is the one loaded.
    EXPECT_FALSE(goToLevel(STATE_LEVEL3));
    frame();
    EXPECT_EQ(nextLevel, STATE_LEVEL3);
    EXPECT_EQ(static_cast<RecordingState*>(states->currentState)->label, std::to_string(STATE_LOADING));
}

// A level's exit names the level itself; the request goes to the row after it (StateRegistry::levelAfter), and after
// the last row asks for nothing. The rows in an order of the test's own: the request follows the rows handed over.
TEST_F(StateSwitchTest, AnExitAsksForTheRowAfterItsLevel)
{
    StateRegistry* registry = StateRegistry::getInstance();
    // The prison row is put before the first level, so the level after the prison is STATE_LEVEL1
    // and nothing comes after that.
    registry->setLevels({*registry->levelOf(STATE_LEVEL3_PRISON), *registry->levelOf(STATE_LEVEL1)});
    start(STATE_MENU_CHOICE);
    // No level has the value -1, so finding it again shows that the refused request left the
    // target untouched.
    nextLevel = -1;
    EXPECT_FALSE(goToLevelAfter(STATE_LEVEL1));
    EXPECT_EQ(states->getPendingSwitch(), 0);
    EXPECT_EQ(nextLevel, -1);
    EXPECT_TRUE(goToLevelAfter(STATE_LEVEL3_PRISON));
    EXPECT_EQ(states->getPendingSwitch(), STATE_LOADING);
    EXPECT_EQ(nextLevel, STATE_LEVEL1);
    // The accepted request is dropped, as the test runs no frame to carry it out.
    states->clearPendingSwitch();
}

// The pause wins the frame, so the menu opens, but nextLevel has changed even though goToLevel
// returned false.
TEST_F(StateSwitchTest, ALevelRequestAfterAnotherSwitchOnlyWritesTheTarget)
{
    start(STATE_LEVEL1);
    EXPECT_TRUE(states->changeState(STATE_PAUSE));
    EXPECT_FALSE(goToLevel(STATE_LEVEL3));
    frame();
    EXPECT_EQ(states->currentStateFlag, STATE_MENU_CHOICE);
    EXPECT_EQ(nextLevel, STATE_LEVEL3);
}

// What a whole game leaves behind goes when the main menu's "new" leads into the opening video.
TEST_F(StateSwitchTest, ANewGameStartsAsTheFirstOneDid)
{
    start(STATE_MENU_CHOICE);
    frame();
    // The builder makes a plain Player, so after the switch of kind the hero is no PlayerScroll.
    // The assertion below confirms this; without it the check for a side-view hero at the end
    // would prove nothing.
    PlayerKindRegistry::getInstance()->set(GROUP_TOP_VIEW,
                                           [](const Player& from) { return std::make_unique<Player>(from); });
    switchPlayerKind(GROUP_TOP_VIEW);
    Player* old = currentPlayer();
    ASSERT_EQ(dynamic_cast<PlayerScroll*>(old), nullptr);
    // From here on every value is set away from the one expected after the reset, so that a value
    // left alone shows up.
    old->health = 1;
    old->arrows = 0;
    old->hasBow = true;
    old->addItem(2);
    GameManager::getInstance()->checkpoint = 4;
    kinra::PhysicManager::getInstance()->setGravity(kinra::Vector2<float>(0.f, 0.f));
    BgmManager::getInstance()->level1Area = 4;
    BgmManager::getInstance()->level2CaveArea = 3;
    guardAlerted = true;
    spiderFightState = 2;
    spiderDefeated = true;
    demoniacGuardsDestroyed = 16;
    cameraFollowLocked = 1;
    Boss::getInstance()->health = -5;

    ASSERT_TRUE(states->changeState(STATE_INTRO));
    frame();
    ASSERT_EQ(states->currentStateFlag, STATE_INTRO);
    EXPECT_EQ(GameManager::getInstance()->checkpoint, 0);
    // The hero is fetched anew, because the new game replaces the object that the earlier pointer
    // referred to.
    const Player* fresh = currentPlayer();
    EXPECT_NE(dynamic_cast<const PlayerScroll*>(fresh), nullptr) << "a side-view hero, as at start-up";
    EXPECT_EQ(fresh->health, 3);
    EXPECT_EQ(fresh->arrows, 10);
    EXPECT_FALSE(fresh->hasBow);
    EXPECT_TRUE(fresh->items.empty());
    EXPECT_FLOAT_EQ(kinra::PhysicManager::getInstance()->getGravityStrength(), 5300.f);
    EXPECT_EQ(BgmManager::getInstance()->level1Area, 1);
    EXPECT_EQ(BgmManager::getInstance()->level2CaveArea, 1);
    EXPECT_FALSE(guardAlerted);
    EXPECT_EQ(spiderFightState, 0);
    EXPECT_FALSE(spiderDefeated);
    EXPECT_EQ(demoniacGuardsDestroyed, 0);
    EXPECT_EQ(cameraFollowLocked, 0);
    // Asked through getExistingInstance, which can answer null; the earlier getInstance call is
    // what brought the boss into being.
    EXPECT_EQ(Boss::getExistingInstance(), nullptr);
}

// The ending and a new game end a game: the last level's section goes, so that no collider of it meets the hero of
// the next game (who is made at the opening video and falls through its frames). Other screens keep it.
TEST_F(StateSwitchTest, AGameEndsWithoutItsLastSection)
{
    testsupport::DataTree tree;
    const std::string floor = tree.dataPath("floor.svg").string();
    std::ofstream(floor) << "<svg width=\"1280\" height=\"720\"><rect id=\"g\" x=\"0\" y=\"600\" width=\"1280\" "
                            "height=\"120\"/></svg>";
    LevelRegistry* levels = LevelRegistry::getInstance();
    levels->addSection(LevelSection::fromText("name=last;physic_group_id=3;element_count=0;svg_count=1;svg_0_x=0;"
                                              "svg_0_y=0;svg_0_direction=0;svg_0_file=" +
                                              floor + ";"));
    // Counts the bodies in group 3, where the section's physic_group_id puts its floor. A missing
    // group counts as 0.
    const auto colliders = []
    {
        const kinra::PhysicGroup* ground = kinra::PhysicManager::getInstance()->getGroup(3);
        return ground != nullptr ? ground->getObjects().size() : 0u;
    };
    const struct
    {
        int flag;
        bool ends;
    } cases[] = {{STATE_MENU_OPTION, false},
                 {STATE_CREDITS, false},
                 {STATE_PAUSE, false},
                 {STATE_ENDING, true},
                 {STATE_INTRO, true}};
    start(STATE_LEVEL_BOSS, "arena");
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.flag);
        // Each case starts with the section current and loaded. After the ending has unloaded it,
        // this loads it again for the intro case, which works because the section stays registered
        // under its name.
        ASSERT_TRUE(levels->switchTo("last"));
        ASSERT_GT(colliders(), 0u);
        ASSERT_TRUE(states->changeState(c.flag));
        frame();
        // The three checks go together: when a game ends there is no current section, no collider
        // is left in the group, and the section itself reports that it is unloaded.
        EXPECT_EQ(levels->getCurrentSection() == nullptr, c.ends);
        EXPECT_EQ(colliders() == 0u, c.ends);
        EXPECT_EQ(levels->findSection("last")->isLoaded(), !c.ends);
    }
}

TEST_F(StateSwitchTest, OtherSwitchesKeepTheGameGoing)
{
    start(STATE_MENU_CHOICE);
    frame();
    // Neither 4 arrows nor checkpoint 2 is what a new game starts with (10 and 0), so a reset by
    // one of these switches would be seen.
    currentPlayer()->arrows = 4;
    GameManager::getInstance()->checkpoint = 2;
    for (int flag : {STATE_MENU_OPTION, STATE_CREDITS, STATE_MENU_CHOICE, STATE_LOADING})
    {
        ASSERT_TRUE(states->changeState(flag));
        frame();
    }
    EXPECT_EQ(currentPlayer()->arrows, 4);
    EXPECT_EQ(GameManager::getInstance()->checkpoint, 2);
}

// A second goToLevel would overwrite nextLevel even when refused, so once a key has been taken the
// others in the frame must not reach that call.
TEST_F(StateSwitchTest, NumpadJumpsTakeTheFirstKeyOnly)
{
    start(STATE_MENU_CHOICE);
    frame({testsupport::keyPressed(sf::Keyboard::Numpad5), testsupport::keyPressed(sf::Keyboard::Numpad2)});
    EXPECT_EQ(nextLevel, STATE_LABYRINTH);
    EXPECT_EQ(static_cast<RecordingState*>(states->currentState)->label, std::to_string(STATE_LOADING));
}

TEST_F(StateSwitchTest, NumpadKeysJumpToTheLevelsTheRowsGiveThem)
{
    // The prison on key 9 alone: key 7, its key in the game's rows, and the other keys jump nowhere.
    StateRegistry::getInstance()->setLevels(
        {LevelRow{STATE_LEVEL3_PRISON, "STATE_LEVEL3_PRISON", nullptr, "level3", 9, LevelGroup::Prison,
                  levelMusic(MusicAreaField::None, 1.f, "bgm_lvl3_jail")}});
    record(STATE_LEVEL3_PRISON, std::to_string(STATE_LEVEL3_PRISON));
    start(STATE_MENU_CHOICE);
    // A marker: it is still 0 after keys 7 and 1, so neither of them called goToLevel.
    nextLevel = 0;
    frame({testsupport::keyPressed(sf::Keyboard::Numpad7), testsupport::keyPressed(sf::Keyboard::Numpad1)});
    EXPECT_EQ(nextLevel, 0);
    EXPECT_EQ(static_cast<RecordingState*>(states->currentState)->label, "start");
    frame({testsupport::keyPressed(sf::Keyboard::Numpad9)});
    EXPECT_EQ(nextLevel, STATE_LEVEL3_PRISON);
    EXPECT_EQ(static_cast<RecordingState*>(states->currentState)->label, std::to_string(STATE_LOADING));
}

// The current state goes first and the saved level after it, and both pointers are cleared, so
// nothing is deleted twice at shut-down.
TEST_F(StateSwitchTest, QuitDeletesTheCurrentAndTheSavedStateFirst)
{
    start(STATE_LEVEL1, "level");
    states->changeState(STATE_PAUSE);
    frame();
    journal->clear();
    EXPECT_TRUE(states->onQuit());
    EXPECT_EQ(states->currentState, nullptr);
    EXPECT_EQ(states->savedState, nullptr);
    const Journal expected = {"delete " + std::to_string(STATE_MENU_CHOICE), "delete level"};
    EXPECT_EQ(*journal, expected);
}

TEST_F(StateSwitchTest, IsTheGuiHostFromItsMakingToItsDeletion)
{
    ASSERT_EQ(GuiHost::current(), states);
    EXPECT_FALSE(states->interactAction());
    states->playerActions.interact = 1;
    EXPECT_TRUE(states->interactAction());
    GameManager* world = GameManager::getInstance();
    // gameFrameTime passes the frame time on unchanged while the game runs, and gives 0 once
    // paused is set, so what is timed by it stands still.
    world->frameTime = 0.025f;
    EXPECT_EQ(states->gameFrameTime(), 0.025f);
    world->paused = 1;
    EXPECT_EQ(states->gameFrameTime(), 0.f) << "no game time while paused";
    Camera::getInstance()->setCenter(kinra::Vector2<float>(900.f, 400.f));
    EXPECT_EQ(states->viewCentre(), kinra::Vector2<float>(900.f, 400.f));
    // The states pointer dangles from here on; only the static host pointer may still be asked.
    StateManager::destroyInstance();
    EXPECT_EQ(GuiHost::current(), nullptr);
}

// Gravity and player kind on entering a level: rule 1 top view, 2 side view, 3 isometric, 4 prison, 0 none.
struct RuleCase
{
    // from is the current flag and to the requested one. rule picks the expected gravity and
    // player kind from the two arrays in the test, so it must stay within 0 to 4.
    int from;
    int to;
    int rule;
};

class GroupRuleTest : public StateSwitchTest, public ::testing::WithParamInterface<RuleCase>
{
};

TEST_P(GroupRuleTest, EnteringALevelAppliesTheFirstMatchingRule)
{
    const RuleCase rule = GetParam();
    // Shared with the builders, which the registry keeps. Each notes its mask, so the list shows
    // which kinds were built and how often.
    auto switched = std::make_shared<std::vector<int>>();
    // The prison builder is registered although no case expects it; a switch to that kind would
    // then show up in the list.
    for (int mask : {GROUP_SIDE_VIEW, GROUP_TOP_VIEW, GROUP_ISOMETRIC, GROUP_PRISON})
        PlayerKindRegistry::getInstance()->set(mask,
                                               [mask, switched](const Player& from)
                                               {
                                                   switched->push_back(mask);
                                                   return std::make_unique<Player>(from);
                                               });
    // No rule sets 1234, so finding it afterwards means that gravity was left alone.
    kinra::PhysicManager::getInstance()->setGravity(kinra::Vector2<float>(0.f, 1234.f));
    start(rule.from);
    states->changeState(rule.to);
    frame();

    // Both arrays are indexed by rule. Rules 1, 3 and 4 all end with gravity 0 and differ in the
    // kind: top view, isometric, or no change for the prison.
    const float gravity[] = {1234.f, 0.f, 5300.f, 0.f, 0.f};
    const std::vector<int> kinds[] = {{}, {GROUP_TOP_VIEW}, {GROUP_SIDE_VIEW}, {GROUP_ISOMETRIC}, {}};
    EXPECT_FLOAT_EQ(kinra::PhysicManager::getInstance()->getGravityStrength(), gravity[rule.rule]);
    EXPECT_EQ(*switched, kinds[rule.rule]);
}

// The order of the rules decides several cases. Entering the prison from the stairs gives rule 4,
// but from the village or the prison itself rule 2 matches first, since both belong to the levels
// without a side-view player. The village from the main menu gives rule 3, yet from
// STATE_MENU_INTRO none.
INSTANTIATE_TEST_SUITE_P(
    Rules, GroupRuleTest,
    ::testing::Values(RuleCase{STATE_INTRO, STATE_LEVEL1, 0}, RuleCase{STATE_LEVEL1, STATE_LEVEL1, 0},
                      RuleCase{STATE_LEVEL3_PRISON, STATE_LEVEL3_PRISON, 2},
                      RuleCase{STATE_LEVEL3, STATE_LEVEL3_PRISON, 2},
                      RuleCase{STATE_LEVEL3_PRISON, STATE_LEVEL3_STAIRS, 2},
                      RuleCase{STATE_LABYRINTH, STATE_LEVEL2_FOREST, 2},
                      RuleCase{STATE_LEVEL3_STAIRS, STATE_LEVEL3_PRISON, 4},
                      RuleCase{STATE_MENU_CHOICE, STATE_LABYRINTH, 1}, RuleCase{STATE_LEVEL1, STATE_LABYRINTH, 1},
                      RuleCase{STATE_MENU_CHOICE, STATE_LEVEL3, 3}, RuleCase{STATE_MENU_INTRO, STATE_LEVEL3, 0}));

// The masks together cover 0x3fe00. Taking away 0x1400, the bits of the maze and the mirror room,
// gives 0x3ea00; taking away 0x4000, the village, gives 0x3be00. Those three bits with the
// prison's 0x8000 make 0xd400. A renumbered flag or a new level has to be followed up here.
TEST(GroupRuleMasksTest, TheRulesMasksHoldTheLevelsTheyName)
{
    // Top view: every level but the maze and the mirror room.
    EXPECT_EQ(LEVELS_OUTSIDE_TOP_VIEW, 0x3ea00);
    // Side view: from the maze, the mirror room, the village or the prison.
    EXPECT_EQ(LEVELS_WITHOUT_SIDE_VIEW_PLAYER, 0xd400);
    // Checks the same mask by name as well, so that two flags exchanging their values within it
    // cannot hide a wrong member.
    EXPECT_EQ(LEVELS_WITHOUT_SIDE_VIEW_PLAYER,
              STATE_LABYRINTH | STATE_LEVEL_MIRROR | STATE_LEVEL3 | STATE_LEVEL3_PRISON);
    // Isometric: every level but the village.
    EXPECT_EQ(LEVELS_OUTSIDE_ISOMETRIC, 0x3be00);
}

} // namespace
