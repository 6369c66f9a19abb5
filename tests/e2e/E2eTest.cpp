// keoli_e2e (E2eDriver, Script, ScriptedInput, SteppedTime, TestDisplay, TraceRecorder) driving the whole game on the
// generated data tree, each scenario twice in fresh folders with the two traces compared: logo-to-first-level, the
// whole road from the logo through every menu into the first level; skip-keys, the keys that skip and choose;
// fresh-run, nothing outlives a run; pause-credits, the credits played from the pause menu; and, once each, the window
// closed on each kind of screen. Screenshots are probed against the generator's manifest colours; the pointer aimed at
// a world point, phase's steps, and a route run twice and replayed. Traces, screenshots and the program's output stay
// in build/e2e-artifacts/<scenario>/, pass or fail. The bad-data table runs the screens that load a removed or cut file
// of each kind (and the levels where two loaders load one) and reads what the program said on its standard error and
// output.
#include "datagen/Rgba.h"
#include "datagen/VideoComposer.h"
#include "support/DriverRun.h"
#include "support/E2ePaths.h"
#include "support/GeneratedTree.h"

#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace
{

namespace fs = std::filesystem;
using datagen::Rgba;
using testsupport::DriverRun;
using testsupport::failureLines;
using testsupport::freshFolder;
using testsupport::manifestColours;
using testsupport::readFile;
using testsupport::tracedCleanExit;

using testsupport::e2e::Artifacts;
using testsupport::e2e::Driver;
const fs::path Scenarios = KEOLI_E2E_SCENARIOS;

/// Where the menus put their three-frame buttons (left, top), 356 x 100 a frame.
constexpr int ButtonLeft = 462;
constexpr int ButtonHeight = 100;
/// Button faces are probed on their middle row, clear of the centred label.
constexpr int FaceProbeX = ButtonLeft + 20;
/// Frames of a button picture: normal, hovered, pressed; the generator lightens and darkens the key colour.
const float FrameShade[] = {1.f, 1.25f, 0.7f};

/// Runs "keoli_e2e script outDir" in cwd, its output into outDir/log.txt; with separateErrors, the standard error
/// into outDir/errors.txt.
DriverRun runDriver(const fs::path& cwd, const fs::path& script, const fs::path& outDir, bool separateErrors = false,
                    bool replay = false)
{
    testsupport::DriverOptions options;
    options.separateErrors = separateErrors;
    options.replay = replay;
    return testsupport::runDriver(Driver, cwd, script, outDir, options);
}

/// The generator's full-screen backdrop at row y: its key colour from 0.6 at the top to 0.25 at the bottom.
Rgba backdropRow(Rgba key, int y)
{
    return key.scaled(0.6f).mixed(key.scaled(0.25f), static_cast<float>(y) / 720.f);
}

/// source drawn with alpha over destination.
Rgba blended(Rgba source, int alpha, Rgba destination)
{
    return destination.mixed(source.withAlpha(255), static_cast<float>(alpha) / 255.f).withAlpha(255);
}

std::string text(Rgba colour)
{
    char hex[16];
    std::snprintf(hex, sizeof hex, "#%02x%02x%02x", colour.r, colour.g, colour.b);
    return hex;
}

class E2eTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        tree = testsupport::generatedTree();
        ASSERT_FALSE(tree.empty()) << "the data tree could not be generated";
        colours = manifestColours(tree);
        ASSERT_FALSE(colours.empty());
    }

    /// Runs the scripts one after another in one fresh folder, twice over; the two rounds' traces must match.
    /// Returns the first round's runs.
    std::vector<DriverRun> runTwice(const std::string& scenario, const std::vector<std::string>& scripts)
    {
        std::vector<DriverRun> rounds[2];
        for (int round = 0; round < 2; ++round)
        {
            const std::string name = "round-" + std::to_string(round + 1);
            const fs::path cwd = freshFolder(Artifacts / scenario / name / "folder", tree);
            configBefore[round] = readFile(cwd / "ombel.cfg");
            for (const std::string& script : scripts)
                rounds[round].push_back(
                    runDriver(cwd, Scenarios / (script + ".script"), Artifacts / scenario / name / script));
            configAfter[round] = readFile(cwd / "ombel.cfg");
        }
        for (std::size_t i = 0; i < scripts.size(); ++i)
            EXPECT_EQ(rounds[0][i].trace, rounds[1][i].trace) << scripts[i] << ": the two runs traced differently";
        return rounds[0];
    }

    /// The key colour of a file below "Data/".
    Rgba key(const std::string& file) const
    {
        const auto found = colours.find(file);
        EXPECT_NE(found, colours.end()) << file << " is not in the manifest";
        return found != colours.end() ? found->second : Rgba{};
    }

    /// The face of a three-frame menu button at top, showing frame.
    Rgba face(const std::string& file, int frame) const { return key(file).scaled(FrameShade[frame]); }

    /// Every channel of the screenshot's pixel at (x, y) within tolerance of expected.
    static void probe(const sf::Image& shot, int x, int y, Rgba expected, int tolerance, const std::string& what)
    {
        const sf::Color pixel = shot.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y));
        const bool near = std::abs(pixel.r - expected.r) <= tolerance && std::abs(pixel.g - expected.g) <= tolerance &&
                          std::abs(pixel.b - expected.b) <= tolerance;
        EXPECT_TRUE(near) << what << " at (" << x << ", " << y << "): " << text(Rgba{pixel.r, pixel.g, pixel.b, 255})
                          << ", expected " << text(expected);
    }

    static sf::Image screenshot(const DriverRun& run, const std::string& file)
    {
        sf::Image shot;
        EXPECT_TRUE(shot.loadFromFile((run.outDir / file).string())) << file;
        if (shot.getSize() != sf::Vector2u(1280, 720))
        {
            ADD_FAILURE() << file << " is not 1280 x 720";
            shot.create(1280, 720);
        }
        return shot;
    }

    fs::path tree;
    std::map<std::string, Rgba> colours;
    std::string configBefore[2];
    std::string configAfter[2];
};

