// LoadingState with its loader thread: the 5000 ms minimum and the request once the thread is done, the physics
// hold for the thread's whole life, the join before the screen's parts go (also when a numpad jump or a window
// close deletes the screen mid-load), no music played when it goes, the pulsing icon, and the
// level-to-section table with the default loader; a section that does not load sends the player back to the main
// menu.
#include "Core/SFMLManager.h"
#include "Physics/PhysicManager.h"
#include "game/common/ProgramState.h"
#include "game/levels/LevelTable.h"
#include "game/states/BgmManager.h"
#include "game/states/GameManager.h"
#include "game/states/LevelRegistry.h"
#include "game/states/LevelSection.h"
#include "game/states/LevelTransition.h"
#include "game/states/LoadingState.h"
#include "game/states/StateManager.h"
#include "support/AudioRecorder.h"
#include "support/GameStateSupport.h"
#include "support/display/RequireDisplay.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace
{

/// Holds loader bodies until opened; records their starts and ends.
class Gate
{
public:
    // Sets the flag under the lock before waking the waiters, so a loader between its check and
    // its sleep cannot miss the change. Nothing closes the gate again: opened once, it lets later
    // threads through as well.
    void open()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_open = true;
        m_changed.notify_all();
    }
    // The start is recorded before the wait, so a held thread already shows in the journal. The
    // predicate lets a thread that arrives after open() go straight through and sends one woken by
    // chance back to waiting.
    void pass(int target)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_journal.push_back("start " + std::to_string(target));
        m_changed.wait(lock, [this]() { return m_open; });
        m_journal.push_back("end " + std::to_string(target));
    }
    // Returns a copy taken under the lock, so the caller can inspect it while a loader thread is
    // still appending.
    std::vector<std::string> journal()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_journal;
    }

private:
    // Guards both m_open and m_journal, which the test thread and the loader threads share.
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_open = false;
    std::vector<std::string> m_journal;
};

// Puts a Gate in place of the real loading work, so that a test decides when a load ends, and
// makes each update count as 25 ms, so that screen time is a matter of counting updates. Tests of
// the default loader take the Gate out again with setLoaderBody(nullptr).
class LoadingStateDisplayTest : public testsupport::GameStateFixture
{
protected:
    void SetUp() override
    {
        GameStateFixture::SetUp();
        tree.writeImage("Level/Loading/chargement.png", 64, 36, sf::Color::Blue);
        tree.writeImage("Level/Loading/LoadingIcon.png", 16, 16, sf::Color::White);
        // In seconds: 25 ms for each update, so 200 updates make the 5000 ms minimum.
        GameManager::getInstance()->frameTime = 0.025f;
        // The body runs on the loader thread and reaches the fixture through this, so each screen
        // has to be gone, and its thread joined, before the fixture is. Returning true reports a
        // load that worked.
        LoadingState::setLoaderBody(
            [this](int target)
            {
                gate.pass(target);
                return true;
            });
    }

    /// Writes the list "Level/levels" naming one section "labyrinth" of one picture and one screen (a floor in
    /// "Level/S/floor.svg"), the section file cut to its first cut bytes when cut is not negative, the shapes file
    /// only when withShapes.
    void writeOneSectionList(long cut, bool withShapes)
    {
        std::filesystem::create_directories(tree.dataPath("Level/S"));
        tree.writeImage("Level/S/backdrop.png", 64, 36, sf::Color::Green);
        // A cut of 200 ends inside the element_0_file path: the fields up to element_0_origin_y
        // take 177 bytes and "element_0_file=" brings them to 192. The picture path is then broken
        // and svg_count is absent.
        const std::string section =
            "name=labyrinth;physic_group_id=3;element_count=1;element_0_x=0;element_0_y=0;element_0_z=100;"
            "element_0_width=1280;element_0_height=720;element_0_origin_x=0;element_0_origin_y=0;"
            "element_0_file=../../../Data/Level/S/backdrop.png;element_0_anim=NULL;svg_count=1;svg_0_x=0;svg_0_y=0;"
            "svg_0_direction=0;svg_0_file=../../../Data/Level/S/floor.svg;";
        // Each stream here is a temporary that closes at the end of its statement, so the files
        // are complete on disk before loadList reads the list.
        std::ofstream(tree.dataPath("Level/S/section.txt"))
            << (cut < 0 ? section : section.substr(0, static_cast<std::size_t>(cut)));
        if (withShapes)
            std::ofstream(tree.dataPath("Level/S/floor.svg"))
                << "<svg width=\"1280\" height=\"720\"><rect id=\"floor\" x=\"0\" y=\"600\" width=\"1280\" "
                   "height=\"120\"/></svg>";
        std::ofstream(tree.dataPath("Level/levels"))
            << "parallaxe_count=1;parallaxe_0_file=../../../Data/Level/S/section.txt;";
        LevelRegistry::getInstance()->loadList("../../../Data/Level/levels");
    }

