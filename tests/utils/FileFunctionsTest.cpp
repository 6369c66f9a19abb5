/*
 * Runs the file-name, directory and memory helpers against literal names and against real entries
 * on disk. The disk tests share a fixture that makes a new directory before each test and deletes
 * it afterwards, so they can create files and folders without meeting each other's leftovers.
 * Return values differ in sense between the helpers: createDirectory reports true on failure,
 * while makeDirectoryTree reports true when it made something.
 */
#include "utils/FileFunctions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <stdlib.h>
#include <sys/resource.h>

namespace
{

namespace fs = std::filesystem;

/// A fresh, unique directory under the system's temporary directory, removed afterwards.
class FileFunctionsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and the
        // string holds the real directory name afterwards.
        std::string pattern = (fs::temp_directory_path() / "fileFunctionsXXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
    }

    void TearDown() override
    {
        // With an error_code, a failed removal is reported there instead of thrown, so cleanup
        // does not fail the test.
        std::error_code error;
        fs::remove_all(root, error);
    }

    // The temporary stream is closed at the end of the statement, so the file exists with its one
    // byte when this returns.
    void touch(const std::string& name) const { std::ofstream(root + "/" + name) << "x"; }

    std::string root;
};

TEST(GetFileExtension, TakesTheLastDotSegment)
{
    struct Case
    {
        std::string name, extension;
    };
    // The cut is made at the last dot of the whole text, with no regard to slashes:
    // "data.v1/readme" gives "v1/readme". A name with no dot, or with nothing after its last dot,
    // gives an empty extension.
    const Case cases[] = {
        {"hero.png", "png"},
        {"archive.tar.gz", "gz"},
        {"a.b.c", "c"},
        {".png", "png"},
        {".a.b", "b"},
        {".", ""},
        {"..", ""},
        {"readme", ""},
        {"a.", ""},
        {"", ""},
        {"data.v1/readme", "v1/readme"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ombel::getFileExtension(c.name), c.extension) << '"' << c.name << '"';
}

TEST(RemoveExtensionFromFilesNames, KeepsTheStemOfEveryName)
{
    // The last segment goes and the others are joined without their dots, so "a.b.png" becomes
    // "ab". A name with a single non-empty segment keeps it: ".hidden" becomes "hidden". The
    // second argument has no influence on the result.
    std::vector<std::string> names = {"hero.png", "hero", ".hidden", "", "a.b.png", "x.y.z.w", "..."};
    removeExtensionFromFilesNames(names, "ignored");
    EXPECT_EQ(names, (std::vector<std::string>{"hero", "hero", "hidden", "", "ab", "xyz", ""}));
}

TEST_F(FileFunctionsTest, ParseListsExactExtensionMatchesSorted)
{
    // Only three of these files match: the comparison is case-sensitive, which rules out b.PNG,
    // and c.png.bak ends in bak.
    for (const char* name : {"zeta.png", "a.png", "b.PNG", "c.png.bak", "readme", "m.png"})
        touch(name);
    // A directory whose name has the extension is listed like a file.
    fs::create_directory(root + "/folder.png");

    std::vector<std::string> names = {"kept.txt"};
    parseDirectoryFilesWithExt(root, names, "png", false);
    // "kept.txt" stays in front although it sorts after "a.png", so only the newly found names are
    // put in order.
    EXPECT_EQ(names, (std::vector<std::string>{"kept.txt", "a.png", "folder.png", "m.png", "zeta.png"}));

    // A trailing "/" is dropped; strip also applies to the names already in the vector.
    std::vector<std::string> stripped = {"kept.txt"};
    parseDirectoryFilesWithExt(root + "/", stripped, "png", true);
    EXPECT_EQ(stripped, (std::vector<std::string>{"kept", "a", "folder", "m", "zeta"}));
}

TEST_F(FileFunctionsTest, ParseLeavesTheWorkingDirectoryAlone)
{
    touch("a.png");
    // The working directory belongs to the whole process, so a change left behind would redirect
    // relative paths elsewhere.
    const fs::path before = fs::current_path();
    std::vector<std::string> names;
    parseDirectoryFilesWithExt(root, names, "png", true);
    EXPECT_EQ(fs::current_path(), before);
    EXPECT_EQ(names, std::vector<std::string>{"a"});
}

TEST_F(FileFunctionsTest, ParseOfAMissingDirectoryAppendsNothing)
{
    std::vector<std::string> names = {"old.png"};
    parseDirectoryFilesWithExt(root + "/missing", names, "png", false);
    EXPECT_EQ(names, std::vector<std::string>{"old.png"});

    // Stripping still runs when the directory can't be read, so the old entry loses its extension.
    parseDirectoryFilesWithExt(root + "/missing", names, "png", true);
    EXPECT_EQ(names, std::vector<std::string>{"old"});
}

TEST_F(FileFunctionsTest, CreateDirectoryReturnsTrueOnFailure)
{
    // False means the directory was made. The later calls return true because it already exists,
    // and because a missing parent is not created.
    EXPECT_FALSE(createDirectory(root + "/new"));
    EXPECT_TRUE(fs::is_directory(root + "/new"));
    EXPECT_TRUE(createDirectory(root + "/new"));
    EXPECT_TRUE(createDirectory(root + "/missing/child"));
    EXPECT_FALSE(fs::exists(root + "/missing"));
}

TEST_F(FileFunctionsTest, FileIsInDirectoryTestsTheJoinedText)
{
    touch("hero.png");
    fs::create_directory(root + "/anims");
    EXPECT_TRUE(fileIsInDirectory(root + "/", "hero.png"));
    EXPECT_TRUE(fileIsInDirectory(root + "/", "anims"));
    EXPECT_FALSE(fileIsInDirectory(root + "/", "villain.png"));
    EXPECT_FALSE(fileIsInDirectory(root, "hero.png")); // no separator is added
}

TEST_F(FileFunctionsTest, MakeDirectoryTreeMakesMissingParents)
{
    EXPECT_TRUE(ombel::makeDirectoryTree(root + "/x/y/z/"));
    EXPECT_TRUE(fs::is_directory(root + "/x"));
    EXPECT_TRUE(fs::is_directory(root + "/x/y"));
    EXPECT_TRUE(fs::is_directory(root + "/x/y/z"));

    // Nothing is left to make here, so an existing tree gives false just as a failure does.
    EXPECT_FALSE(ombel::makeDirectoryTree(root + "/x/y/z/"));
    EXPECT_FALSE(ombel::makeDirectoryTree(root + "/x/y"));

    // Only the missing levels are made below an existing parent.
    EXPECT_TRUE(ombel::makeDirectoryTree(root + "/x/w/v"));
    EXPECT_TRUE(fs::is_directory(root + "/x/w/v"));
}

TEST_F(FileFunctionsTest, MakeDirectoryTreeAcceptsBackslashes)
{
    // The backslashes must act as separators; otherwise Linux would take them as ordinary
    // characters of one long name.
    EXPECT_TRUE(ombel::makeDirectoryTree(root + "\\anim\\hero\\"));
    EXPECT_TRUE(fs::is_directory(root + "/anim/hero"));
    EXPECT_FALSE(ombel::makeDirectoryTree(root + "\\anim"));
}

TEST_F(FileFunctionsTest, MakeDirectoryTreeFailsUnderAFile)
{
    touch("plain");
    EXPECT_FALSE(ombel::makeDirectoryTree(root + "/plain/sub/"));
}

TEST(AvailableMemory, IsPositiveAndScalesWithTheUnit)
{
    const float bytes = ombel::getAvailableMemory(ombel::MemoryUnit::Byte);
    const float kiloBytes = ombel::getAvailableMemory(ombel::MemoryUnit::KiloByte);
    const float gigaBytes = ombel::getAvailableMemory(ombel::MemoryUnit::GigaByte);
    ASSERT_TRUE(std::isfinite(bytes));
    ASSERT_GT(bytes, 0.f);
    // The size check runs only without an address-space limit. 4294967296 is 2 to the power 32,
    // which an amount cut to its low 32 bits could not exceed.
    rlimit addressSpace{};
    if (::getrlimit(RLIMIT_AS, &addressSpace) == 0 && addressSpace.rlim_cur == RLIM_INFINITY)
    {
        EXPECT_GT(bytes, 4294967296.f) << "the full 64-bit amount, not its low 32 bits";
    }
    // The three readings are taken at different moments and free memory moves between them, hence
    // the 5% tolerance.
    EXPECT_NEAR(kiloBytes * 1024.f / bytes, 1.0, 0.05);
    EXPECT_NEAR(gigaBytes * 1024.f * 1024.f * 1024.f / bytes, 1.0, 0.05);
}

TEST(AlwaysTrue, IsTrue)
{
    EXPECT_TRUE(ombel::alwaysTrue());
}

} // namespace