/// The run ended by itself with code 0, "exit 0" traced last.
void expectCleanExit(const DriverRun& run)
{
    EXPECT_EQ(run.exitCode, 0) << failureLines(run) << "see " << run.outDir;
    EXPECT_TRUE(tracedCleanExit(run)) << "trace does not end with exit 0";
}

} // namespace

TEST_F(E2eTest, WholeRoadFromTheLogoThroughEveryMenuIntoTheFirstLevel)
{
    const DriverRun run = runTwice("logo-to-first-level", {"logo-to-first-level"})[0];
    expectCleanExit(run);

    // The title at 4500 ms: the backdrop, the first picture at alpha 180 over it, the third still transparent.
    const sf::Image title = screenshot(run, "01-title.png");
    const Rgba fond = key("Asset/Menu/fond.png");
    probe(title, 20, 20, backdropRow(fond, 20), 2, "title backdrop");
    probe(title, FaceProbeX, 262, blended(face("Asset/Menu/new.png", 0), 180, backdropRow(fond, 262)), 3,
          "first picture");
    probe(title, FaceProbeX, 474, backdropRow(fond, 474), 2, "third picture");

    // The sound menu after three "Music-": the music selector at x 704 (volume 70), the sound one at x 787.
    const sf::Image sound = screenshot(run, "02-sound.png");
    probe(sound, 704, 457, key("Asset/Menu/selector.png"), 2, "music selector");
    probe(sound, 787, 507, key("Asset/Menu/selector.png"), 2, "sound selector");
    probe(sound, FaceProbeX, 543 + ButtonHeight / 2, face("Asset/Menu/return.png", 0), 2, "return button");

    const sf::Image control = screenshot(run, "03-control.png");
    probe(control, 20, 20, backdropRow(key("Asset/Menu/fondControl.png"), 20), 2, "controls picture");
    probe(control, FaceProbeX, 543 + ButtonHeight / 2, face("Asset/Menu/return.png", 0), 2, "return button");

    // Two frames into the loading screen the pulsing icon is nearly opaque.
    const sf::Image loading = screenshot(run, "04-loading.png");
    probe(loading, 20, 20, backdropRow(key("Level/Loading/chargement.png"), 20), 2, "loading picture");
    probe(loading, 1088, 658, key("Level/Loading/LoadingIcon.png"), 4, "loading icon");
}

