// The walks of tests/e2e/walks/ played through keoli_e2e on the generated data tree, one test per row of the table:
// each brings every body of its level into view in its states, by the debug keys, once (no replay), on an X server
// of its own. The run's folder is kept in build/e2e-artifacts/walk-<level>/ with its trace and frame lengths beside
// it, pass or fail.
#include "support/DriverRun.h"
#include "support/E2ePaths.h"
#include "support/GeneratedTree.h"
#include "support/ServedDriver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <ostream>
#include <string>

namespace
{

namespace fs = std::filesystem;
using testsupport::DriverRun;

using testsupport::e2e::Artifacts;
using testsupport::e2e::Driver;
using testsupport::e2e::Walks;

/// A level's walk: tests/e2e/walks/<walk>.
struct WalkRow
{
    const char* level;
    const char* walk;
};

std::ostream& operator<<(std::ostream& out, const WalkRow& row)
{
    return out << row.level;
}

// One row a level the offbody check judges.
const WalkRow WalkRows[] = {
    {"level1", "level1.walk"},     {"forest", "forest.walk"}, {"cave", "cave.walk"},
    {"stairway", "stairway.walk"}, {"arena", "arena.walk"},   {"prison", "prison.walk"},
};

using WalkTest = ::testing::TestWithParam<WalkRow>;

} // namespace

// The walk runs to its end: its expectations hold, and its census (its last command but the close) finds every kind
// of body the level made judged in view at least once; no picture is drawn before it is placed, no body acting on
// the hero off its picture.
TEST_P(WalkTest, BringsEveryBodyIntoViewAndEachLiesUnderItsPicture)
{
    const WalkRow& row = GetParam();
    const fs::path tree = testsupport::generatedTree();
    ASSERT_FALSE(tree.empty()) << "the data tree could not be generated";
    const fs::path walk = Walks / row.walk;
    ASSERT_TRUE(fs::is_regular_file(walk)) << walk;
    const fs::path root = Artifacts / ("walk-" + std::string(row.level));
    fs::remove_all(root);

    DriverRun run;
    {
        const testsupport::ServedDriver served = testsupport::startServedDriver(Driver, tree, root, walk, false);
        run = testsupport::finishDriver(served.driver);
    }
    for (const char* file : {"trace.txt", "frames.txt"})
        if (fs::exists(run.outDir / file))
            fs::copy_file(run.outDir / file, root / file);
    const std::string frames = testsupport::readFile(root / "frames.txt");
    std::cout << "frame times (" << root / "frames.txt"
              << "):\n"
              << frames;
    RecordProperty("frames", frames);

    EXPECT_TRUE(testsupport::cleanExit(run));
    EXPECT_TRUE(testsupport::drewEveryPicturePlaced(run));
    EXPECT_TRUE(testsupport::drewEveryBodyUnderItsPicture(run));
}

INSTANTIATE_TEST_SUITE_P(Walks, WalkTest, ::testing::ValuesIn(WalkRows),
                         [](const ::testing::TestParamInfo<WalkRow>& info) { return std::string(info.param.level); });
