#ifndef TESTS_GAME_GENERATEDSIZESFIXTURE_H
#define TESTS_GAME_GENERATEDSIZESFIXTURE_H

#include "datagen/levels/LevelLayout.h"
#include "support/GeneratedPictures.h"
#include "support/LevelFixture.h"

#include <string>

namespace testsupport
{

/// Builds levels as the game does over the generated pictures' sizes (no texture).
class GeneratedSizesFixture : public LevelFixture
{
public:
    /// Registers every generated picture under its names with its size, then builds Level over the screens of its
    /// section's designed world. Owned by the state manager, as LevelFixture::build.
    template <typename Level>
    Level* buildLevel(const std::string& section, int flag)
    {
        registerEveryGenerated();
        const datagen::LevelLayout layout = datagen::LevelLayout::of(section);
        useSectionText(screensSection(section, layout.worldWidth() / 1280, layout.worldHeight() / 720));
        return build<Level>(flag);
    }
};

} // namespace testsupport

#endif