TEST_F(E2eTest, KeysSkipTheLogoAndTitleAndChooseTheHoveredButton)
{
    const DriverRun run = runTwice("skip-keys", {"skip-keys"})[0];
    expectCleanExit(run);

    // The main menu shot with "option" hovered: its hovered frame between the others' normal ones.
    const sf::Image menu = screenshot(run, "01-main-menu.png");
    const struct
    {
        const char* file;
        int top;
        int frame;
    } buttons[] = {{"Asset/Menu/new.png", 250, 0},
                   {"Asset/Menu/option.png", 356, 1},
                   {"Asset/Menu/credits.png", 462, 0},
                   {"Asset/Menu/quit.png", 568, 0}};
    for (const auto& button : buttons)
        probe(menu, FaceProbeX, button.top + ButtonHeight / 2, face(button.file, button.frame), 2, button.file);
}

// The credits from the pause menu, the game paused under it: the video runs (a second on, the title card has left
// the spot where the first frame shows its left edge) and ends by itself back on the pause menu, "continue" first.
TEST_F(E2eTest, CreditsFromThePauseMenuPlayAndEndBackOnIt)
{
    const DriverRun run = runTwice("pause-credits", {"pause-credits"})[0];
    expectCleanExit(run);

    // The video is 640 x 360, shown twice its size.
    const std::string video = "Cinematic/Cine_Credit.ogv";
    const int x = 45;
    const int y = 165;
    const Rgba first = datagen::VideoComposer::frame(video, 0).at(x, y);
    const Rgba later = datagen::VideoComposer::frame(video, 15).at(x, y);
    ASSERT_NE(first, later);
    probe(screenshot(run, "01-credits-start.png"), 2 * x, 2 * y, first, 16, "title card on the first frame");
    probe(screenshot(run, "02-credits-later.png"), 2 * x, 2 * y, later, 16, "backdrop a second on");

    const sf::Image menu = screenshot(run, "03-pause-menu.png");
    probe(menu, FaceProbeX, 250 + ButtonHeight / 2, face("Asset/Menu/continue.png", 0), 2, "continue button");
}

TEST_F(E2eTest, NothingOutlivesARun)
{
    const std::vector<DriverRun> runs = runTwice("fresh-run", {"fresh-run-first", "fresh-run-second"});
    for (const DriverRun& run : runs)
        expectCleanExit(run);
    for (int round = 0; round < 2; ++round)
    {
        EXPECT_FALSE(configBefore[round].empty());
        EXPECT_EQ(configBefore[round], configAfter[round]) << "ombel.cfg changed in round " << round + 1;
    }
}

TEST_F(E2eTest, ClosingTheWindowOnAnyScreenExitsWithZeroAndNothingFromTheAudioLibrary)
{
    // Each script ends with the window's close button on its screen.
    for (const char* script : {"close-title", "close-menu", "close-cinematic", "close-loading", "close-level"})
    {
        const fs::path root = Artifacts / "close" / script;
        const fs::path cwd = freshFolder(root / "folder", tree);
        const DriverRun run = runDriver(cwd, Scenarios / (std::string(script) + ".script"), root / "out");
        SCOPED_TRACE(script);
        expectCleanExit(run);
        // The run's standard output and error: OpenAL's own lines start "AL lib", its lock assertion names LockLists.
        const std::string log = readFile(run.outDir / "log.txt");
        for (const char* line : {"AL lib", "LockLists"})
            EXPECT_EQ(log.find(line), std::string::npos) << "printed:\n" << log;
    }
}

