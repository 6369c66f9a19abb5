// The routes of tests/e2e/routes/ played through keoli_e2e on the generated data tree, one test per row of the
// table: from the logo by the route's numpad entry, run twice side by side in fresh folders, then once more replayed
// from the first run's inputs.log. Each run opens its window on an X server of its own, so the runs and the routes
// run side by side. The first run's trace, inputs.log, entry and exit shots and frame times are copied to
// build/e2e-artifacts/route-<section>/, the three runs' folders kept below it, pass or fail.
#include "support/DriverRun.h"
#include "support/E2ePaths.h"
#include "support/GeneratedTree.h"
#include "support/ServedDriver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <ostream>
#include <string>
#include <vector>

namespace
{

namespace fs = std::filesystem;
using testsupport::cleanExit;
using testsupport::DriverRun;
using testsupport::readFile;

using testsupport::e2e::Artifacts;
using testsupport::e2e::Driver;
using testsupport::e2e::Routes;

/// A section's route: tests/e2e/routes/<route>. Its shots named "entry" and "exit" are required.
struct RouteRow
{
    const char* section;
    const char* route;
};

std::ostream& operator<<(std::ostream& out, const RouteRow& row)
{
    return out << row.section;
}

// One row a route.
const RouteRow RouteRows[] = {
    {"level1", "level1.route"},
    {"level1dragons", "level1-dragons.route"},
    {"level1smith", "level1-smith.route"},
    {"forest", "forest.route"},
    {"stairway", "stairway.route"},
    {"cave", "cave.route"},
    {"prison", "prison.route"},
    {"labyrinth", "labyrinth.route"},
    {"village", "village.route"},
    {"mirror", "mirror.route"},
    {"arena", "arena.route"},
    {"arenaforms", "arena-forms.route"},
};

/// The file of outDir named "NN-<name>.png", or an empty path.
fs::path shotNamed(const fs::path& outDir, const std::string& name)
{
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(outDir, error))
    {
        const std::string file = entry.path().filename().string();
        if (file.size() == name.size() + 7 && file.compare(2, name.size() + 5, "-" + name + ".png") == 0)
            return entry.path();
    }
    return {};
}

using RouteTest = ::testing::TestWithParam<RouteRow>;

} // namespace

// The run and its repeat, side by side, trace the same, byte for byte: every line of trace.txt (frame numbers,
// switches, watched fields, sounds, the probes every 40 frames and at each switch, shots, the exit) depends on the
// script and the stepped clock alone, since wall-clock figures go to frames.txt. The two runs sent the same inputs, and the replay
// of the first one's inputs.log traces the same again with the shots at entry and exit.
TEST_P(RouteTest, FromTheLogoRunsTwiceAndItsReplayTracesTheSame)
{
    const RouteRow& row = GetParam();
    const fs::path tree = testsupport::generatedTree();
    ASSERT_FALSE(tree.empty()) << "the data tree could not be generated";
    const fs::path route = Routes / row.route;
    ASSERT_TRUE(fs::is_regular_file(route)) << route;
    const fs::path root = Artifacts / ("route-" + std::string(row.section));
    fs::remove_all(root);

    std::vector<DriverRun> runs = testsupport::runTwiceSideBySide(Driver, tree, root, route);
    ASSERT_TRUE(cleanExit(runs[0])) << "first run";
    ASSERT_TRUE(cleanExit(runs[1])) << "second run";
    const fs::path inputs = root / "inputs.log";
    fs::copy_file(runs[0].outDir / "inputs.log", inputs);
    {
        const testsupport::ServedDriver replay = testsupport::startServedDriver(Driver, tree, root / "replay", inputs,
                                                                                true);
        runs.push_back(testsupport::finishDriver(replay.driver));
    }
    EXPECT_TRUE(cleanExit(runs.back())) << "replay";

    fs::copy_file(runs[0].outDir / "trace.txt", root / "trace.txt");
    // The wall-clock frame lengths by screen, reported and kept, never asserted on.
    ASSERT_TRUE(fs::exists(runs[0].outDir / "frames.txt"));
    fs::copy_file(runs[0].outDir / "frames.txt", root / "frames.txt");
    const std::string frames = readFile(root / "frames.txt");
    std::cout << "frame times of the first run (" << root / "frames.txt" << "):\n" << frames;
    RecordProperty("frames", frames);
    for (const char* shot : {"entry", "exit"})
    {
        for (const DriverRun& done : runs)
            EXPECT_FALSE(shotNamed(done.outDir, shot).empty()) << "no shot " << shot << " in " << done.outDir;
        const fs::path file = shotNamed(runs[0].outDir, shot);
        if (!file.empty())
            fs::copy_file(file, root / file.filename());
    }

    const std::string sent = readFile(inputs);
    EXPECT_EQ(sent, readFile(runs[1].outDir / "inputs.log")) << "the second run sent other inputs";
    EXPECT_EQ(runs[0].trace, runs[1].trace) << "the two runs traced differently";
    EXPECT_EQ(runs[0].trace, runs[2].trace) << "the replay traced differently";
    EXPECT_TRUE(testsupport::drewEveryPicturePlaced(runs[0]));
    EXPECT_TRUE(testsupport::drewEveryBodyUnderItsPicture(runs[0]));
}

INSTANTIATE_TEST_SUITE_P(Routes, RouteTest, ::testing::ValuesIn(RouteRows),
                         [](const ::testing::TestParamInfo<RouteRow>& info) { return std::string(info.param.section); });
