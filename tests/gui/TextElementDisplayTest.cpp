// Covers TextElement and TextOption: splitting, sizing and wrapping with the default font (glyphs need OpenGL).
#include "gui/TextElement.h"

#include "graphics/Text.h"
#include "gui/GUISheet.h"
#include "support/WidgetTestSupport.h"
#include "support/display/RequireDisplay.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

using kinra::Vector2;
using ombel::TextElement;

// Copies the laid-out lines into plain strings, so that a whole layout can be compared with a
// single expected vector.
std::vector<std::string> linesOf(const TextElement& element)
{
    std::vector<std::string> lines;
    for (const auto& line : element.getLines())
        lines.push_back(line.second->getStdString());
    return lines;
}

/// A sheet at scale 1 whose screen size each case chooses, holding one text element filling it.
class TextElementDisplayTest : public testsupport::SheetFixture
{
protected:
    // The base fixture makes no sheet by itself, so makeSheet comes first. The zero definition
    // leaves out the letterbox, which keeps one unit equal to one pixel.
    void SetUp() override
    {
        KEOLI_REQUIRE_DISPLAY();
        makeSheet(sf::Vector2u(1280, 720), sf::Vector2u(), Vector2<int>(400, 200));
        element =
            new TextElement("text", 0, Vector2<float>(1.f, 1.f), Vector2<float>(), Vector2<float>(), Vector2<float>());
        ASSERT_TRUE(sheet->addChild(element));
    }

    TextElement* element = nullptr;
};

TEST_F(TextElementDisplayTest, TextIsSplitSizedAndWrappedToTheElement)
{
    struct Case
    {
        const char* name;
        std::string text;
        float width, height;
        unsigned lineCount;
        std::vector<std::string> lines;
        unsigned characterSize;
    };
    // The character size is 0.16 of the element's height, cut to a whole number and then lowered
    // to an even one: 200 gives 32, and 210 gives 33.6, then 33, then 32. The allowed number of
    // lines does not change it. When a line wraps, the remainder carries a trailing space, hence
    // "bbbb ".
    const Case cases[] = {
        {"more segments than lines", "a\nb\nc", 400, 200, 2, {"a", "b"}, 32},
        {"a trailing break adds no line", "a\n", 400, 200, 5, {"a"}, 32},
        {"a leading break gives an empty line", "\nb", 400, 200, 5, {"", "b"}, 32},
        {"205 pixels: 32.8 becomes 32", "a", 400, 205, 5, {"a"}, 32},
        {"210 pixels: 33.6 becomes 33, then even", "a", 400, 210, 5, {"a"}, 32},
        {"a wide line wraps at its last space", "aaaa bbbb", 120, 200, 5, {"aaaa", "bbbb "}, 32},
        {"one line allowed: no wrap", "aaaa bbbb", 120, 200, 1, {"aaaa bbbb"}, 32},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Both limits are set before the text, because setText lays the lines out at once and uses
        // them.
        element->setLineCount(c.lineCount);
        sheet->setScreenSize(c.width, c.height);
        EXPECT_TRUE(element->setText(c.text));
        EXPECT_EQ(linesOf(*element), c.lines);
        EXPECT_EQ(element->getLaidOutCharacterSize(), c.characterSize);
        for (const auto& line : element->getLines())
            EXPECT_EQ(line.second->getCharacterSize(), c.characterSize);
        // A resize lays the same text out again.
        sheet->refresh();
        EXPECT_EQ(linesOf(*element), c.lines) << "after a refresh";
    }
}

TEST_F(TextElementDisplayTest, WithoutAParentNoTextIsKept)
{
    TextElement lone("lone", 0, Vector2<float>(1.f, 1.f), Vector2<float>(), Vector2<float>(), Vector2<float>());
    // Without a parent there is no pixel size to lay out in, so setText returns false and drops
    // the text instead of keeping it for later.
    EXPECT_FALSE(lone.setText("hello"));
    EXPECT_EQ(lone.getText(), "");
    EXPECT_TRUE(lone.getLines().empty());

    // The text given at construction stays and is laid out once the element has a parent.
    auto* later = new TextElement("later text", "later", 0, Vector2<float>(1.f, 1.f), Vector2<float>(),
                                  Vector2<float>(), Vector2<float>());
    EXPECT_EQ(later->getText(), "later text");
    EXPECT_FLOAT_EQ(later->getCharacterScale(), 0.5f);
    EXPECT_TRUE(later->getLines().empty());
    // Joining the sheet is enough to lay the text out; no further setText is needed.
    ASSERT_TRUE(sheet->addChild(later));
    EXPECT_EQ(linesOf(*later), std::vector<std::string>({"later text"}));
}

TEST_F(TextElementDisplayTest, AnEmptiedTextStaysEmptyAfterARefresh)
{
    ASSERT_TRUE(element->setText("hello"));
    // False does not mean the old text stays: an empty text also gives false, yet it clears the
    // lines.
    EXPECT_FALSE(element->setText(""));
    EXPECT_TRUE(element->getLines().empty());
    // A refresh lays out the stored text again, so "hello" would come back if only the lines had
    // been cleared.
    sheet->refresh();
    EXPECT_EQ(element->getText(), "");
    EXPECT_TRUE(element->getLines().empty());
}

TEST_F(TextElementDisplayTest, AnUnknownFontKeepsTheDefaultFont)
{
    EXPECT_EQ(element->getFontName(), "Arial");
    ASSERT_TRUE(element->setText("x"));
    // Compares addresses: the line must use the shared default font itself, even though the
    // element still reports the font name it was given.
    EXPECT_EQ(element->getLines().at(0)->getFont(), &ombel::Text::getDefaultFont());
}

} // namespace
