// CinematicState with its video layer and soundtrack: what it opens, how it scales, when it skips or ends, its clock
// while the game is paused and the soundtrack's life, and files that do not open.
#include "game/states/CinematicState.h"

#include "Core/SFMLManager.h"
#include "game/common/ProgramState.h"
#include "game/states/GameManager.h"
#include "game/states/LevelTransition.h"
#include "game/states/StateManager.h"
#include "game/states/StateRegistry.h"
#include "support/AudioRecorder.h"
#include "support/EventInjection.h"
#include "support/GameStateSupport.h"
#include "support/VideoFixtures.h"
#include "support/display/RequireDisplay.h"
#include "video/VideoSprite.h"

#include <SFML/Audio/Music.hpp>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

namespace
{

namespace vf = videofixtures;
using testsupport::joystickPressed;
using testsupport::joystickReleased;
using testsupport::keyPressed;
using testsupport::keyReleased;

/// The cinematic videos, each a counting clip (five frames at 10 fps) of its own picture width, and the
/// soundtracks, each of its own sample rate.
const std::pair<const char*, unsigned> Videos[] = {
    {"Logo_Vanta.ogv", 40},    {"Cine_Credit.ogv", 48}, {"Cine_Begin.ogv", 56},  {"Cine_Begin_EN.ogv", 64},
    {"Cine_Begin_FR.ogv", 72}, {"Cine_End.ogv", 80},    {"Cine_End_EN.ogv", 88}, {"Cine_End_FR.ogv", 96}};
// The rate tells which file was opened, as the width does for the videos, so the values must stay
// distinct.
const std::pair<const char*, unsigned> Soundtracks[] = {
    {"Son_Credit.ogg", 11025}, {"Son_Begin.ogg", 22050}, {"Son_End.ogg", 32000}};

// Gives each test its own data tree with an empty Cinematic folder, so a file exists only if the
// test wrote it. The state opens its files by relative paths under ../../../Data/Cinematic, which
// must lead to this tree.
class CinematicStateDisplayTest : public testsupport::GameStateFixture
{
protected:
    void SetUp() override
    {
        GameStateFixture::SetUp();
        m_tree = std::make_unique<testsupport::DataTree>();
        std::filesystem::create_directories(m_tree->dataPath("Cinematic"));
    }
    void TearDown() override
    {
        // The base fixture is torn down first so that the files outlast whatever it still has to
        // release; the tree goes last.
        GameStateFixture::TearDown();
        m_tree.reset();
    }

    std::string cinematicFile(const std::string& name) const { return m_tree->dataPath("Cinematic/" + name).string(); }

    // Five frames at 10 fps make a clip of 0.5 s, the length that the time steps in the tests are
    // chosen around. A failed ASSERT here leaves this helper only, and the calling test runs on.
    void writeVideo(const std::string& name, int width, int height = 30)
    {
        datagen::TheoraOut::Layout layout;
        layout.fpsNumerator = 10;
        ASSERT_TRUE(vf::writeClip(cinematicFile(name), width, height, layout, 5,
                                  [&](int index) { return vf::greyFrame(width, height, index); }));
    }
    void writeAll()
    {
        for (const auto& video : Videos)
            writeVideo(video.first, static_cast<int>(video.second));
        for (const auto& soundtrack : Soundtracks)
            ASSERT_TRUE(vf::writeVorbis(cinematicFile(soundtrack.first), soundtrack.second, 5));
    }

    /// A cinematic made as the state manager makes it: flag and language set first.
    std::unique_ptr<CinematicState> make(int flag, int language = 0)
    {
        // The constructor takes no arguments and reads flag and language from the StateManager, so
        // both must be set before it runs. The caller owns the result; the manager's currentState
        // is left alone.
        StateManager* states = StateManager::getInstance();
        states->currentStateFlag = flag;
        states->language = language;
        return std::make_unique<CinematicState>();
    }

    /// One frame of input, then the state's update with the game's frame time set to dt.
    void step(CinematicState& state, const std::vector<sf::Event>& events = {}, float dt = 0.025f)
    {
        // Input comes first so that the update sees this frame's presses and releases. A requested
        // switch is not applied here: it stays pending for the test to read, and a dt of 0 keeps
        // the clip where it is.
        input(events);
        GameManager::getInstance()->frameTime = dt;
        state.update();
    }

    // 0 means that no switch has been asked for. A test that runs several cases clears the request
    // between them.
    static int pending() { return StateManager::getInstance()->getPendingSwitch(); }

