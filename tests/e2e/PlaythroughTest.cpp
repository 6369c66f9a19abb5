// The whole game played from the logo by tests/e2e/scenarios/playthrough.script through keoli_e2e on the generated data
// tree: the title, the main menu's "new", the opening video, the nine levels by their routes' bodies, the boss's death,
// the ending; then a second game by the main menu's "new", whose whole first level traces as the first game's did up to
// the maze's loading screen, the maze, and the pause menu's "quit". Two runs side by side, each on an X server of its
// own, give the same trace and inputs; the trace shows the chain (ChainTrace). Artefacts in
// build/e2e-artifacts/playthrough/: trace, inputs.log, frame times and their per-state figures, the shots at each
// level's entry and exit named after the level, the runs' folders, and the script with the routes it played (a route is
// read from its script's folder).
// Built with sanitizers, the test replays instead the default build's inputs.log (KEOLI_E2E_REFERENCE) once and expects
// its trace again.
#include "support/ChainTrace.h"
#include "support/DriverRun.h"
#include "support/E2ePaths.h"
#include "support/GeneratedTree.h"
#include "support/ServedDriver.h"
#include "tests/e2e/FrameFigures.h"
#include "tests/e2e/StateNames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace
{

namespace fs = std::filesystem;
using testsupport::ChainLevel;
using testsupport::ChainTrace;
using testsupport::cleanExit;
using testsupport::DriverRun;
using testsupport::readFile;

using testsupport::e2e::Artifacts;
using testsupport::e2e::Driver;
const fs::path Script = KEOLI_E2E_PLAYTHROUGH;
using testsupport::e2e::Routes;

// The chain in its order: class, the exit's request, the first track, the reloads the route announces.
const std::vector<ChainLevel> Chain = {
    {"STATE_LEVEL1", "Level1", "STATE_LABYRINTH", "bgm_lvl1_campagne"},
    {"STATE_LABYRINTH", "Labyrinth", "STATE_LEVEL2_FOREST", "bgm_lvl1_labyrinth"},
    {"STATE_LEVEL2_FOREST", "Level2Forest", "STATE_LEVEL_MIRROR", "bgm_lvl2_campagne"},
    {"STATE_LEVEL_MIRROR", "LevelMirror", "STATE_LEVEL2_CAVE", "bgm_lvl2_minijeu"},
    {"STATE_LEVEL2_CAVE", "Level2Cave", "STATE_LEVEL3", "bgm_lvl2_cave"},
    {"STATE_LEVEL3", "Level3", "STATE_LEVEL3_PRISON", "bgm_lvl3_campagne"},
    {"STATE_LEVEL3_PRISON", "Level3Prison", "STATE_LEVEL3_STAIRS", "bgm_lvl3_jail"},
    {"STATE_LEVEL3_STAIRS", "Level3Stairs", "STATE_LEVEL_BOSS", "bgm_lvl3_stairway"},
    {"STATE_LEVEL_BOSS", "LevelBoss", "STATE_ENDING", "bgm_lvl3_boss"},
};

/// The chain's faults in one message; success when there are none.
::testing::AssertionResult showsTheChain(const ChainTrace& trace)
{
    std::vector<std::string> faults = trace.faults(Chain);
    const std::vector<std::string>& switches = trace.switches();
    const std::vector<std::string> start = {"STATE_MENU_INTRO", "STATE_MENU_CHOICE", "STATE_INTRO"};
    const std::vector<std::string> end = {"STATE_ENDING",    "STATE_MENU_CHOICE", "STATE_INTRO",
                                          "STATE_LOADING",   "STATE_LEVEL1",      "STATE_LOADING",
                                          "STATE_LABYRINTH", "STATE_PAUSE",       "STATE_QUIT"};
    if (switches.size() < start.size() + end.size() || !std::equal(start.begin(), start.end(), switches.begin()))
        faults.push_back("the game did not start by the title, the main menu and the opening video");
    if (switches.size() < start.size() + end.size() ||
        !std::equal(end.begin(), end.end(), switches.end() - static_cast<std::ptrdiff_t>(end.size())))
        faults.push_back("the game did not end by the ending, a second game's first level and maze, the pause menu "
                         "and quit");
    if (faults.empty())
        return ::testing::AssertionSuccess();
    ::testing::AssertionResult result = ::testing::AssertionFailure();
    for (const std::string& fault : faults)
        result << fault << "\n";
    return result;
}

/// A game's lines from its first loading screen through the switch to the next one: its first level, whole.
std::vector<std::string> firstLevelOf(const ChainTrace& trace, int game)
{
    std::vector<std::string> lines = trace.fromLoading(game);
    const auto next =
        std::find_if(lines.begin() + (lines.empty() ? 0 : 1), lines.end(),
                     [](const std::string& line) { return line.find(" switch STATE_LOADING ") != std::string::npos; });
    if (next == lines.end())
        return {};
    lines.erase(next + 1, lines.end());
    return lines;
}

/// The second game's first level, from its loading screen to the maze's, against the first game's: built at
/// checkpoint 0 for a hero of 3 hit points and 10 arrows, then the same lines frame for frame to the same end.
::testing::AssertionResult playsTheFirstLevelAgain(const ChainTrace& trace)
{
    if (trace.games() != 2)
        return ::testing::AssertionFailure() << trace.games() << " games, not 2";
    const std::vector<std::string> first = firstLevelOf(trace, 0);
    const std::vector<std::string> second = firstLevelOf(trace, 1);
    if (first.empty() || second.empty())
        return ::testing::AssertionFailure() << "a game did not leave its first level by the loading screen";
    const auto built =
        std::find_if(second.begin(), second.end(),
                     [](const std::string& line) { return line.find(" switch STATE_LEVEL1 ") != std::string::npos; });
    if (built == second.end() || built + 1 == second.end())
        return ::testing::AssertionFailure() << "the second game did not build the first level";
    const std::string& start = *(built + 1);
    for (const auto& [key, value] : {std::pair<std::string, std::string>{"checkpoint", "0"},
                                     {"player.health", "3"},
                                     {"player.arrows", "10"},
                                     {"player.kind", "scroll"}})
    {
        if (ChainTrace::lineValue(start, key) != value)
            return ::testing::AssertionFailure() << "the second game's first level starts with " << key << " "
                                                 << ChainTrace::lineValue(start, key) << ": " << start;
    }
    const auto differs = std::mismatch(first.begin(), first.end(), second.begin(), second.end());
    if (differs.first == first.end() && differs.second == second.end())
        return ::testing::AssertionSuccess() << std::atoi(first.back().c_str()) << " frames alike";
    return ::testing::AssertionFailure() << "from the loading screen to the maze's the games part at\n  first:  "
                                         << (differs.first == first.end() ? "(end)" : *differs.first) << "\n  second: "
                                         << (differs.second == second.end() ? "(end)" : *differs.second);
}

/// Copies the run's files and each level's shots ("STATE_LEVEL1-02-entry.png") into root.
void keepArtifacts(const DriverRun& run, const ChainTrace& trace, const fs::path& root)
{
    for (const char* file : {"trace.txt", "inputs.log", "frame-times.tsv", "frames.txt"})
    {
        if (fs::exists(run.outDir / file))
            fs::copy_file(run.outDir / file, root / file, fs::copy_options::overwrite_existing);
    }
    for (const ChainTrace::Visit& visit : trace.visits())
    {
        for (const std::string& shot : visit.shotFiles)
        {
            if (fs::exists(run.outDir / shot))
                fs::copy_file(run.outDir / shot, root / (visit.flag + "-" + shot),
                              fs::copy_options::overwrite_existing);
        }
    }
}

#ifndef KEOLI_E2E_REFERENCE

/// The per-state figures of the run's frame times into root/frame-figures.md, with the heaviest level named.
void writeFigures(const DriverRun& run, const fs::path& root, double wallSeconds)
{
    std::ifstream times(run.outDir / "frame-times.tsv");
    e2e::FrameFigures figures;
    std::string error;
    ASSERT_TRUE(figures.read(times, error)) << error;
    std::vector<std::string> levels;
    for (const ChainLevel& level : Chain)
        levels.push_back(level.flag);
    std::ofstream out(root / "frame-figures.md");
    out << "Main-thread processor time per frame (ms), by state; game = physics + state update + state draw; driver ="
           " the driver's own work (probes, trace, these rows); shot = the screenshots it asks for.\n\n"
        << figures.table();
    if (const e2e::FrameFigures::State* heaviest = figures.heaviest(levels))
    {
        out << "\nHeaviest level: " << heaviest->name << ", game share mean "
            << heaviest->cpu[e2e::FrameFigures::Game].mean << " ms (physics "
            << heaviest->cpu[static_cast<int>(e2e::FrameTimes::Column::PhysicsStep)].mean << ", update "
            << heaviest->cpu[static_cast<int>(e2e::FrameTimes::Column::StateUpdate)].mean << ", draw "
            << heaviest->cpu[static_cast<int>(e2e::FrameTimes::Column::StateDraw)].mean << ")\n";
    }
    // The driver's own work per frame, against the tenth of a frame it may take.
    const int driver = static_cast<int>(e2e::FrameTimes::Column::Driver);
    const e2e::FrameFigures::State* busiest = nullptr;
    for (const e2e::FrameFigures::State& state : figures.states())
    {
        if (busiest == nullptr || state.cpu[driver].mean > busiest->cpu[driver].mean)
            busiest = &state;
    }
    if (busiest != nullptr)
        out << "\nDriver's own work: largest mean " << busiest->cpu[driver].mean << " ms (" << busiest->name << ", p99 "
            << busiest->cpu[driver].p99 << ", max " << busiest->cpu[driver].max << ")\n";
    if (!figures.note().empty())
        out << "\nframe-times.tsv " << figures.note() << "\n";
    out << "\nRun wall time: " << wallSeconds << " s\n";
}

#endif

class PlaythroughTest : public ::testing::Test
{
protected:
    static std::string flagName(int flag) { return e2e::stateFlagName(flag); }

    /// The script copied into folder beside the routes it plays; its copy's path.
    static fs::path scriptWithRoutes(const fs::path& folder)
    {
        fs::create_directories(folder);
        for (const fs::directory_entry& route : fs::directory_iterator(Routes))
        {
            if (route.is_regular_file() && route.path().extension() == ".route")
                fs::copy_file(route.path(), folder / route.path().filename());
        }
        fs::copy_file(Script, folder / Script.filename());
        return folder / Script.filename();
    }

    fs::path tree;
};

} // namespace

