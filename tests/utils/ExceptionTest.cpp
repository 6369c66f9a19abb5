/*
 * Checks the text built by LoadingFailed, that it can be caught through its base types, and that a
 * copied Exception owns its message. The expected text is a fixed lead-in with the file name, a
 * blank line, then the detail, which may be empty.
 */
#include "utils/Exception.h"
#include "utils/LoadingFailed.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{

TEST(LoadingFailed, MessageNamesTheFileThenABlankLineThenTheDetail)
{
    const tools::LoadingFailed empty("ombel.cfg", "");
    EXPECT_STREQ(empty.what(), "Error while loading of ombel.cfg\n\n");

    const tools::LoadingFailed detailed("ombel.cfg", "no root element");
    EXPECT_STREQ(detailed.what(), "Error while loading of ombel.cfg\n\nno root element");
}

TEST(LoadingFailed, IsCaughtAsEveryBaseWithItsMessage)
{
    try
    {
        throw tools::LoadingFailed("resources.cfg", "missing");
    }
    catch (const std::exception& caught)
    {
        EXPECT_STREQ(caught.what(), "Error while loading of resources.cfg\n\nmissing");
    }

    try
    {
        throw tools::LoadingFailed("a", "b");
    }
    catch (const tools::Exception& caught)
    {
        EXPECT_STREQ(caught.what(), "Error while loading of a\n\nb");
    }
}

TEST(Exception, CopyKeepsTheMessageAfterTheOriginalIsGone)
{
    std::unique_ptr<tools::Exception> original = std::make_unique<tools::LoadingFailed>("hero.anim", "bad frame");
    // Copying through the base type keeps only the Exception part, so the text must live there.
    // Resetting the original before reading proves the copy does not point into the destroyed
    // object.
    const tools::Exception copy(*original);
    original.reset();
    EXPECT_STREQ(copy.what(), "Error while loading of hero.anim\n\nbad frame");
    EXPECT_STREQ(tools::Exception().what(), "");
}

} // namespace