// frame-times.tsv: a row per frame in order, with the state current at its draw (a loading screen apart) and every
// phase's two times.
TEST_F(E2eTest, FrameTimesHoldARowPerFrameWithItsLevelAndEveryPhase)
{
    const fs::path root = Artifacts / "frame-times";
    const fs::path cwd = freshFolder(root / "folder", tree);
    const DriverRun run = runDriver(cwd, Scenarios / "close-level.script", root / "out");
    expectCleanExit(run);
    // The exit is traced in the frame after the last one.
    const std::size_t exitLine = run.trace.rfind('\n', run.trace.size() - 2) + 1;
    const int frames = std::atoi(run.trace.c_str() + exitLine) - 1;

    std::istringstream rows(readFile(run.outDir / "frame-times.tsv"));
    std::string row;
    ASSERT_TRUE(std::getline(rows, row));
    EXPECT_EQ(row, "frame\tlevel\tphysics_cpu_ms\tphysics_wall_ms\tstate_draw_cpu_ms\tstate_draw_wall_ms\t"
                   "state_update_cpu_ms\tstate_update_wall_ms\tcomposition_cpu_ms\tcomposition_wall_ms\t"
                   "present_cpu_ms\tpresent_wall_ms\tdriver_cpu_ms\tdriver_wall_ms\tshot_cpu_ms\tshot_wall_ms");
    int count = 0;
    std::vector<std::string> levels;
    while (std::getline(rows, row))
    {
        ++count;
        std::istringstream fields(row);
        int frame = 0;
        std::string level;
        fields >> frame >> level;
        EXPECT_EQ(frame, count) << row;
        if (levels.empty() || levels.back() != level)
            levels.push_back(level);
        int times = 0;
        for (double milliseconds = 0.0; fields >> milliseconds; ++times)
            EXPECT_GE(milliseconds, 0.0) << row;
        EXPECT_EQ(times, 14) << row;
    }
    EXPECT_EQ(count, frames);
    const std::vector<std::string> expected = {"STATE_LOGO",  "STATE_MENU_INTRO", "STATE_MENU_CHOICE",
                                               "STATE_INTRO", "STATE_LOADING",    "STATE_LEVEL1"};
    EXPECT_EQ(levels, expected);
}

TEST_F(E2eTest, DriverStopsARunWhoseScriptFails)
{
    const struct
    {
        const char* name;
        const char* script;
        int exitCode;
        const char* traced;
        /// Whether the probes are traced just before the failure.
        bool probes;
    } cases[] = {
        {"expect", "wait 2\nexpect language 5\n", 3, "failed: line 2: expect language 5, read 0", false},
        {"until", "until STATE_MENU_CHOICE max 3\n", 3, "failed: until STATE_MENU_CHOICE: not reached in 3 frames",
         false},
        {"cap", "cap 5\nwait 10\n", 4, "failed: frame cap 5 reached", false},
        {"fault", "wait 2\nkey down Esc\n", 2, nullptr, false},
        {"wait-until", "wait 2\nwait until next == STATE_LEVEL3 max 5\n", 3,
         "failed: line 2: wait until next == STATE_LEVEL3: not met in 5 frames, read next 0", true},
        {"hold", "hold D until player.x > 100000 max 4\n", 3,
         "failed: line 1: hold until player.x > 100000: not met in 4 frames, read player.x ", true},
        {"repeat", "repeat max 3\nwait 1\nuntil enemies == 0 and next == 9\n", 3,
         "failed: line 3: repeat until enemies == 0 and next == 9: not met in 3 passes, read enemies 0 next 0", true},
        {"expect-condition", "wait 2\nexpect player.kind == scroll and player.health > 3\n", 3,
         "failed: line 2: expect player.kind == scroll and player.health > 3, read player.kind scroll "
         "player.health 3",
         true},
    };
    for (const auto& c : cases)
    {
        const fs::path root = Artifacts / "driver" / c.name;
        const fs::path cwd = freshFolder(root / "folder", tree);
        const fs::path script = root / "script";
        std::ofstream(script) << c.script;
        const DriverRun run = runDriver(cwd, script, root / "out");
        EXPECT_EQ(run.exitCode, c.exitCode) << c.name;
        // A script with a fault is refused before the game starts.
        if (c.traced == nullptr)
        {
            EXPECT_NE(readFile(run.outDir / "log.txt").find("line 2: key takes"), std::string::npos);
            continue;
        }
        const std::size_t failed = run.trace.find(c.traced);
        EXPECT_NE(failed, std::string::npos) << c.name << ":\n" << run.trace;
        if (c.probes && failed != std::string::npos)
        {
            // The line before the failure: "NNNNN probes next ...".
            const std::size_t start = run.trace.rfind('\n', run.trace.rfind('\n', failed - 1) - 1) + 1;
            EXPECT_EQ(run.trace.compare(start + 6, 11, "probes next"), 0) << c.name << ":\n" << run.trace;
        }
        EXPECT_NE(run.trace.find("exit " + std::to_string(c.exitCode) + "\n"), std::string::npos) << c.name;
    }
}