#ifndef KEOLI_E2E_REFERENCE

// Both runs go side by side, each on its display: the trace depends on the script and the stepped clock alone, so
// the two agree byte for byte, and so do the inputs they sent.
TEST_F(PlaythroughTest, TheWholeGameRunsTwiceSideBySideAndShowsTheChain)
{
    tree = testsupport::generatedTree();
    ASSERT_FALSE(tree.empty()) << "the data tree could not be generated";
    ASSERT_TRUE(fs::is_regular_file(Script)) << Script;
    const fs::path root = Artifacts / "playthrough";
    fs::remove_all(root);
    fs::create_directories(root);

    const fs::path script = scriptWithRoutes(root / "script");
    const auto began = std::chrono::steady_clock::now();
    const std::vector<DriverRun> runs = testsupport::runTwiceSideBySide(Driver, tree, root, script);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();

    const ChainTrace trace(runs[0].trace, flagName);
    keepArtifacts(runs[0], trace, root);
    EXPECT_TRUE(cleanExit(runs[0])) << "first run";
    EXPECT_TRUE(cleanExit(runs[1])) << "second run";
    EXPECT_TRUE(showsTheChain(trace));
    EXPECT_TRUE(playsTheFirstLevelAgain(trace));
    EXPECT_EQ(readFile(runs[0].outDir / "inputs.log"), readFile(runs[1].outDir / "inputs.log"))
        << "the second run sent other inputs";
    EXPECT_EQ(runs[0].trace, runs[1].trace) << "the two runs traced differently";
    EXPECT_TRUE(testsupport::drewEveryPicturePlaced(runs[0]));
    EXPECT_TRUE(testsupport::drewEveryBodyUnderItsPicture(runs[0]));
    writeFigures(runs[0], root, wall);
    std::ofstream(root / "summary.txt") << "frames " << trace.lastFrame() << "\nwall " << wall << " s\n";
}