    /// Updates the screen until it asks for a switch, at most limit times; the number of updates, 0 when none
    /// asked.
    int updatesUntilRequest(LoadingState& screen, int limit)
    {
        StateManager* states = StateManager::getInstance();
        for (int i = 1; i <= limit; ++i)
        {
            screen.update();
            if (states->getPendingSwitch() != 0)
                return i;
        }
        return 0;
    }

    /// Opens the gate from another thread after a short while.
    std::thread openLater()
    {
        return std::thread(
            [this]()
            {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                gate.open();
            });
    }

    testsupport::DataTree tree;
    // Starts closed. A test that builds a LoadingState on this loader body must open it, or have
    // openLater do so, before the screen is deleted; otherwise the join in the destructor would
    // wait forever.
    Gate gate;
};

TEST_F(LoadingStateDisplayTest, AFastLoadAsksForTheLevelAfterFiveThousandMilliseconds)
{
    KEOLI_REQUIRE_DISPLAY();
    nextLevel = STATE_LEVEL1;
    gate.open();
    LoadingState screen;
    // With the thread known to be done, elapsed time is the one condition left, and the update
    // counts below do not depend on thread scheduling.
    while (!loadingDone.load())
        std::this_thread::yield();
    // 199 updates of 25 ms make 4975 ms, one update short of the minimum.
    EXPECT_EQ(updatesUntilRequest(screen, 199), 0);
    EXPECT_EQ(updatesUntilRequest(screen, 1), 1) << "update 200 reaches 5000 ms";
    EXPECT_EQ(StateManager::getInstance()->getPendingSwitch(), STATE_LEVEL1);
    EXPECT_EQ(screen.getElapsed(), 5000);
}

TEST_F(LoadingStateDisplayTest, ASlowLoadAsksOnTheUpdateAfterTheThreadIsDone)
{
    KEOLI_REQUIRE_DISPLAY();
    nextLevel = STATE_LEVEL2_CAVE;
    LoadingState screen;
    // 300 updates make 7500 ms, well past the minimum, yet the closed gate keeps the thread
    // running and no request comes.
    EXPECT_EQ(updatesUntilRequest(screen, 300), 0);
    gate.open();
    while (!loadingDone.load())
        std::this_thread::yield();
    // The minimum has already passed, so the first update that sees the finished thread asks.
    EXPECT_EQ(updatesUntilRequest(screen, 1), 1);
    EXPECT_EQ(StateManager::getInstance()->getPendingSwitch(), STATE_LEVEL2_CAVE);
}

TEST_F(LoadingStateDisplayTest, KeepsTheTargetItWasBuiltWith)
{
    KEOLI_REQUIRE_DISPLAY();
    nextLevel = STATE_LEVEL3;
    gate.open();
    LoadingState screen;
    // Changed after construction, so that a screen or thread reading nextLevel late would show
    // STATE_LEVEL_BOSS. The request checks the screen's copy of the target, the journal the one
    // handed to the thread.
    nextLevel = STATE_LEVEL_BOSS;
    while (!loadingDone.load())
        std::this_thread::yield();
    updatesUntilRequest(screen, 200);
    EXPECT_EQ(StateManager::getInstance()->getPendingSwitch(), STATE_LEVEL3);
    EXPECT_EQ(gate.journal().front(), "start " + std::to_string(STATE_LEVEL3));
}

TEST_F(LoadingStateDisplayTest, HoldsThePhysicsWorldFromConstructionToDestruction)
{
    KEOLI_REQUIRE_DISPLAY();
    kinra::PhysicManager* world = kinra::PhysicManager::getInstance();
    // Sets the starting point: the world is running here, so the pause found inside the block
    // comes from the screen.
    world->step(0.f);
    ASSERT_FALSE(world->isPaused());
    {
        LoadingState screen;
        EXPECT_TRUE(world->isPaused());
        gate.open();
        while (!loadingDone.load())
            std::this_thread::yield();
        updatesUntilRequest(screen, 10);
        EXPECT_TRUE(world->isPaused()) << "a one-step pause would be used up by now";
        // Steps the world directly as well, since a hold that a step could use up would show here.
        world->step(0.025f);
        EXPECT_TRUE(world->isPaused());
    }
    // The block has ended and the screen is destroyed, which is what lets the world go.
    EXPECT_FALSE(world->isPaused());
}