// phase: its first use marks the frame; each later one steps until the frames since the mark are a multiple of its
// count, none when they are already.
TEST_F(E2eTest, PhaseStepsToTheNextMultipleSinceItsMark)
{
    const fs::path root = Artifacts / "driver" / "phase";
    const fs::path cwd = freshFolder(root / "folder", tree);
    const fs::path script = root / "script";
    std::ofstream(script) << "wait 3\nshot mark\nphase p 40\nwait 7\nphase p 40\nshot a\nphase p 40\nshot b\n"
                             "wait 13\nphase p 40\nshot c\nclose\n";
    const DriverRun run = runDriver(cwd, script, root / "out");
    expectCleanExit(run);
    // The frame number in front of the line tracing the shot.
    const auto frameOf = [&run](const std::string& file)
    {
        const std::size_t at = run.trace.find(" shot " + file + "\n");
        if (at == std::string::npos)
            return -1;
        const std::size_t start = run.trace.rfind('\n', at);
        return std::atoi(run.trace.c_str() + (start == std::string::npos ? 0 : start + 1));
    };
    const int mark = frameOf("01-mark.png");
    ASSERT_GT(mark, 0) << run.trace;
    EXPECT_EQ(frameOf("02-a.png"), mark + 40);
    EXPECT_EQ(frameOf("03-b.png"), mark + 40);
    EXPECT_EQ(frameOf("04-c.png"), mark + 80);
}

TEST_F(E2eTest, AimPutsThePointerOnAWorldPointAndTheWheelTurns)
{
    const DriverRun run = runTwice("aim", {"aim"})[0];
    expectCleanExit(run);
    const std::string inputs = readFile(run.outDir / "inputs.log");
    EXPECT_NE(inputs.find(" mouse wheel 2 "), std::string::npos) << inputs;
    EXPECT_NE(inputs.find(" mouse wheel -2 "), std::string::npos) << inputs;
}

// A route from the logo by its numpad entry through the first level, run twice and replayed from its
// inputs.log: the three traces and the two input logs are equal, and the probes are traced every 40 frames and at
// each switch.
TEST_F(E2eTest, RouteRunsTwiceAndItsReplayTracesTheSame)
{
    const fs::path root = Artifacts / "entry-route";
    std::vector<DriverRun> runs;
    for (const char* name : {"first", "second"})
    {
        const fs::path cwd = freshFolder(root / name / "folder", tree);
        runs.push_back(runDriver(cwd, Scenarios / "entry.route", root / name / "out"));
        expectCleanExit(runs.back());
    }
    const fs::path cwd = freshFolder(root / "replay" / "folder", tree);
    const fs::path log = root / "replayed-inputs.log";
    fs::copy_file(runs[0].outDir / "inputs.log", log, fs::copy_options::overwrite_existing);
    runs.push_back(runDriver(cwd, log, root / "replay" / "out", false, true));
    expectCleanExit(runs.back());

    const std::string inputs = readFile(runs[0].outDir / "inputs.log");
    EXPECT_NE(inputs.find(" key down Numpad1\n"), std::string::npos) << inputs;
    EXPECT_NE(inputs.find(" shot 01-level1.png\n"), std::string::npos) << inputs;
    for (std::size_t i = 1; i < runs.size(); ++i)
    {
        EXPECT_EQ(runs[0].trace, runs[i].trace) << "run " << i + 1 << " traced differently";
        EXPECT_EQ(inputs, readFile(runs[i].outDir / "inputs.log")) << "run " << i + 1 << " sent other inputs";
    }
    EXPECT_TRUE(fs::exists(runs[2].outDir / "01-level1.png"));
    EXPECT_NE(runs[0].trace.find("00040 probes next 512 checkpoint 0 player.x "), std::string::npos) << runs[0].trace;
    EXPECT_NE(runs[0].trace.find(" switch STATE_LEVEL1 Level1\n"), std::string::npos);
    EXPECT_NE(runs[0].trace.find(" probes next 512 "), std::string::npos);
}