#else

// The default build's run replayed frame for frame under the sanitizers: the same trace, the chain shown again.
TEST_F(PlaythroughTest, TheDefaultRunReplayedTracesTheSame)
{
    const fs::path reference = KEOLI_E2E_REFERENCE;
    ASSERT_TRUE(fs::is_regular_file(reference / "inputs.log") && fs::is_regular_file(reference / "trace.txt"))
        << "no default run in " << reference << ": run the default build's playthrough first";
    tree = testsupport::generatedTree();
    ASSERT_FALSE(tree.empty()) << "the data tree could not be generated";
    const fs::path root = Artifacts / "playthrough";
    fs::remove_all(root);
    fs::create_directories(root);
    fs::copy_file(reference / "inputs.log", root / "inputs.log");

    const auto began = std::chrono::steady_clock::now();
    const testsupport::ServedDriver started =
        testsupport::startServedDriver(Driver, tree, root / "replay", root / "inputs.log", true);
    const DriverRun run = testsupport::finishDriver(started.driver);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();

    const ChainTrace trace(run.trace, flagName);
    keepArtifacts(run, trace, root);
    EXPECT_TRUE(cleanExit(run)) << "replay";
    EXPECT_TRUE(showsTheChain(trace));
    EXPECT_TRUE(playsTheFirstLevelAgain(trace));
    EXPECT_EQ(run.trace, readFile(reference / "trace.txt")) << "the replay traced otherwise than the default run";
    std::ofstream(root / "summary.txt") << "frames " << trace.lastFrame() << "\nwall " << wall << " s\n";
}

#endif