TEST_F(LoadingStateDisplayTest, TheDestructorWaitsForAThreadReleasedFromElsewhere)
{
    KEOLI_REQUIRE_DISPLAY();
    auto screen = std::make_unique<LoadingState>();
    std::thread opener = openLater();
    // Blocks until the opener has opened the gate. Without the join, the journal would be read
    // about 20 ms too early and "end 0" would be missing. The target is 0 because this test leaves
    // nextLevel alone.
    screen.reset();
    const std::vector<std::string> expected = {"start 0", "end 0"};
    EXPECT_EQ(gate.journal(), expected);
    EXPECT_TRUE(loadingDone.load());
    opener.join();
}

// The loading screen is silent to its end: going, it starts no track again (the screen after it starts its own).
TEST_F(LoadingStateDisplayTest, GoingItLeavesTheStoppedMusicStopped)
{
    KEOLI_REQUIRE_DISPLAY();
    tree.writeSound("Audio/BGM/00 - menu.ogg", 0.3f);
    StateManager::getInstance()->currentStateFlag = STATE_MENU_CHOICE;
    ombel::SFMLManager::getInstance()->setMusicVolume(100.f);
    BgmManager* bgm = BgmManager::getInstance();
    // Gets the menu track going from the state flag set above, so that there is a stopped track
    // which the screen could wrongly restart.
    bgm->update();
    bgm->music.stop();
    // Created after the stop, so the empty list expected below covers the screen's construction
    // and destruction and none of the setup.
    testsupport::AudioRecorder recorder;
    auto screen = std::make_unique<LoadingState>();
    // Has to come before the reset, whose join would otherwise never return.
    gate.open();
    screen.reset();
    EXPECT_EQ(recorder.take(&bgm->music), std::vector<std::string>());
    EXPECT_FALSE(bgm->music.playing);
    EXPECT_EQ(bgm->music.music.getStatus(), sf::SoundSource::Stopped) << "the stopped menu track stays stopped";
}

TEST_F(LoadingStateDisplayTest, ANumpadJumpMidLoadJoinsTheOldThreadBeforeTheNewOneStarts)
{
    KEOLI_REQUIRE_DISPLAY();
    StateManager* states = StateManager::getInstance();
    ASSERT_TRUE(goToLevel(STATE_LEVEL1));
    states->applyPendingSwitch();
    ASSERT_NE(dynamic_cast<LoadingState*>(states->currentState), nullptr);
    // The opener must be running before the jump: the frame below deletes the first screen, whose
    // destructor waits for a thread still held at the gate.
    std::thread opener = openLater();
    frame({testsupport::keyPressed(sf::Keyboard::Numpad2)});
    // Joined ahead of the next ASSERT, which returns from the test when it fails and would destroy
    // a joinable thread.
    opener.join();
    auto* screen = dynamic_cast<LoadingState*>(states->currentState);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getTarget(), STATE_LABYRINTH);
    while (!loadingDone.load())
        std::this_thread::yield();
    const std::vector<std::string> journal = gate.journal();
    // Two threads leave two entries each. The end of the first standing before the start of the
    // second is the proof of the join; with both threads alive together, the second start could
    // come ahead of the first end.
    ASSERT_EQ(journal.size(), 4u);
    EXPECT_EQ(journal[0], "start " + std::to_string(STATE_LEVEL1));
    EXPECT_EQ(journal[1], "end " + std::to_string(STATE_LEVEL1));
    EXPECT_EQ(journal[2], "start " + std::to_string(STATE_LABYRINTH));
}

TEST_F(LoadingStateDisplayTest, AWindowCloseMidLoadEndsCleanly)
{
    KEOLI_REQUIRE_DISPLAY();
    StateManager* states = StateManager::getInstance();
    ASSERT_TRUE(goToLevel(STATE_LEVEL_BOSS));
    states->applyPendingSwitch();
    std::thread opener = openLater();
    // Deletes the current screen while its thread is held, so this call also lasts until the
    // opener has run.
    EXPECT_TRUE(states->onQuit());
    opener.join();
    EXPECT_EQ(states->currentState, nullptr);
    // One start and one end: the thread ran to its end before the screen went, and no second load
    // was begun.
    EXPECT_EQ(gate.journal().size(), 2u);
    EXPECT_FALSE(kinra::PhysicManager::getInstance()->isPaused());
}

