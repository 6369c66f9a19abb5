/*
 * Checks AnimationModel, a table from a key to a set of animation names, filled from a file, a
 * stream or single calls. A file holds a header line with the model's name and a block of lines,
 * each a key followed by names; read() takes the inside of such a block. The count is kept apart
 * from the table, so the two are checked separately.
 */
#include "graphics/AnimationModel.h"

#include "graphics/Animation.h"
#include "support/ResourceTestSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

namespace
{

using ombel::AnimationModel;
using Names = std::set<std::string>;

TEST(AnimationModel, FileGivesKeysWithTheirNames)
{
    testsupport::ScratchDirectory scratch;
    // The two walk lines give 2 + 2 = 4 for the count but only two names in the set. The double
    // blank adds no empty name, and the text after // is not read as names.
    const std::string path = scratch.write("hero.model", "AnimationModel hero\n{\nwalk walkLeft walkRight\n"
                                                         "walk walkLeft  walkRight // again\nidle\n   \n}\n");
    AnimationModel model(path);
    EXPECT_TRUE(model.isLoaded());
    EXPECT_EQ(model.getName(), "hero");
    EXPECT_EQ(model.getAnimations("walk"), (Names{"walkLeft", "walkRight"}));
    EXPECT_EQ(model.getCount(), 4) << "a name counts once per line it is on";
    EXPECT_EQ(model.getTable().count("idle"), 0u) << "a line without a blank is skipped";
    EXPECT_TRUE(model.getAnimations("run").empty());
}

TEST(AnimationModel, HeaderWithoutBraceReportsItsLineAndScansOn)
{
    testsupport::ScratchDirectory scratch;
    // The header without a brace is the second line of this text and is reported as 1. The scan
    // then goes on, so the later, complete block gives the model its name.
    const std::string path =
        scratch.write("m.model", "// models\nAnimationModel broken\noops\nAnimationModel good\n{\njump up\n}\n");
    // The capture starts before the model is made because the constructor itself reads the file
    // and prints the error.
    testing::internal::CaptureStdout();
    AnimationModel model(path);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "Error while parsing AnimationModel, missing { at 1 in " + path + "\n");
    EXPECT_EQ(model.getName(), "good");
    EXPECT_EQ(model.getAnimations("jump"), Names{"up"});
}

TEST(AnimationModel, MissingFileLeavesAnEmptyModelNotLoaded)
{
    AnimationModel model("no/such.model");
    EXPECT_FALSE(model.isLoaded());
    EXPECT_TRUE(model.isEmpty());
    EXPECT_TRUE(model.getFirstAnimations().empty()) << "an empty table gives an empty set";
}

TEST(AnimationModel, AddAndRemoveKeepTheTableAndCount)
{
    AnimationModel model;
    // Runs of blanks separate names and make none of their own, so this value holds two.
    model.setAttribute("walk", " a  b ");
    EXPECT_EQ(model.getCount(), 2);
    ombel::Animation animation;
    animation.setName("c");
    EXPECT_TRUE(model.addAnimation("walk", &animation));
    // Null, an empty name and a name already under the key are refused with false and leave the
    // set as it was.
    EXPECT_FALSE(model.addAnimation("walk", "c"));
    EXPECT_FALSE(model.addAnimation("walk", static_cast<const ombel::Animation*>(nullptr)));
    EXPECT_FALSE(model.addAnimation("walk", std::string()));
    EXPECT_EQ(model.getFirstAnimations(), (Names{"a", "b", "c"}));

    EXPECT_TRUE(model.removeAnimation("walk", "a"));
    // Only setAttribute() and removeAnimation() have moved the count here: 2, then 1. Adding "c"
    // did not raise it, so it is not the number of names left.
    EXPECT_EQ(model.getCount(), 1);
    EXPECT_FALSE(model.removeAnimation("run", "a"));
    // Removing the last name leaves its key in the table with an empty set. The next removal finds
    // nothing, returns false and erases the key.
    model.addAnimation("empty", "x");
    model.removeAnimation("empty", "x");
    EXPECT_FALSE(model.removeAnimation("empty", "x")) << "an empty key goes at the next miss";
    EXPECT_EQ(model.getTable().count("empty"), 0u);
}

TEST(AnimationModel, ScriptHeaderNamesTheModelAndTheBlockReaderStopsAtTheBrace)
{
    AnimationModel model;
    testing::internal::CaptureStdout();
    // The key "AnimationModel" is special: its value becomes the model's name and no entry of the
    // table.
    model.setAttribute("AnimationModel", "enemy");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Create AnimationModel enemy\n");
    std::istringstream block("hit a b\n}\nafter x\n");
    model.read(block);
    EXPECT_TRUE(model.isLoaded());
    EXPECT_EQ(model.getAnimations("hit"), (Names{"a", "b"}));
    EXPECT_TRUE(model.getAnimations("after").empty());
    // clone() hands over a new model that the caller has to delete, hence the unique_ptr.
    std::unique_ptr<AnimationModel> copy(model.clone());
    EXPECT_EQ(copy->getTable(), model.getTable());
    EXPECT_EQ(copy->getName(), "enemy");
}

} // namespace
