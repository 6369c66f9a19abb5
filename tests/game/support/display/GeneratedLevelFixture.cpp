#include "support/display/GeneratedLevelFixture.h"

#include "support/GeneratedTree.h"
#include "support/display/GeneratedResources.h"
#include "support/display/RequireDisplay.h"

#include <gtest/gtest.h>

#include <utility>

namespace testsupport
{

GeneratedLevelFixture::GeneratedLevelFixture(std::string folderPrefix) : m_prefix(std::move(folderPrefix)) {}

void GeneratedLevelFixture::SetUp()
{
    KEOLI_REQUIRE_DISPLAY();
    const std::string tree = generatedTree();
    ASSERT_FALSE(tree.empty()) << "the data tree could not be generated";
    m_folder.enter(tree, m_prefix);
    LevelFixture::SetUp();
}

void GeneratedLevelFixture::TearDown()
{
    LevelFixture::TearDown();
    m_folder.leave();
}

void GeneratedLevelFixture::loadResources()
{
    loadGeneratedResources();
}

} // namespace testsupport