    std::unique_ptr<testsupport::DataTree> m_tree;
};

// Logo and credits use one video whatever the language, while intro and ending have one for each
// of 0, 1 and 2. Language 3 has no video but still gets the soundtrack, which does not depend on
// the language. A flag that is no cinematic opens neither.
TEST_F(CinematicStateDisplayTest, OpensTheVideoAndSoundtrackOfItsFlagAndLanguage)
{
    KEOLI_REQUIRE_DISPLAY();
    writeAll();
    struct Case
    {
        int flag;
        int language;
        unsigned width;      ///< 0: no clip
        unsigned sampleRate; ///< 0: no soundtrack
    };
    const Case cases[] = {
        {STATE_LOGO, 2, 40, 0},       {STATE_CREDITS, 1, 48, 11025}, {STATE_INTRO, 0, 56, 22050},
        {STATE_INTRO, 1, 64, 22050},  {STATE_INTRO, 2, 72, 22050},   {STATE_INTRO, 3, 0, 22050},
        {STATE_ENDING, 0, 80, 32000}, {STATE_ENDING, 1, 88, 32000},  {STATE_ENDING, 2, 96, 32000},
        {STATE_ENDING, 3, 0, 32000},  {STATE_MENU_CHOICE, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        // Captured around the construction because the constructor opens the files and reports
        // failures there.
        testing::internal::CaptureStderr();
        std::unique_ptr<CinematicState> state = make(c.flag, c.language);
        const std::string errors = testing::internal::GetCapturedStderr();
        // Null when no video was opened, which the table writes as width 0.
        const TheoraVideoClip* clip = state->video->getClip();
        EXPECT_EQ(clip != nullptr ? clip->getWidth() : 0u, c.width) << c.flag << " " << c.language;
        EXPECT_EQ(errors.find("echec de lancement de la video") != std::string::npos, c.width == 0)
            << c.flag << " " << c.language;
        ASSERT_EQ(state->soundtrack != nullptr, c.sampleRate != 0) << c.flag << " " << c.language;
        if (state->soundtrack)
        {
            EXPECT_EQ(state->soundtrack->getSampleRate(), c.sampleRate);
            EXPECT_EQ(state->soundtrack->getStatus(), sf::SoundSource::Playing);
        }
        if (clip != nullptr)
        {
            // The clip's own sound is muted, even for the logo, which has no soundtrack to replace
            // it.
            EXPECT_EQ(clip->getAudioGain(), 0.f);
        }
    }
}

TEST_F(CinematicStateDisplayTest, AFullHdVideoIsScaledByTwoThirds)
{
    KEOLI_REQUIRE_DISPLAY();
    writeVideo("Logo_Vanta.ogv", 1920, 1080);
    std::unique_ptr<CinematicState> state = make(STATE_LOGO);
    ASSERT_NE(state->video->getClip(), nullptr);
    EXPECT_EQ(state->video->getClip()->getHeight(), 1080u);
    // 1280 / 1920 and 720 / 1080 both give 2/3, so the picture fits the view exactly.
    EXPECT_EQ(state->video->getScale(), sf::Vector2f(2.f / 3.f, 2.f / 3.f));
}

TEST_F(CinematicStateDisplayTest, ASmallVideoFillsTheScreen)
{
    KEOLI_REQUIRE_DISPLAY();
    writeVideo("Logo_Vanta.ogv", 40, 30);
    std::unique_ptr<CinematicState> state = make(STATE_LOGO);
    // Each axis is scaled by itself, 1280 / 40 = 32 and 720 / 30 = 24, so a 4:3 picture is
    // stretched to fill the view.
    EXPECT_EQ(state->video->getScale(), sf::Vector2f(32.f, 24.f));
}

TEST_F(CinematicStateDisplayTest, HoldingEscapeDoesNotSkipItsReleaseDoes)
{
    KEOLI_REQUIRE_DISPLAY();
    writeVideo("Logo_Vanta.ogv", 40);
    std::unique_ptr<CinematicState> state = make(STATE_LOGO);
    // All steps use a dt of 0, so the clip cannot reach its end and the release is the one thing
    // that can ask for the switch.
    step(*state, {keyPressed(sf::Keyboard::Escape)}, 0.f);
    for (int i = 0; i < 10; ++i)
        step(*state, {}, 0.f);
    EXPECT_EQ(pending(), 0);
    step(*state, {keyReleased(sf::Keyboard::Escape)}, 0.f);
    EXPECT_EQ(pending(), STATE_MENU_INTRO);
}

TEST_F(CinematicStateDisplayTest, HoldingStartDoesNotSkipItsReleaseDoes)
{
    KEOLI_REQUIRE_DISPLAY();
    writeVideo("Cine_End.ogv", 40);
    // The joystick is connected before the state is made and before any of its events are sent.
    // Button 7 is Start. No soundtrack is written here, and its absence must not keep the skip
    // from working.
    connectJoystick();
    std::unique_ptr<CinematicState> state = make(STATE_ENDING);
    step(*state, {joystickPressed(0, 7)}, 0.f);
    for (int i = 0; i < 10; ++i)
        step(*state, {}, 0.f);
    EXPECT_EQ(pending(), 0);
    step(*state, {joystickReleased(0, 7)}, 0.f);
    EXPECT_EQ(pending(), STATE_MENU_CHOICE);
}

TEST_F(CinematicStateDisplayTest, TheEndOfTheClipAsksForTheNextScreen)
{
    KEOLI_REQUIRE_DISPLAY();
    struct Case
    {
        int flag;
        const char* video;
        int next;
    };
    const Case cases[] = {{STATE_LOGO, "Logo_Vanta.ogv", STATE_MENU_INTRO},
                          {STATE_CREDITS, "Cine_Credit.ogv", STATE_MENU_CHOICE},
                          {STATE_ENDING, "Cine_End.ogv", STATE_MENU_CHOICE},
                          {STATE_INTRO, "Cine_Begin.ogv", STATE_LOADING}};
    for (const Case& c : cases)
    {
        writeVideo(c.video, 40);
        std::unique_ptr<CinematicState> state = make(c.flag);
        // The clip lasts 0.5 s: 0.49 s is still inside it, and the further 0.02 s brings it to
        // 0.51 s, past the end.
        step(*state, {}, 0.49f);
        EXPECT_EQ(pending(), 0) << c.video;
        step(*state, {}, 0.02f);
        EXPECT_EQ(pending(), c.next) << c.video;
        // The switch is never applied, so it has to be cleared or the next case would not start
        // from 0.
        StateManager::getInstance()->clearPendingSwitch();
    }
    // The intro, last in the table, leads to the loading screen, and nextLevel tells which level
    // is to be loaded.
    EXPECT_EQ(nextLevel, STATE_LEVEL1);
}

TEST_F(CinematicStateDisplayTest, ASkipAndTheEndInOneFrameGiveOneSwitch)
{
    KEOLI_REQUIRE_DISPLAY();
    writeAll();
    connectJoystick();
    int loadingScreens = 0;
    StateRegistry::getInstance()->set(STATE_LOADING,
                                      [&]() -> std::unique_ptr<MotherState>
                                      {
                                          ++loadingScreens;
                                          return std::make_unique<MotherState>();
                                      });
    StateManager* states = StateManager::getInstance();
    states->currentStateFlag = STATE_INTRO;
    // Stored in the manager and not made with make(), because applyPendingSwitch() works on the
    // manager's own current state. The language is not set here; writeAll() supplies the videos
    // for 0 to 2.
    states->currentState = new CinematicState();
    step(*static_cast<CinematicState*>(states->currentState), {joystickPressed(0, 7), keyPressed(sf::Keyboard::Escape)},
         0.f);
    // The clip ends, Start and Escape are released: three requests in one frame.
    step(*static_cast<CinematicState*>(states->currentState),
         {joystickReleased(0, 7), keyReleased(sf::Keyboard::Escape)}, 1.f);
    EXPECT_EQ(pending(), STATE_LOADING);
    // Three requests must collapse into one pending switch; a second one would create a second
    // loading screen.
    states->applyPendingSwitch();
    EXPECT_EQ(loadingScreens, 1);
    EXPECT_EQ(nextLevel, STATE_LEVEL1);
}

// The credits are reached from the pause menu with the game paused: the clip runs by the frame time all the same,
// with its soundtrack, and ends into the menu.
TEST_F(CinematicStateDisplayTest, PausedOrNotTheClipRunsWithItsSoundtrack)
{
    KEOLI_REQUIRE_DISPLAY();
    writeAll();
    for (const int paused : {1, 0})
    {
        SCOPED_TRACE(paused);
        GameManager::getInstance()->paused = static_cast<std::uint8_t>(paused);
        std::unique_ptr<CinematicState> state = make(STATE_CREDITS);
        // Four steps of 0.1 s reach 0.4 s of the 0.5 s clip, so nothing is pending yet. The step
        // of 0.2 s below goes past the end.
        for (int i = 0; i < 4; ++i)
            step(*state, {}, 0.1f);
        // The tolerance is needed because 0.1f is not exactly 0.1 and the error adds up over the
        // steps.
        EXPECT_NEAR(state->video->getClip()->getTime(), 0.4, 1e-6);
        EXPECT_EQ(pending(), 0);
        EXPECT_EQ(state->soundtrack->getStatus(), sf::SoundSource::Playing);
        step(*state, {}, 0.2f);
        EXPECT_TRUE(state->video->getClip()->isDone());
        EXPECT_EQ(pending(), STATE_MENU_CHOICE);
        StateManager::getInstance()->clearPendingSwitch();
    }
}

// A video that does not open is one line naming the file and why, and the screen goes on to the next one at its
// first update instead of staying black until skipped; a soundtrack that does not open is one line of its own.
TEST_F(CinematicStateDisplayTest, AVideoThatDoesNotOpenSaysWhichAndGoesOn)
{
    KEOLI_REQUIRE_DISPLAY();
    // The file holds just the four bytes that begin an Ogg page. It exists but contains no video,
    // which gives a different reason from a missing file. The temporary stream closes at the end
    // of the statement, so the bytes are on disk before the state opens them.
    std::ofstream(cinematicFile("Cine_Credit.ogv")) << "OggS";
    const struct
    {
        int flag;
        std::string errors;
        int next;
    } cases[] = {
        {STATE_LOGO, "echec de lancement de la video ../../../Data/Cinematic/Logo_Vanta.ogv: missing\n",
         STATE_MENU_INTRO},
        {STATE_CREDITS,
         "echec de lancement de la video ../../../Data/Cinematic/Cine_Credit.ogv: not an Ogg Theora video\n"
         "Unable to load music ../../../Data/Cinematic/Son_Credit.ogg: missing\n",
         STATE_MENU_CHOICE},
    };
    for (const auto& c : cases)
    {
        testing::internal::CaptureStderr();
        std::unique_ptr<CinematicState> state = make(c.flag);
        // The whole output is compared, so an extra line fails too. The logo has no soundtrack and
        // reports its video alone.
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.errors);
        EXPECT_EQ(state->video->getClip(), nullptr);
        // Drawing must work without a clip and must not ask for the switch; that is left to the
        // first update, which does so even with a dt of 0.
        state->draw();
        EXPECT_EQ(pending(), 0);
        step(*state, {}, 0.f);
        EXPECT_EQ(pending(), c.next) << c.flag;
        StateManager::getInstance()->clearPendingSwitch();
    }
}

TEST_F(CinematicStateDisplayTest, TheSoundtrackTakesTheMusicVolumeSetBefore)
{
    KEOLI_REQUIRE_DISPLAY();
    writeAll();
    // The volume is set before the state exists, so the soundtrack has to pick it up when it is
    // opened and started.
    ombel::SFMLManager::getInstance()->setMusicVolume(70.f);
    std::unique_ptr<CinematicState> state = make(STATE_INTRO, 2);
    ASSERT_NE(state->soundtrack, nullptr);
    EXPECT_EQ(state->soundtrack->getVolume(), 70.f);
}

TEST_F(CinematicStateDisplayTest, ReportsItsOpensThePlayAtTheMusicVolumeAndTheStop)
{
    KEOLI_REQUIRE_DISPLAY();
    writeAll();
    // Created before the state, since the opens and the play happen in the constructor.
    testsupport::AudioRecorder audio;
    ombel::SFMLManager::getInstance()->setMusicVolume(70.f);
    std::unique_ptr<CinematicState> state = make(STATE_INTRO, 2);
    // The addresses serve as keys to sort the events by source. They are kept as plain pointers
    // because the objects are gone by the time the events are read, and must not be dereferenced
    // then.
    const void* video = state->video.get();
    const void* soundtrack = state->soundtrack.get();
    state.reset();
    // take() changes the recorded list, so a copy is put back before the events of the second
    // source are taken.
    const std::vector<AudioEvent> events = audio.events;
    EXPECT_EQ(audio.take(soundtrack), (std::vector<std::string>{"open Son_Begin.ogg ok", "play 70.00", "stop"}));
    audio.events = events;
    // The video reports its opening and no play, in keeping with its muted sound.
    EXPECT_EQ(audio.take(video), std::vector<std::string>{"open Cine_Begin_FR.ogv ok"});
}

TEST_F(CinematicStateDisplayTest, DeletingTheStateStopsTheSoundtrackThread)
{
    KEOLI_REQUIRE_DISPLAY();
    writeAll();
    const auto threads = []
    {
        // On Linux this directory has one entry for each thread of the process, so counting the
        // entries counts the threads.
        return std::distance(std::filesystem::directory_iterator("/proc/self/task"),
                             std::filesystem::directory_iterator());
    };
    // The audio device's own threads start with the first stream and stay.
    make(STATE_CREDITS).reset();
    const auto before = threads();
    std::unique_ptr<CinematicState> state = make(STATE_CREDITS);
    // A playing sf::Music streams from a thread of its own, so the count must be higher while the
    // state lives.
    ASSERT_EQ(state->soundtrack->getStatus(), sf::SoundSource::Playing);
    EXPECT_GT(threads(), before);
    // The count is taken straight afterwards, so the deletion itself has to wait for the streaming
    // thread to end.
    state.reset();
    EXPECT_EQ(threads(), before);
}

} // namespace
