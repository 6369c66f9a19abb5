// Covers AnimationOut and DataGenerator's font: the generated animations and font loaded by the engine's resource
// manager from the game's working directory.
#include "datagen/AssetTable.h"
#include "datagen/DataGenerator.h"
#include "support/GeneratedTree.h"

#include "Core/DataManager.h"
#include "Core/Image.h"
#include "graphics/Animation.h"
#include "graphics/SpriteSheetAnimationFrame.h"
#include "support/ResourceTestSupport.h"
#include "support/display/RequireDisplay.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{

using datagen::AssetKind;
using datagen::AssetRow;
using datagen::AssetTable;

// Runs each test from the generated tree's working directory, because the table's paths are
// relative to it. The current directory belongs to the whole process, so TearDown must put it back
// for the tests that follow.
class GeneratedResourcesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        KEOLI_REQUIRE_DISPLAY();
        ASSERT_FALSE(testsupport::generatedTree().empty()) << "generation failed";
        // Kept before the change of directory; it stays empty if an assertion above ends SetUp
        // early.
        previous = std::filesystem::current_path();
        std::filesystem::current_path(datagen::DataGenerator::workingDirectory(testsupport::generatedTree()));
        manager = ombel::DataManager::getInstance();
    }
    // GoogleTest calls this even when SetUp stopped at a failed assertion, hence the check for an
    // empty path before going back.
    void TearDown() override
    {
        // Each test expects a manager without the resources of the one before:
        // ResourceListReadsAndDeclaresNothing needs an empty group.
        testsupport::destroyResourceSingletons();
        if (!previous.empty())
            std::filesystem::current_path(previous);
    }

    std::filesystem::path previous;
    ombel::DataManager* manager = nullptr;
};

TEST_F(GeneratedResourcesTest, AnimationsRegisterTheirNamesFramesAndSizes)
{
    int animations = 0;
    for (const AssetRow& row : AssetTable::standard().rows())
    {
        // The three animation kinds go through the same loadAnimation call; the path alone tells
        // the manager which form to read.
        if (row.kind != AssetKind::AnimationFile && row.kind != AssetKind::AnimationFolder &&
            row.kind != AssetKind::AnimationAtlas)
            continue;
        ++animations;
        // The group grows over the loop, so each row is checked by the difference: a load that
        // added no animation, or two, fails here.
        const std::size_t before = manager->getAnimationsOfGroup("General").size();
        ASSERT_TRUE(manager->loadAnimation(row.path, "General")) << row.path;
        EXPECT_EQ(manager->getAnimationsOfGroup("General").size(), before + 1) << row.path;
        ombel::Animation* animation = manager->getAnimation(row.names.front(), "General");
        ASSERT_NE(animation, nullptr) << row.path;
        EXPECT_EQ(animation->getFrameCount(), row.frames) << row.path;
        EXPECT_EQ(static_cast<int>(animation->getFrames().size()), row.frames) << row.path;
        EXPECT_EQ(animation->getLoops(), row.loops) << row.path;
        for (const auto& entry : animation->getFrames())
        {
            // A frame that is a cell of a sheet gives its own size. The others are measured
            // through the animation, by their key in the frame map.
            if (const auto* cell = dynamic_cast<const ombel::SpriteSheetAnimationFrame*>(entry.second))
            {
                EXPECT_EQ(cell->getSize().x, row.width) << row.path;
                EXPECT_EQ(cell->getSize().y, row.height) << row.path;
            }
            else
            {
                EXPECT_EQ(animation->getFrameWidth(entry.first), row.width) << row.path;
                EXPECT_EQ(animation->getFrameHeight(entry.first), row.height) << row.path;
            }
            EXPECT_GT(entry.second->getPause(), 0.f) << row.path;
        }
    }
    // A lower bound, so that a table without animation rows cannot pass by skipping the whole
    // loop.
    EXPECT_GT(animations, 150);
    const AssetRow* ignite = AssetTable::standard().find(std::string(AssetTable::DataPrefix) +
                                                         "Asset/Entity/Spell/Fireball/ignite/ignite_fireball.anm");
    ASSERT_NE(ignite, nullptr);
    ombel::Animation* animation = manager->getAnimation("ignite_fireball");
    ASSERT_NE(animation, nullptr);
    // The frames are looked up by key, so this asks for numbers 4 and 8 themselves, not for a
    // count of frames. It relies on the loop above having loaded the animation.
    EXPECT_NE(animation->getFrames().count(4), 0u);
    EXPECT_NE(animation->getFrames().count(8), 0u);
    EXPECT_GT(animation->getFramePause(4), 0);
}

TEST_F(GeneratedResourcesTest, VikingFontLoadsInTheGeneralGroup)
{
    ASSERT_TRUE(manager->loadFont("viking_font", "../../../Data/Asset/Interface/viking.ttf", "General"));
    EXPECT_NE(manager->getFont("viking_font", "General"), nullptr);
}

TEST_F(GeneratedResourcesTest, ManagedSoundsLoadUnderTheirNames)
{
    int sounds = 0;
    for (const AssetRow& row : AssetTable::standard().rows())
    {
        // The table holds sounds with other loaders too; just the rows naming this one are loaded
        // through the manager.
        if (row.kind != AssetKind::Sound || row.loader != "DataManager::loadSound")
            continue;
        ++sounds;
        EXPECT_TRUE(manager->loadSound(row.names.front(), row.path, "General")) << row.path;
    }
    EXPECT_EQ(sounds, 5);
}

TEST_F(GeneratedResourcesTest, ResourceListReadsAndDeclaresNothing)
{
    EXPECT_TRUE(manager->loadResourceFile("resources.cfg"));
    // Reading the list succeeds without adding an animation, so animations have to be loaded one
    // by one, as the tests above do.
    EXPECT_TRUE(manager->getAnimationsOfGroup("General").empty());
}

TEST_F(GeneratedResourcesTest, ImagesLoadUnderTheirNames)
{
    for (const AssetRow& row : AssetTable::standard().rows())
    {
        if (row.kind != AssetKind::Image)
            continue;
        const std::string& name = row.names.front();
        // "arrow_silver" is asked for by two files; the first one loaded keeps the name.
        if (manager->getImage(name))
            continue;
        ASSERT_NE(manager->loadImage(name, row.path, nullptr, false, "General"), nullptr) << row.path;
        const auto* image = dynamic_cast<const ombel::Image*>(manager->getImage(name).get());
        // The size is read from the concrete image class, so a resource of another type stops the
        // test here.
        ASSERT_NE(image, nullptr) << row.path;
        EXPECT_EQ(static_cast<int>(image->getSize().x), row.width) << row.path;
        EXPECT_EQ(static_cast<int>(image->getSize().y), row.height) << row.path;
    }
}

} // namespace