TEST_F(LoadingStateDisplayTest, MadeFromThePauseMenuItCountsTheFrameTime)
{
    KEOLI_REQUIRE_DISPLAY();
    nextLevel = STATE_LEVEL1;
    gate.open();
    LoadingState screen;
    // Set once the screen exists and left on for all the updates: the count of 200 shows that the
    // pause flag does not stop the screen's clock.
    GameManager::getInstance()->paused = 1;
    while (!loadingDone.load())
        std::this_thread::yield();
    EXPECT_EQ(updatesUntilRequest(screen, 200), 200);
}

TEST_F(LoadingStateDisplayTest, ALevelJumpShowsTheLoadingScreenThenTheLevelOnItsSection)
{
    KEOLI_REQUIRE_DISPLAY();
    // Puts the default loader back in place of the gate, so the section written next is really
    // loaded.
    LoadingState::setLoaderBody(nullptr);
    writeOneSectionList(-1, true);
    StateManager* states = StateManager::getInstance();
    states->currentState = new MotherState();
    frame({testsupport::keyPressed(sf::Keyboard::Numpad2)});
    ASSERT_NE(dynamic_cast<LoadingState*>(states->currentState), nullptr);
    // The frames here take no real time: the section is loaded before the screen's time runs out.
    while (!loadingDone.load())
        std::this_thread::yield();
    // Starts at 1 for the frame that carried the key press. The limit of 400 ends the loop if the
    // screen never leaves.
    int frames = 1;
    while (dynamic_cast<LoadingState*>(states->currentState) != nullptr && frames < 400)
    {
        frame();
        ++frames;
    }
    EXPECT_EQ(states->currentStateFlag, STATE_LABYRINTH);
    // The request made by the 200th update is applied within that same frame; if it waited for the
    // next one, the count would be 202.
    EXPECT_EQ(frames, 201) << "the jump's frame, then 200 updates of 25 ms";
    ASSERT_NE(LevelRegistry::getInstance()->getCurrentSection(), nullptr);
    EXPECT_EQ(LevelRegistry::getInstance()->getCurrentSection()->getName(), "labyrinth");
    EXPECT_FALSE(kinra::PhysicManager::getInstance()->isPaused());
}

// A level whose section did not load would run without ground: once the thread is done, the screen logs one line
// and asks for the main menu, at its first update and without waiting out its time; no section is current.
TEST_F(LoadingStateDisplayTest, ALevelWhoseSectionDoesNotLoadGoesBackToTheMainMenu)
{
    KEOLI_REQUIRE_DISPLAY();
    const struct
    {
        const char* what;
        // Passed to writeOneSectionList: -1 keeps the whole section text, 200 ends it inside the
        // picture's path.
        long cut;
        bool withShapes;
        std::string thread; ///< what the loading thread logs
    } cases[] = {
        {"shapes file missing", -1, false,
         "Unable to load collision shapes ../../../Data/Level/S/floor.svg: missing\n"},
        {"section cut before its screens", 200, true, ""},
        {"whole", -1, true, ""},
    };
    LoadingState::setLoaderBody(nullptr);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Clears what an earlier case wrote, so that the file exists only when withShapes asks for
        // it.
        std::filesystem::remove(tree.dataPath("Level/S/floor.svg"));
        // Captures and drops whatever reading the list prints, so the comparison below sees just
        // the output of the load and of the screen.
        testing::internal::CaptureStderr();
        writeOneSectionList(c.cut, c.withShapes);
        testing::internal::GetCapturedStderr();
        nextLevel = STATE_LABYRINTH;
        StateManager* states = StateManager::getInstance();
        testing::internal::CaptureStderr();
        {
            LoadingState screen;
            while (!loadingDone.load())
                std::this_thread::yield();
            const int updates = updatesUntilRequest(screen, 300);
            // Further updates after the request: the log compared below would hold the line more
            // than once if the screen reported its failure at each update.
            for (int i = 0; i < 3; ++i)
                screen.update();
            const bool whole = std::string(c.what) == "whole";
            // A failed load asks at the first update, after 25 ms, while a whole one still waits
            // for update 200.
            EXPECT_EQ(updates, whole ? 200 : 1);
            EXPECT_EQ(states->getPendingSwitch(), whole ? STATE_LABYRINTH : STATE_MENU_CHOICE);
            EXPECT_EQ(LevelRegistry::getInstance()->getCurrentSection() != nullptr, whole);
        }
        // Read after the block, when the screen is destroyed and its thread joined, so no late
        // output is lost.
        const std::string logged = testing::internal::GetCapturedStderr();
        const std::string back = std::string(c.what) == "whole"
                                     ? ""
                                     : "Level section \"labyrinth\" could not be loaded: back to the main menu\n";
        EXPECT_EQ(logged, c.thread + back);
        // A request left pending would make updatesUntilRequest return 1 in the next case,
        // whatever its screen did.
        states->clearPendingSwitch();
    }
}

