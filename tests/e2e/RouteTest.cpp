// The routes of tests/e2e/routes/ played through keoli_e2e on the generated data tree, one test per row of the
// table: from the logo by the route's numpad entry, run in a fresh folder, then replayed from its inputs.log in
// another. Each run opens its window on an X server of its own, so the routes run side by side (and the whole game's
// two runs beside them). The first run's trace, inputs.log, entry and exit shots and frame times are copied to
// build/e2e-artifacts/route-<section>/, both runs' folders kept below it, pass or fail.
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

// The run and its replay trace the same, byte for byte: every line of trace.txt (frame numbers, switches, watched
// fields, sounds, the probes every 40 frames and at each switch, shots, the exit) depends on the script and the
// stepped clock alone, since wall-clock figures go to frames.txt; the replay, run later beside other tests, sends the
// first run's inputs.log again and traces the same with the shots at entry and exit.
TEST_P(RouteTest, FromTheLogoRunsAndItsReplayTracesTheSame)
{
    const RouteRow& row = GetParam();
    const fs::path tree = testsupport::generatedTree();
    ASSERT_FALSE(tree.empty()) << "the data tree could not be generated";
    const fs::path route = Routes / row.route;
    ASSERT_TRUE(fs::is_regular_file(route)) << route;
    const fs::path root = Artifacts / ("route-" + std::string(row.section));
    fs::remove_all(root);

    std::vector<DriverRun> runs;
    {
        const testsupport::ServedDriver first =
            testsupport::startServedDriver(Driver, tree, root / "first", route, false);
        runs.push_back(testsupport::finishDriver(first.driver));
    }
    ASSERT_TRUE(cleanExit(runs[0])) << "first run";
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

    EXPECT_EQ(runs[0].trace, runs[1].trace) << "the replay traced differently";
    EXPECT_TRUE(testsupport::drewEveryPicturePlaced(runs[0]));
    EXPECT_TRUE(testsupport::drewEveryBodyUnderItsPicture(runs[0]));
}

INSTANTIATE_TEST_SUITE_P(Routes, RouteTest, ::testing::ValuesIn(RouteRows),
                         [](const ::testing::TestParamInfo<RouteRow>& info) { return std::string(info.param.section); });