namespace
{

/// Skips the logo and the title and waits for the main menu.
const char* const ToTheMainMenu = "key down Escape\nwait 1\nkey up Escape\nuntil STATE_MENU_INTRO max 2\n"
                                  "mouse down left\nwait 1\nmouse up left\nuntil STATE_MENU_CHOICE max 2\nwait 2\n";
/// From the main menu: a click on the new-game button and the opening.
const char* const NewGame = "mouse move 640 300\nwait 1\nmouse down left\nwait 1\nmouse up left\n"
                            "until STATE_INTRO max 2\n";
/// From the opening: skipped, the loading screen, then a few frames of the first level.
const char* const IntoTheFirstLevel = "key down Escape\nwait 1\nkey up Escape\nuntil STATE_LEVEL1 max 400\nwait 10\n";
/// From the opening: skipped, and the loading screen of a first level that cannot start gives back the main menu.
const char* const BackFromTheFirstLevel =
    "key down Escape\nwait 1\nkey up Escape\nuntil STATE_MENU_CHOICE max 400\nwait 10\nexpect state MenuChoice\n";
/// Levels by their numpad entries, as their routes open, and a few frames there: the forest (two rats), the mirror
/// room (two vampires), the village (the hero's kind made twice).
const char* const IntoTheForest = "entry 3\nuntil STATE_LEVEL2_FOREST max 400\nwait 10\n";
const char* const IntoTheMirrorRoom =
    "entry 4\nwait until next == STATE_LEVEL_MIRROR max 2\nuntil STATE_LEVEL_MIRROR max 400\nwait 10\n";
const char* const IntoTheVillage =
    "entry 6\nwait until next == STATE_LEVEL3 max 2\nuntil STATE_LEVEL3 max 600\nwait 10\n";

/// A file of the tree taken away or cut to its first bytes.
struct BadFile
{
    const char* name;
    const char* file; ///< below "Data/"
    long keptBytes;   ///< -1: removed
    std::string script;
    /// The line said for it (its start when it ends with ": "), in the program's words.
    std::string line;
};

std::ostream& operator<<(std::ostream& out, const BadFile& bad)
{
    return out << bad.name;
}

const std::string Data = "../../../Data/";

const BadFile BadFiles[] = {
    {"MissingButtonPicture", "Asset/Menu/new.png", -1,
     std::string(ToTheMainMenu) + "mouse move 1200 60\nwait 2\nshot main-menu\n" + NewGame,
     "Unable to load picture " + Data + "Asset/Menu/new.png: missing"},
    {"CutCursorPicture", "Asset/Interface/Hud/cursor.png", 24, ToTheMainMenu,
     "Unable to load picture " + Data + "Asset/Interface/Hud/cursor.png: "},
    {"MissingAnimation", "Asset/Fx/goutte/impact_eau/impact_eau.anm", -1, ToTheMainMenu,
     "Unable to load animation " + Data + "Asset/Fx/goutte/impact_eau/impact_eau.anm: missing"},
    {"CutSound", "Audio/SE/menu/se_menu_mouse_click.ogg", 40, ToTheMainMenu,
     "Unable to load sound " + Data + "Audio/SE/menu/se_menu_mouse_click.ogg: "},
    {"MissingMusic", "Audio/BGM/00 - menu.ogg", -1, ToTheMainMenu,
     "Unable to load music " + Data + "Audio/BGM/00 - menu.ogg: missing"},
    // The logo goes on to the title by itself at its first update.
    {"MissingVideo", "Cinematic/Logo_Vanta.ogv", -1, "wait 1\nexpect state MenuIntro\n",
     "echec de lancement de la video " + Data + "Cinematic/Logo_Vanta.ogv: missing"},
    {"CutFont", "Asset/Interface/viking.ttf", 100, ToTheMainMenu,
     "Unable to load font " + Data + "Asset/Interface/viking.ttf: "},
    // A level without its section, or without the ground of one of its screens, does not start.
    {"CutSection", "Level/Sections/level1/section.txt", 200,
     std::string(ToTheMainMenu) + NewGame + BackFromTheFirstLevel,
     "Unable to load level section " + Data + "Level/Sections/level1/section.txt: incomplete, no value for svg_count"},
    {"MissingSection", "Level/Sections/level1/section.txt", -1,
     std::string(ToTheMainMenu) + NewGame + BackFromTheFirstLevel,
     "Unable to load level section " + Data + "Level/Sections/level1/section.txt: missing"},
    {"MissingGround", "Level/Sections/level1/screen0.svg", -1,
     std::string(ToTheMainMenu) + NewGame + BackFromTheFirstLevel,
     "Unable to load collision shapes " + Data + "Level/Sections/level1/screen0.svg: missing"},
    // A file loaded by two loaders of one level: said once all the same.
    {"CutRatAnimation", "Asset/Entity/Mob/Animations_rat/rat_walk/rat_walking.anm", 60, IntoTheForest,
     "Unable to load animation " + Data +
         "Asset/Entity/Mob/Animations_rat/rat_walk/rat_walking.anm: block \"rat_walking\" ends inside its frame list, "
         "after 0 of 8 frames"},
    {"CutVampireAnimation", "Asset/Entity/Mob/Animation_vampire/vampire_stand/Vampire_Stand.anm", 62, IntoTheMirrorRoom,
     "Unable to load animation " + Data +
         "Asset/Entity/Mob/Animation_vampire/vampire_stand/Vampire_Stand.anm: block \"Vampire_Stand\" ends inside its "
         "frame list, after 0 of 8 frames"},
    {"CutShotSound", "Audio/SE/iso/Tir.wav", 40, IntoTheVillage,
     "Unable to load sound " + Data + "Audio/SE/iso/Tir.wav: "},
};

bool refusesSection(const BadFile& bad)
{
    return std::string(bad.file).rfind("Level/Sections/", 0) == 0;
}

class BadDataTest : public E2eTest, public ::testing::WithParamInterface<BadFile>
{
};

} // namespace

