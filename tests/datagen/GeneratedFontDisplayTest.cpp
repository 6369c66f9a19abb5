// Covers DataGenerator's game font: every dialogue box of the game, its text as the game lays it out, drawn with the
// generated font at the box's character size, keeps each line inside the box's frame.
#include "datagen/AssetTable.h"
#include "support/GeneratedTree.h"

#include "game/levels/LevelTalks.h"
#include "graphics/Text.h"
#include "support/display/RequireDisplay.h"

#include <SFML/Graphics/Font.hpp>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace
{

/// The dialogue box picture, stretched over the box: its rim and corner studs take this many of its pixels on each
/// side.
constexpr float BoxFramePixels = 14.f;
const char* const BoxPicture = "../../../Data/Asset/Interface/Dialbox/dial_pnj1.png";
const char* const FontFile = "/Data/Asset/Interface/viking.ttf";

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

} // namespace

TEST(GeneratedFont, EveryDialogueLineFitsInsideItsBox)
{
    KEOLI_REQUIRE_DISPLAY();
    ASSERT_FALSE(testsupport::generatedTree().empty()) << "generation failed";
    sf::Font font;
    ASSERT_TRUE(font.loadFromFile(testsupport::generatedTree() + FontFile));
    const datagen::AssetRow* picture = datagen::AssetTable::standard().find(BoxPicture);
    ASSERT_NE(picture, nullptr);
    ASSERT_GT(picture->width, 0);

    const std::vector<TalkBox> boxes = allTalkBoxes();
    ASSERT_FALSE(boxes.empty());
    for (const TalkBox& box : boxes)
    {
        const float inner = box.size.x * (1.f - 2.f * BoxFramePixels / static_cast<float>(picture->width));
        for (const std::string& line : linesOf(box.text))
        {
            // As the box draws its page: the engine's text in the game font, measured by its bounds.
            ombel::Text drawn;
            drawn.setFont(font);
            drawn.setCharacterSize(static_cast<unsigned int>(box.characterSize));
            drawn.setString(line);
            EXPECT_LE(drawn.getLocalBounds().width, inner)
                << box.key << " (" << box.size.x << " wide, size " << box.characterSize << "): \"" << line << "\"";
        }
    }
}
