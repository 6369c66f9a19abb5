/*
 * Runs LevelFixture inside a scratch folder linked to the generated data and replaces its resource
 * loading with the real files, adding a helper that saves pictures as artifacts.
 */
#include "support/display/GeneratedLevelFixture.h"

#include "support/GeneratedTree.h"
#include "support/display/GeneratedResources.h"
#include "support/display/RequireDisplay.h"

#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>

#include <filesystem>
#include <utility>

namespace testsupport
{

GeneratedLevelFixture::GeneratedLevelFixture(std::string folderPrefix) : m_prefix(std::move(folderPrefix)) {}

void GeneratedLevelFixture::saveShot(const sf::Image& image, const std::string& folder, const std::string& name)
{
    const std::filesystem::path path = std::filesystem::path(KEOLI_GAME_ARTIFACTS) / folder;
    std::filesystem::create_directories(path);
    EXPECT_TRUE(image.saveToFile((path / (name + ".png")).string()));
}

void GeneratedLevelFixture::SetUp()
{
    KEOLI_REQUIRE_DISPLAY();
    const std::string tree = generatedTree();
    ASSERT_FALSE(tree.empty()) << "the data tree could not be generated";
    // Entered before the base set-up, so that relative data paths already lead to the generated
    // tree when the level fixture starts.
    m_folder.enter(tree, m_prefix);
    LevelFixture::SetUp();
}

void GeneratedLevelFixture::TearDown()
{
    // The reverse order of SetUp: the base fixture finishes while its data folder is still
    // current.
    LevelFixture::TearDown();
    m_folder.leave();
}

void GeneratedLevelFixture::loadResources()
{
    loadGeneratedResources();
}

} // namespace testsupport