// One file of the tree removed or cut short, the screens that load it run: the program says once, in one line of its
// own on the standard error, which file and why (SFML adding nothing of its own; however many loaders ask for the
// file; nothing of it on the standard output), and runs on to the end of the script and exits 0. A level that cannot
// start says so once, on the standard error.
TEST_P(BadDataTest, SaysWhichFileAndWhyAndRunsOn)
{
    const BadFile& bad = GetParam();
    const fs::path root = Artifacts / "bad-data" / bad.name;
    const fs::path cwd = freshFolder(root / "folder", tree, true);
    const fs::path file = root / "folder" / "Data" / bad.file;
    ASSERT_TRUE(fs::is_symlink(file)) << file;
    const std::string bytes = readFile(file);
    fs::remove(file);
    if (bad.keptBytes >= 0)
        std::ofstream(file, std::ios::binary) << bytes.substr(0, static_cast<std::size_t>(bad.keptBytes));
    const fs::path script = root / "script";
    std::ofstream(script) << bad.script << "close\n";

    const DriverRun run = runDriver(cwd, script, root / "out", true);
    expectCleanExit(run);
    const std::string path = Data + bad.file;
    const bool whole = bad.line.compare(bad.line.size() - 2, 2, ": ") != 0;
    int said = 0;
    std::istringstream lines(run.errors);
    for (std::string line; std::getline(lines, line);)
    {
        // SFML's own complaints ("Failed to ...") would be a second line for the same failure.
        EXPECT_NE(line.rfind("Failed to ", 0), 0u) << line;
        if (line.find(path) == std::string::npos)
            continue;
        ++said;
        if (whole)
            EXPECT_EQ(line, bad.line);
        else
            EXPECT_EQ(line.compare(0, bad.line.size(), bad.line), 0) << line;
    }
    EXPECT_EQ(said, 1) << "said about " << path << " other than once on the standard error:\n" << run.errors;
    const std::string output = readFile(run.outDir / "log.txt");
    EXPECT_EQ(output.find(path), std::string::npos) << "said about " << path << " on the standard output:\n" << output;
    if (refusesSection(bad))
    {
        // What it leads to, once, on the standard error only.
        const std::string back = "Level section \"level1\" could not be loaded: back to the main menu\n";
        const std::string::size_type first = run.errors.find(back);
        EXPECT_NE(first, std::string::npos) << run.errors;
        EXPECT_EQ(run.errors.find(back, first + 1), std::string::npos) << run.errors;
        EXPECT_EQ(output.find("\"level1\""), std::string::npos) << output;
    }

    if (bad.file == std::string("Asset/Menu/new.png"))
    {
        // The new-game button without its picture: a frame in the normal shade where the picture would be, and the
        // click on it started the new game.
        const sf::Image menu = screenshot(run, "01-main-menu.png");
        probe(menu, ButtonLeft + 1, 300, Rgba{170, 170, 170, 255}, 2, "placeholder frame");
    }
}

INSTANTIATE_TEST_SUITE_P(Table, BadDataTest, ::testing::ValuesIn(BadFiles),
                         [](const ::testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });
