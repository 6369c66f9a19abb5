/*
 * Pins how AtomicFile names its temporary file and what its write leaves on disk. One test
 * compares names only and touches no file. The other writes twice to the same path, then at a path
 * where a folder stands, and looks at the files left after each part. It works below a folder
 * named after the process id, so runs side by side stay apart, and removes that folder before and
 * after.
 */
#include "datagen/AtomicFile.h"

#include "support/GeneratedTree.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

namespace
{

using datagen::AtomicFile;

TEST(AtomicFileTest, TemporaryNamesKeepTheExtensionLastAndStayBeside)
{
    struct Case
    {
        const char* path;
        const char* temporary;
    };
    // The last extension stays last: walk_00.png becomes .walk_00.part.png. A name whose only dot
    // comes first counts as having no extension, so .part goes at the end.
    const Case cases[] = {
        {"a/b/walk_00.png", "a/b/.walk_00.part.png"},
        {"a/arret.PNG", "a/.arret.part.PNG"},
        {"a/00 - menu.ogg", "a/.00 - menu.part.ogg"},
        {"a/AnimGoUp", "a/.AnimGoUp.part"},
        {"infoAnim", ".infoAnim.part"},
        {"a/.hidden", "a/..hidden.part"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AtomicFile::temporaryPath(c.path), c.temporary) << c.path;
}

TEST(AtomicFileTest, WriteReplacesWholeAndLeavesNoTemporary)
{
    const std::string folder = testing::TempDir() + std::to_string(::getpid()) + "_atomic_file/deep/er";
    std::filesystem::remove_all(testing::TempDir() + std::to_string(::getpid()) + "_atomic_file");
    const std::string path = folder + "/arr\xEA"
                                      "t.png";
    ASSERT_TRUE(AtomicFile::write(path, "first, longer content"));
    // Shorter than the first content, so bytes left over from it would show in the comparison.
    ASSERT_TRUE(AtomicFile::write(path, "second"));
    EXPECT_EQ(testsupport::readBytes(path), "second");
    EXPECT_EQ(testsupport::filesBelow(folder), std::vector<std::string>{"arr\xEA"
                                                                        "t.png"});
    // A folder standing where the file goes: refused, nothing left behind.
    std::filesystem::create_directories(folder + "/taken/inside");
    EXPECT_FALSE(AtomicFile::write(folder + "/taken", "x"));
    EXPECT_EQ(testsupport::filesBelow(folder).size(), 1u);
    std::filesystem::remove_all(testing::TempDir() + std::to_string(::getpid()) + "_atomic_file");
}

} // namespace
