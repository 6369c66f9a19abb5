// BgmManager and MusicPlayer: the background music of each screen through scenarios of frames, observed through the
// AudioTrace and the stream's status (OpenAL's null driver plays for real). The loading screen comes and goes by the
// state manager's switches, as in the game.
#include "game/states/BgmManager.h"
#include "Core/SFMLManager.h"
#include "game/common/ProgramState.h"
#include "game/entities/Player.h"
#include "game/entities/PlayerKindRegistry.h"
#include "game/states/GameManager.h"
#include "game/states/MotherState.h"
#include "game/states/StateManager.h"
#include "game/states/StateRegistry.h"
#include "support/AudioRecorder.h"
#include "support/GameStateSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace
{

using Trace = std::vector<std::string>;

// SetUp writes a sound file under each of these names, so the manager can open its tracks and the
// traces read "ok". A name has to match the file the manager registers exactly; otherwise the open
// is traced as failed, as in the test below that writes no files.
const char* const TrackFiles[] = {
    "00 - menu.ogg",           "01 - lvl1 campagne.ogg", "02 - lvl1 ice cave.ogg",
    "03 - lvl1 darklake.ogg",  "04 - lvl1 mine.ogg",     "05 - lvl1 mine timer stress.ogg",
    "06 - lvl1 labyrinth.ogg", "07 - lvl2 campagne.ogg", "08 - lvl2 cave.ogg",
    "09 - lvl2 miniboss.ogg",  "10 - lvl2 ascensor.ogg", "11 - lvl2 minijeu.ogg",
    "12 - lvl3 campagne.ogg",  "13 - lvl3 jail.ogg",     "14 - lvl3 stairway to boss.ogg",
    "15 - boss fin.ogg",
};

/// One frame: what is set before the manager's update, and what is seen after it.
struct Frame
{
    explicit Frame(int flag) : flag(flag) {}

    Frame& health(int value)
    {
        setHealth = value;
        return *this;
    }
    Frame& area1(int value)
    {
        setArea1 = value;
        return *this;
    }
    Frame& caveArea(int value)
    {
        setCaveArea = value;
        return *this;
    }
    Frame& checkpoint(int value)
    {
        setCheckpoint = value;
        return *this;
    }
    Frame& musicVolume(float value)
    {
        setMusicVolume = value;
        return *this;
    }
    Frame& restart()
    {
        restartRequest = true;
        return *this;
    }
    Frame& reset()
    {
        resetRequest = true;
        return *this;
    }
    /// The screen before stops the track as it goes (the first level does).
    Frame& stoppedByTheScreenLeft()
    {
        stopsOnLeaving = true;
        return *this;
    }
    // Everything here is what is seen after the update. volume is the player's volume at that
    // moment, not the music volume setting: a scaled track reads 100 in the frame that starts it
    // and 71.43 in the next. Without this call the frame would expect an empty trace, no track
    // name, silence and volume 0.
    Frame& expect(Trace events, std::string track, bool playing, float volume)
    {
        trace = std::move(events);
        trackName = std::move(track);
        isPlaying = playing;
        musicVolumeAfter = volume;
        return *this;
    }
    Frame& expectArea1(int value)
    {
        area1After = value;
        return *this;
    }

    int flag;
    // An empty optional leaves the value as the frame before left it. Zero cannot stand for that,
    // because 0 is a real input here: health 0 is a death, music volume 0 is silence and cave area
    // 0 is out of range.
    std::optional<int> setHealth;
    std::optional<int> setArea1;
    std::optional<int> setCaveArea;
    std::optional<int> setCheckpoint;
    std::optional<float> setMusicVolume;
    bool restartRequest = false;
    bool resetRequest = false;
    bool stopsOnLeaving = false;

    Trace trace;
    std::string trackName;
    bool isPlaying = false;
    float musicVolumeAfter = 0.f;
    std::optional<int> area1After;
};

struct Scenario
{
    const char* name;
    // Played in order on one manager, so each frame starts from the track, volume and areas the
    // one before left.
    std::vector<Frame> frames;
};

// GoogleTest prints a parameter with this when a test fails, finding it because it is in
// Scenario's namespace; without it the raw bytes would be shown.
std::ostream& operator<<(std::ostream& out, const Scenario& scenario)
{
    return out << scenario.name;
}

// Nothing and StartMenu are copied into the table during static initialisation, which runs from
// top to bottom within a source file, so they have to stay above it.
const Trace Nothing;
// No volume entry: the traces hold one only where the volume changes, and it is already 100. The
// stop comes first even when nothing is playing.
const Trace StartMenu = {"stop", "open 00 - menu.ogg ok", "play 100.00"};

/// A track whose row divides the music volume: step 3 lowers the volume, the start sets it back to the music volume.
Trace startScaled(const std::string& file, const std::string& scaled)
{
    // scaled is the divided volume with two decimals: 100 / 1.4 = 71.43 for the dark lake, 100 / 2
    // = 50.00 for the boss. The last two entries are fixed at 100, so this fits only frames where
    // the music volume is 100 and the player's volume stood at 100 before.
    return {"volume " + scaled, "stop", "open " + file + " ok", "volume 100.00", "play 100.00"};
}

// The order inside a trace is part of the expectation. Take the death at checkpoint one: the first
// frame starts the track and ends at 100; the next, with health 0, lowers it to 71.43 and stops
// it; the third, still dead, goes back to 100, down to 71.43 and stops again without opening
// anything; with health 3 the track is opened anew. The area after a death follows the checkpoint:
// from area 3, checkpoint 0 gives 1, checkpoint 1 keeps 3 and checkpoint 2 gives 2.
const Scenario Scenarios[] = {
    {"MenuToOptionsAndBackKeepsTheTrack",
     {Frame(STATE_MENU_CHOICE).expect(StartMenu, "bgm_menu", true, 100.f),
      Frame(STATE_MENU_OPTION).expect(Nothing, "bgm_menu", true, 100.f),
      Frame(STATE_MENU_CHOICE).expect(Nothing, "bgm_menu", true, 100.f)}},
    {"TheSoundMenuStopsTheTrackAndTheMainMenuStartsItAgain",
     {Frame(STATE_MENU_CHOICE).expect(StartMenu, "bgm_menu", true, 100.f),
      Frame(STATE_MENU_SOUND).expect({"stop"}, "bgm_menu", false, 100.f),
      Frame(STATE_MENU_OPTION).expect(Nothing, "bgm_menu", false, 100.f),
      Frame(STATE_MENU_CHOICE).expect(StartMenu, "bgm_menu", true, 100.f)}},
    {"PauseAndResumeRestartTheLevelTrack",
     {Frame(STATE_LEVEL2_FOREST)
          .expect(startScaled("07 - lvl2 campagne.ogg", "71.43"), "bgm_lvl2_campagne", true, 100.f),
      Frame(STATE_LEVEL2_FOREST).expect({"volume 71.43"}, "bgm_lvl2_campagne", true, 71.43f),
      Frame(STATE_MENU_CHOICE)
          .expect({"volume 100.00", "stop", "stop", "open 00 - menu.ogg ok", "play 100.00"}, "bgm_menu", true, 100.f),
      Frame(STATE_LEVEL2_FOREST)
          .expect({"stop", "volume 71.43", "stop", "open 07 - lvl2 campagne.ogg ok", "volume 100.00", "play 100.00"},
                  "bgm_lvl2_campagne", true, 100.f)}},
    {"AnAreaChangeWithARestartRequestSwitchesTheTrack",
     {Frame(STATE_LEVEL1)
          .area1(3)
          .expect(startScaled("03 - lvl1 darklake.ogg", "71.43"), "bgm_lvl1_darklake", true, 100.f),
      Frame(STATE_LEVEL1).expect({"volume 71.43"}, "bgm_lvl1_darklake", true, 71.43f),
      Frame(STATE_LEVEL1)
          .area1(4)
          .restart()
          .expect(
              {"volume 100.00", "volume 71.43", "stop", "open 04 - lvl1 mine.ogg ok", "volume 100.00", "play 100.00"},
              "bgm_lvl1_mine", true, 100.f)}},
    {"ACaveAreaOutOfRangeStartsNothing",
     {Frame(STATE_LEVEL2_CAVE).caveArea(0).expect(Nothing, "", false, 100.f),
      Frame(STATE_LEVEL2_CAVE).expect(Nothing, "", false, 100.f)}},
    {"ADeathAtCheckpointOneKeepsTheAreaAndOpensNothingWhileDead",
     {Frame(STATE_LEVEL1)
          .area1(3)
          .checkpoint(1)
          .expect(startScaled("03 - lvl1 darklake.ogg", "71.43"), "bgm_lvl1_darklake", true, 100.f),
      Frame(STATE_LEVEL1).health(0).expect({"volume 71.43", "stop"}, "bgm_lvl1_darklake", false, 71.43f).expectArea1(3),
      Frame(STATE_LEVEL1)
          .expect({"volume 100.00", "volume 71.43", "stop"}, "bgm_lvl1_darklake", false, 71.43f)
          .expectArea1(3),
      Frame(STATE_LEVEL1)
          .health(3)
          .expect({"volume 100.00", "volume 71.43", "stop", "open 03 - lvl1 darklake.ogg ok", "volume 100.00",
                   "play 100.00"},
                  "bgm_lvl1_darklake", true, 100.f)}},
    {"ADeathAtCheckpointTwoMovesToAreaTwo",
     {Frame(STATE_LEVEL1)
          .area1(3)
          .checkpoint(2)
          .expect(startScaled("03 - lvl1 darklake.ogg", "71.43"), "bgm_lvl1_darklake", true, 100.f),
      Frame(STATE_LEVEL1)
          .health(-2)
          .expect({"volume 71.43", "stop"}, "bgm_lvl1_darklake", false, 71.43f)
          .expectArea1(2),
      Frame(STATE_LEVEL1)
          .health(3)
          .expect({"volume 100.00", "volume 71.43", "stop", "open 02 - lvl1 ice cave.ogg ok", "volume 100.00",
                   "play 100.00"},
                  "bgm_lvl1_ice_cave", true, 100.f)}},
    {"AResetRequestSkipsTheChoiceOnceAndStartsTheSameAreaAgain",
     {Frame(STATE_LEVEL1)
          .area1(3)
          .checkpoint(2)
          .expect(startScaled("03 - lvl1 darklake.ogg", "71.43"), "bgm_lvl1_darklake", true, 100.f),
      Frame(STATE_LEVEL1).reset().expect({"stop"}, "bgm_lvl1_darklake", false, 100.f).expectArea1(3),
      Frame(STATE_LEVEL1).expect(startScaled("03 - lvl1 darklake.ogg", "71.43"), "bgm_lvl1_darklake", true, 100.f)}},
    {"AResetRequestOfADeadPlayerTakesTheCheckpointArea",
     {Frame(STATE_LEVEL1)
          .area1(3)
          .checkpoint(0)
          .expect(startScaled("03 - lvl1 darklake.ogg", "71.43"), "bgm_lvl1_darklake", true, 100.f),
      Frame(STATE_LEVEL1).health(0).reset().expect({"stop"}, "bgm_lvl1_darklake", false, 100.f).expectArea1(1)}},
    {"TheBossTrackPlaysAtHalfTheMusicVolume",
     {Frame(STATE_LEVEL_BOSS).expect(startScaled("15 - boss fin.ogg", "50.00"), "bgm_lvl3_boss", true, 100.f),
      Frame(STATE_LEVEL_BOSS).expect({"volume 50.00"}, "bgm_lvl3_boss", true, 50.f)}},
    {"MusicVolumeZeroIsSilentEverywhere",
     {Frame(STATE_MENU_CHOICE)
          .musicVolume(0.f)
          .expect({"volume 0.00", "stop", "open 00 - menu.ogg ok", "play 0.00"}, "bgm_menu", true, 0.f),
      Frame(STATE_LEVEL3)
          .expect({"stop", "stop", "open 12 - lvl3 campagne.ogg ok", "play 0.00"}, "bgm_lvl3_campagne", true, 0.f),
      Frame(STATE_LEVEL3).expect(Nothing, "bgm_lvl3_campagne", true, 0.f)}},
    {"TheLoadingScreenStopsTheTrackAndTheNextLevelStartsItsOwn",
     {Frame(STATE_LEVEL2_FOREST)
          .expect(startScaled("07 - lvl2 campagne.ogg", "71.43"), "bgm_lvl2_campagne", true, 100.f),
      Frame(STATE_LOADING).expect({"stop"}, "bgm_lvl2_campagne", false, 100.f),
      Frame(STATE_LOADING).expect(Nothing, "bgm_lvl2_campagne", false, 100.f),
      Frame(STATE_LEVEL1)
          .area1(3)
          .expect(startScaled("03 - lvl1 darklake.ogg", "71.43"), "bgm_lvl1_darklake", true, 100.f)}},
    {"TheMenuTrackStopsOnALoadingScreenReachedFromTheMainMenu",
     {Frame(STATE_MENU_CHOICE).expect(StartMenu, "bgm_menu", true, 100.f),
      Frame(STATE_LOADING).expect({"stop"}, "bgm_menu", false, 100.f),
      Frame(STATE_LEVEL2_FOREST)
          .expect(startScaled("07 - lvl2 campagne.ogg", "71.43"), "bgm_lvl2_campagne", true, 100.f)}},
    // The first level stops its track as it goes: the loading screen does not start it again.
    {"ATrackStoppedByTheLevelLeftStaysOffOnTheLoadingScreen",
     {Frame(STATE_LEVEL1)
          .area1(5)
          .expect(startScaled("05 - lvl1 mine timer stress.ogg", "71.43"), "bgm_lvl1_mine_timer", true, 100.f),
      Frame(STATE_LOADING).stoppedByTheScreenLeft().expect({"stop"}, "bgm_lvl1_mine_timer", false, 100.f),
      Frame(STATE_LOADING).expect(Nothing, "bgm_lvl1_mine_timer", false, 100.f),
      Frame(STATE_LEVEL2_FOREST)
          .expect(startScaled("07 - lvl2 campagne.ogg", "71.43"), "bgm_lvl2_campagne", true, 100.f)}},
    {"ALevelLoadedAgainStartsItsTrackFromItsBeginning",
     {Frame(STATE_LEVEL2_FOREST)
          .expect(startScaled("07 - lvl2 campagne.ogg", "71.43"), "bgm_lvl2_campagne", true, 100.f),
      Frame(STATE_LOADING).expect({"stop"}, "bgm_lvl2_campagne", false, 100.f),
      Frame(STATE_LEVEL2_FOREST)
          .expect(startScaled("07 - lvl2 campagne.ogg", "71.43"), "bgm_lvl2_campagne", true, 100.f)}},
    // A death, then the loading screen of the level's rebuild: silent, and the checkpoint's area plays after it.
    {"ALevelRebuiltAfterADeathStartsTheCheckpointAreasTrack",
     {Frame(STATE_LEVEL1)
          .area1(3)
          .checkpoint(2)
          .expect(startScaled("03 - lvl1 darklake.ogg", "71.43"), "bgm_lvl1_darklake", true, 100.f),
      Frame(STATE_LEVEL1).health(0).expect({"volume 71.43", "stop"}, "bgm_lvl1_darklake", false, 71.43f).expectArea1(2),
      Frame(STATE_LOADING).expect({"volume 100.00", "stop"}, "bgm_lvl1_darklake", false, 100.f).expectArea1(2),
      Frame(STATE_LEVEL1)
          .health(3)
          .expect(startScaled("02 - lvl1 ice cave.ogg", "71.43"), "bgm_lvl1_ice_cave", true, 100.f)}},
};

// WithParamInterface adds the scenario to a fixture that already derives from testing::Test;
// TestWithParam would bring in a second Test base.
class BgmManagerTest : public testsupport::GameStateFixture, public ::testing::WithParamInterface<Scenario>
{
protected:
    void SetUp() override
    {
        GameStateFixture::SetUp();
        recorder.install();
        for (const char* file : TrackFiles)
            tree.writeSound(std::string("Audio/BGM/") + file, 0.3f);
        ombel::SFMLManager::getInstance()->setMusicVolume(100.f);
        // Plain screens for the switches into and out of the loading screen.
        for (int flag : {STATE_LOADING, STATE_LEVEL1, STATE_LEVEL2_FOREST})
            StateRegistry::getInstance()->set(flag, [] { return std::make_unique<MotherState>(); });
    }

    testsupport::DataTree tree;
    testsupport::AudioRecorder recorder;
};

TEST_P(BgmManagerTest, FramesGiveTheTrace)
{
    BgmManager* bgm = BgmManager::getInstance();
    StateManager* states = StateManager::getInstance();
    int index = 0;
    for (const Frame& frame : GetParam().frames)
    {
        // All frames fail on the same lines, so the number, counted from 1, tells which frame of
        // the scenario is meant.
        SCOPED_TRACE("frame " + std::to_string(++index));
        // Done before the update and recorded in this frame's trace: the single "stop" expected
        // there is this one, so the manager must not add its own on the loading screen.
        if (frame.stopsOnLeaving)
            bgm->music.stop();
        // The loading screen keeps the flag of the screen before it: it is entered and left by switches.
        const bool loading = frame.flag == STATE_LOADING;
        // True only when the loading screen is entered or left. From a level to loading it is true
        // != false, so a switch is made; a second loading frame is true != true and changes
        // nothing; loading to a level is false != true, a switch again. Between two other screens
        // the flag is simply assigned below, without a switch.
        if (loading != (states->screenFlag() == STATE_LOADING))
        {
            // The switch is asked for first and carried out by applyPendingSwitch, before the flag
            // is checked. A failure ends the test, as the later frames would run on the wrong
            // screen.
            ASSERT_TRUE(states->changeState(frame.flag));
            states->applyPendingSwitch();
            ASSERT_EQ(states->screenFlag(), frame.flag);
        }
        else if (!loading)
            states->currentStateFlag = frame.flag;
        if (frame.setHealth)
            currentPlayer()->health = *frame.setHealth;
        if (frame.setArea1)
            bgm->level1Area = static_cast<std::int8_t>(*frame.setArea1);
        if (frame.setCaveArea)
            bgm->level2CaveArea = static_cast<std::int8_t>(*frame.setCaveArea);
        if (frame.setCheckpoint)
            GameManager::getInstance()->checkpoint = *frame.setCheckpoint;
        if (frame.setMusicVolume)
            ombel::SFMLManager::getInstance()->setMusicVolume(*frame.setMusicVolume);
        // Or-ing keeps a request already pending in the manager; a plain assignment would wipe it
        // in frames that ask for none.
        bgm->restartRequest = bgm->restartRequest || frame.restartRequest;
        bgm->resetRequest = bgm->resetRequest || frame.resetRequest;

        bgm->update();

        // take hands over the entries since the last take, so it has to run in each frame, even
        // where nothing is expected, or they would show up in the next frame's trace.
        EXPECT_EQ(recorder.take(&bgm->music), frame.trace);
        EXPECT_EQ(bgm->trackName, frame.trackName);
        EXPECT_EQ(bgm->music.playing, frame.isPlaying);
        // The table rounds to two decimals: 100 / 1.4 is 71.4286, 0.0014 away from 71.43 and well
        // within the margin.
        EXPECT_NEAR(bgm->music.getVolume(), frame.musicVolumeAfter, 0.01f);
        // playing is the player's own flag and the status is the stream's. They agree here because
        // the files exist; with a file that cannot be opened the flag is still true, as the next
        // test shows.
        EXPECT_EQ(bgm->music.music.getStatus(), frame.isPlaying ? sf::SoundSource::Playing : sf::SoundSource::Stopped);
        EXPECT_FALSE(bgm->restartRequest);
        EXPECT_FALSE(bgm->resetRequest);
        if (frame.area1After)
        {
            EXPECT_EQ(bgm->level1Area, *frame.area1After);
        }
    }
}

// Scenario names become part of the test names, so each has to be unique and made of letters,
// digits and underscores only.
INSTANTIATE_TEST_SUITE_P(Scenarios, BgmManagerTest, ::testing::ValuesIn(Scenarios),
                         [](const ::testing::TestParamInfo<Scenario>& info) { return std::string(info.param.name); });

using BgmManagerFrameTest = testsupport::GameStateFixture;

TEST_F(BgmManagerFrameTest, IsMadeAndUpdatedByTheStateManagersFrame)
{
    StateManager::getInstance()->currentStateFlag = STATE_MENU_CHOICE;
    ombel::SFMLManager::getInstance()->setMusicVolume(80.f);
    // getInstance would make the manager, so only getExistingInstance can show that none exists
    // before the first frame.
    EXPECT_EQ(BgmManager::getExistingInstance(), nullptr);
    testsupport::AudioRecorder recorder;
    frame();
    ASSERT_NE(BgmManager::getExistingInstance(), nullptr);
    EXPECT_EQ(BgmManager::getInstance()->trackName, "bgm_menu");
    EXPECT_TRUE(BgmManager::getInstance()->music.playing) << "a track that cannot be opened still counts as playing";
    // No sound files are written in this test, so the open fails; the play after it is still made,
    // at the music volume set above.
    EXPECT_EQ(recorder.take(&BgmManager::getInstance()->music),
              (Trace{"volume 80.00", "stop", "open 00 - menu.ogg failed", "play 80.00"}));
    frame();
    EXPECT_EQ(recorder.take(&BgmManager::getInstance()->music), Trace()) << "not tried again";
}

TEST_F(BgmManagerFrameTest, RegistersTheSixteenLoopingTracksAndTheMenuSounds)
{
    BgmManager* bgm = BgmManager::getInstance();
    ASSERT_EQ(bgm->music.musicFiles.size(), 16u);
    EXPECT_EQ(bgm->music.musicFiles.at("bgm_lvl1_mine_timer"),
              "../../../Data/Audio/BGM/05 - lvl1 mine timer stress.ogg");
    EXPECT_TRUE(bgm->music.music.getLoop());
    EXPECT_EQ(bgm->menuSounds.soundFiles.size(), 2u);
    // A new manager takes the current flag as its last one, so its first update sees no change of
    // screen; the test above shows that the first track starts all the same.
    EXPECT_EQ(bgm->lastStateFlag, StateManager::getInstance()->currentStateFlag);
}

} // namespace
