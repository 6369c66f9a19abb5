#ifndef TESTS_GAME_DISPLAY_GENERATEDLEVELFIXTURE_H
#define TESTS_GAME_DISPLAY_GENERATEDLEVELFIXTURE_H

#include "support/LevelFixture.h"
#include "support/display/ScratchDataFolder.h"

#include <string>

namespace sf
{
class Image;
}

namespace testsupport
{

/// LevelFixture on the generated data tree, drawn for real (an X server is needed; the test is skipped without
/// DISPLAY):
/// - the working directory is a ScratchDataFolder named after the prefix given, owned by the fixture: entered before
///   LevelFixture::SetUp, left after LevelFixture::TearDown;
/// - instead of the fakes, loadGeneratedResources: the 1280 x 720 window, the game's shared resources and the bonus
///   pictures from the generated files, owned by their managers.
/// A derived SetUp calling this one returns at once when it skipped or failed (IsSkipped, HasFatalFailure).
class GeneratedLevelFixture : public LevelFixture
{
public:
    /// The generated level list, from the scratch folder.
    static constexpr const char* LevelList = "../../../Data/Level/levels";

protected:
    /// folderPrefix starts the scratch folder's name ("keoli-chain-"...); a random number ends it.
    explicit GeneratedLevelFixture(std::string folderPrefix);

    void SetUp() override;
    void TearDown() override;
    /// The game's shared resources from the generated files instead of the fakes, with the window.
    void loadResources() override;
    /// Saves image as <build>/game-artifacts/<folder>/<name>.png, for a reader to look at; a failure fails the test.
    static void saveShot(const sf::Image& image, const std::string& folder, const std::string& name);

private:
    std::string m_prefix;
    ScratchDataFolder m_folder;
};

} // namespace testsupport

#endif
