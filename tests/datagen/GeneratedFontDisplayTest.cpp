// Covers DataGenerator's game font against every text the game shows in it: the dialogue boxes, their text as the
// game lays it out, drawn with the generated font at the box's character size, keep each line inside the box's frame;
// every character of those texts and of the counters has a glyph of its own in the font, and one that SFML draws.
#include "datagen/AssetTable.h"
#include "support/FontCharacters.h"
#include "support/GeneratedTree.h"

#include "game/entities/Mine.h"
#include "game/levels/LevelTalks.h"
#include "graphics/Text.h"
#include "support/display/RequireDisplay.h"

#include <SFML/Graphics/Font.hpp>
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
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

TEST(GeneratedFont, DrawsEveryCharacterOfTheTextsItShows)
{
    KEOLI_REQUIRE_DISPLAY();
    ASSERT_FALSE(testsupport::generatedTree().empty()) << "generation failed";
    const std::string fontFile = testsupport::generatedTree() + FontFile;
    sf::Font font;
    ASSERT_TRUE(font.loadFromFile(fontFile));
    const testsupport::FontCharacters characters(fontFile);
    ASSERT_TRUE(characters.loaded());

    struct Shown
    {
        std::string what;
        std::string text;
        int characterSize;
    };
    std::vector<Shown> texts;
    for (const TalkBox& box : allTalkBoxes())
        texts.push_back({box.key, box.text, box.characterSize});
    ASSERT_FALSE(texts.empty());
    // The counters shown in the game font: the arrows left and the mine's countdown (any size shows the same
    // characters).
    std::string counters = Mine::countdownText(59990);
    for (int digit = 0; digit < 10; ++digit)
        counters += std::to_string(digit);
    texts.push_back({"counters", counters, texts.front().characterSize});

    // Each character that fails, with the first text showing it.
    std::map<sf::Uint32, std::string> unmapped;
    std::map<sf::Uint32, std::string> blank;
    for (const Shown& shown : texts)
    {
        // As the game hands the text to SFML.
        ombel::Text drawn;
        drawn.setFont(font);
        drawn.setCharacterSize(static_cast<unsigned int>(shown.characterSize));
        drawn.setString(shown.text);
        for (const sf::Uint32 character : drawn.getString())
        {
            // SFML lays out a line break and a tab (four spaces' advance) without a glyph, a space by its glyph's
            // advance, and every other character as its glyph's quad: an empty glyph shows as a mark.
            if (character == U'\n' || character == U'\t')
                continue;
            if (!characters.maps(character))
                unmapped.emplace(character, shown.what);
            const sf::FloatRect ink = font.getGlyph(character, drawn.getCharacterSize(), false).bounds;
            if (character != U' ' && (ink.width <= 0.f || ink.height <= 0.f))
                blank.emplace(character, shown.what);
        }
    }
    const auto named = [](sf::Uint32 character)
    {
        char name[16];
        std::snprintf(name, sizeof(name), "U+%04X", static_cast<unsigned int>(character));
        return std::string(name);
    };
    for (const auto& entry : unmapped)
        ADD_FAILURE() << named(entry.first) << " (first in " << entry.second << ") is not in the font";
    for (const auto& entry : blank)
        ADD_FAILURE() << named(entry.first) << " (first in " << entry.second << ") is drawn as an empty glyph";
}
