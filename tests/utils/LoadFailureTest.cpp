/*
 * Builds a folder with one entry for each state a path can be in, then checks the problem text for
 * each entry and the single line reported for it. Both come from the same table, so the direct
 * answer of fileProblem and the reason printed by report are compared for the same path.
 */
#include "utils/LoadFailure.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{

namespace fs = std::filesystem;

class LoadFailureTest : public testing::Test
{
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "keoli-loadfailure-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        std::ofstream(folder / "data.png") << "bytes";
        // Opening and at once destroying the stream leaves a file of zero bytes.
        std::ofstream(folder / "empty.png");
        fs::create_directory(folder / "folder.png");
        // Opening a FIFO for reading normally blocks until a writer appears, so a check that
        // simply opened the file would hang here.
        ASSERT_EQ(::mkfifo((folder / "pipe.png").c_str(), 0644), 0);
        // The link's target is never created, so the link exists but following it finds nothing.
        fs::create_symlink(folder / "gone.png", folder / "dangling.png");
    }
    void TearDown() override { fs::remove_all(folder); }

    std::string path(const char* name) const { return (folder / name).string(); }

    fs::path folder;
};

} // namespace

// Each state a file of the data tree can be in: what is wrong with the file itself, and the line logged for it,
// which gives the loader's own finding only when the file is readable.
TEST_F(LoadFailureTest, TheLineNamesTheFileAndWhatIsWrongWithIt)
{
    const struct
    {
        const char* file;
        const char* fileProblem;
        const char* contentProblem;
        // The expected end of the line: the file's problem if there is one, else the content
        // problem, else BadContent.
        const char* reason;
    } cases[] = {
        {"none.png", "missing", "bad header", "missing"},
        {"dangling.png", "missing", "", "missing"},
        {"folder.png", "a directory, not a file", "", "a directory, not a file"},
        {"pipe.png", "not a regular file", "", "not a regular file"},
        {"empty.png", "empty", "bad header", "empty"},
        {"data.png", "", "bad header", "bad header"},
        {"data.png", "", "", tools::LoadFailure::BadContent},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(tools::LoadFailure::fileProblem(path(c.file)), c.fileProblem) << c.file;
        // Both streams are captured before the call, so the test can also prove that nothing goes
        // to standard output.
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        tools::LoadFailure::report("picture", path(c.file), c.contentProblem);
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << c.file;
        EXPECT_EQ(errors, "Unable to load picture " + path(c.file) + ": " + c.reason + "\n") << c.file;
    }
}