TEST_F(LoadingStateDisplayTest, TheIconPulsesFromOpaqueToTransparent)
{
    // Needs neither a screen nor a display, as iconAlpha is static and works from the number
    // alone. One full pulse takes 942, with the icon gone halfway, at 471.
    EXPECT_EQ(LoadingState::iconAlpha(0), 255);
    EXPECT_EQ(LoadingState::iconAlpha(471), 0);
    EXPECT_EQ(LoadingState::iconAlpha(942), 255);
}

TEST_F(LoadingStateDisplayTest, DrawsThePictureAndTheIcon)
{
    KEOLI_REQUIRE_DISPLAY();
    gate.open();
    LoadingState screen;
    const testsupport::DrawnFrame frame([&screen]() { screen.draw(); });
    ASSERT_TRUE(frame.isValid());
    // A point away from the icon shows the blue picture, the next one lies on the white icon. No
    // update has run, and iconAlpha(0) is 255, so the icon covers the blue completely and reads as
    // pure white.
    EXPECT_EQ(frame.at(10.f, 10.f), sf::Color::Blue);
    EXPECT_EQ(frame.at(1051.f, 621.f), sf::Color::White);
}

TEST_F(LoadingStateDisplayTest, LevelsMapToTheirSectionsAndTheDefaultLoaderSwitchesToIt)
{
    KEOLI_REQUIRE_DISPLAY();
    for (const LevelRow& level : levelTable())
        EXPECT_EQ(sectionNameFor(level.flag), level.section) << level.name;
    // Flags that are not levels give an empty name, which the second half of this test relies on.
    for (int other : {static_cast<int>(STATE_MENU_CHOICE), static_cast<int>(STATE_LOADING), 0})
        EXPECT_EQ(sectionNameFor(other), "") << other;

    LoadingState::setLoaderBody(nullptr);
    tree.writeImage("Level/P/p.png", 8, 8, sf::Color::Red);
    // Added straight from text, without a list file. Its name is the one the table gives
    // STATE_LEVEL3_PRISON, so the default loader can find it.
    LevelRegistry::getInstance()->addSection(LevelSection::fromText(
        "name=level3;physic_group_id=3;element_count=1;element_0_z=100;element_0_width=8;element_0_height=8;"
        "element_0_file=../../../Data/Level/P/p.png;element_0_anim=NULL;"));
    nextLevel = STATE_LEVEL3_PRISON;
    {
        // No update runs in this block: leaving it joins the thread, and no request stays behind
        // to cut short the count in the second block.
        LoadingState screen;
        while (!loadingDone.load())
            std::this_thread::yield();
    }
    LevelSection* current = LevelRegistry::getInstance()->getCurrentSection();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->getName(), "level3");
    // A sprite on layer 100, the element's z, shows that the loader prepared the section's picture
    // as well as making the section current.
    EXPECT_NE(current->getLayers().at(100).front().sprite, nullptr);

    nextLevel = STATE_MENU_CHOICE;
    {
        LoadingState screen;
        while (!loadingDone.load())
            std::this_thread::yield();
        // A target without a section counts as a good load. The 200 matters because a failed load
        // also ends at STATE_MENU_CHOICE, but after one update.
        EXPECT_EQ(updatesUntilRequest(screen, 200), 200);
        EXPECT_EQ(StateManager::getInstance()->getPendingSwitch(), STATE_MENU_CHOICE);
    }
    EXPECT_EQ(LevelRegistry::getInstance()->getCurrentSection(), current) << "no section switched";
}

} // namespace
