/*
 * Checks how label text is fitted into a box, split over two lines and measured. The fitting test
 * draws onto a blank canvas and reads back the extent of the ink, while the others compare
 * returned lines, heights and widths without drawing.
 */
#include "datagen/Label.h"
#include "support/Ink.h"

#include <gtest/gtest.h>

namespace
{

using datagen::Canvas;
using datagen::Label;
using datagen::Rgba;
using testsupport::Ink;

const Rgba White{255, 255, 255, 255};

TEST(LabelTest, FittedTextStaysInsideItsBox)
{
    ASSERT_TRUE(Label::available());
    // The literal for "Français" is split because a hex escape would otherwise take the following
    // "a" as another digit. "W" allows type taller than its box, so there the box must set the
    // limit.
    const struct
    {
        const char* text;
        int width;
        int height;
        float maxHeight;
        bool drawn;
    } cases[] = {
        {"OPENING EN", 180, 74, 40.f, true},
        {"EndSoldierAttack", 100, 40, 28.f, true},
        {"tattoos_teleportation_bis", 100, 60, 28.f, true},
        {"Stalactite1", 45, 40, 28.f, true},
        {"Fran\xC3\xA7"
         "ais",
         292, 76, 46.f, true},
        {"Loading\xE2\x80\xA6", 800, 160, 110.f, true},
        {"W", 300, 300, 400.f, true},
        {"a label far too long for a box this small", 30, 10, 28.f, false},
    };
    for (const auto& c : cases)
    {
        // Leaves 50 spare pixels on every side, so text that overflows the box is still drawn and
        // measured.
        Canvas canvas(c.width + 100, c.height + 100);
        EXPECT_EQ(Label::drawFitted(canvas, c.text, 50, 50, c.width, c.height, White, c.maxHeight), c.drawn) << c.text;
        const Ink ink = Ink::of(canvas);
        if (!c.drawn)
        {
            EXPECT_EQ(ink.right, -1) << c.text << ": nothing is drawn";
            continue;
        }
        EXPECT_GE(ink.left, 50) << c.text;
        EXPECT_GE(ink.top, 50) << c.text;
        // The right edge is an inclusive pixel: a box 180 wide spans 50 to 229.
        EXPECT_LT(ink.right, 50 + c.width) << c.text;
        EXPECT_LT(ink.bottom, 50 + c.height) << c.text;
        // Centred: the margins left and right differ by a pixel or two.
        EXPECT_LE(std::abs((ink.left - 50) - (50 + c.width - 1 - ink.right)), 3) << c.text;
    }
}

TEST(LabelTest, TwoLinesWhenThatGivesLargerType)
{
    // A space or underscore at the break is dropped. Where several breaks are possible, the
    // expected one has the shortest longer line: EndSoldier/Attack peaks at 10 characters,
    // End/SoldierAttack at 13.
    const struct
    {
        const char* text;
        std::vector<std::string> lines;
    } cases[] = {
        {"OPENING EN", {"OPENING", "EN"}},
        {"EndSoldierAttack", {"EndSoldier", "Attack"}},
        {"tattoos_teleportation_bis", {"tattoos", "teleportation_bis"}},
        {"Stalactite1", {"Stalactite", "1"}},
        {"roche_mine10", {"roche", "mine10"}},
        {"Key", {"Key"}},
        {"lum", {"lum"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Label::twoLines(c.text), c.lines) << c.text;
    // A long name in a narrow, tall box is broken; a short one in a wide box is not.
    EXPECT_GT(Label::fittingHeight(Label::twoLines("EndSoldierAttack"), 100, 80, 40.f),
              Label::fittingHeight({"EndSoldierAttack"}, 100, 80, 40.f));
    // Height stops at the cap of 40, however much room remains.
    EXPECT_EQ(Label::fittingHeight({"Key"}, 200, 80, 40.f), 40.f);
}

TEST(LabelTest, Utf8SequencesAreOneGlyphEach)
{
    // "é" is two bytes and one glyph, as wide as "e"; a stray byte is its own glyph.
    EXPECT_NEAR(Label::measure("\xC3\xA9", 40.f), Label::measure("e", 40.f), 2);
    // Fails if the two bytes are measured as two glyphs.
    EXPECT_LT(Label::measure("\xC3\xA9", 40.f), Label::measure("ee", 40.f));
    EXPECT_GT(Label::measure("\xE2\x86\x90", 40.f), 0);
    EXPECT_GT(Label::measure("\xFF", 40.f), 0);
    EXPECT_EQ(Label::measure("", 40.f), 0);
}

} // namespace
