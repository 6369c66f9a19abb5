/*
 * Checks the two text forms of a colour: the inline form in braces, and a block with a header and
 * footer read through the script loader. Reading is lenient about what stands between the braces
 * but strict about where it stops, so most tests also look at the text that follows. The loader
 * can build a colour only after the class is registered with its factory, which the block fixture
 * does before each test.
 */
#include "graphics/Color.h"

#include "utils/ScriptLoader.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

namespace
{

using ombel::Color;

// The channels are 8-bit character types, so without int() the stream would write them as
// characters.
std::string channels(const sf::Color& c)
{
    std::ostringstream text;
    text << int(c.r) << ' ' << int(c.g) << ' ' << int(c.b) << ' ' << int(c.a);
    return text.str();
}

TEST(ColorTest, InlineFormIsWrittenOnOneLine)
{
    const struct
    {
        Color color;
        const char* text;
    } cases[] = {
        {Color(255, 255, 255, 255), "{ r 255 g 255 b 255 a 255 }"},
        {Color(), "{ r 0 g 0 b 0 a 255 }"},
        {Color(1, 20, 130, 7), "{ r 1 g 20 b 130 a 7 }"},
    };
    for (const auto& c : cases)
    {
        std::ostringstream viaOperator, viaPrint;
        viaOperator << c.color;
        c.color.print(viaPrint);
        EXPECT_EQ(viaOperator.str(), c.text);
        EXPECT_EQ(viaPrint.str(), c.text);
    }
}

// Read into opaque black: channels in any order, missing ones kept, values cut to their low 8 bits.
TEST(ColorTest, InlineReaderTakesTheChannelsItFindsUpToTheClosingBrace)
{
    // Low 8 bits: 300 gives 300 - 256 = 44, -1 gives 255 and 256 gives 0. The number too long for
    // any integer ends as 255. Unknown keys are passed over, and a missing brace ends the reading
    // at the end of the text.
    const struct
    {
        const char* text;
        const char* expected;
        const char* rest;
    } cases[] = {
        {"{ a 128 r 10 } next", "10 0 0 128", "next"},
        {"{ r 300 g -1 b x } next", "44 255 0 255", "next"},
        {"{ r +7 g 12abc b   9 }", "7 12 9 255", ""},
        {"{ r 256 g 999999999999999999999 }", "0 255 0 255", ""},
        {"{ q 5 size 3 r 1 }", "1 0 0 255", ""},
        {"{ r 10 g 20", "10 20 0 255", ""},
        {"{ r 10 g", "10 0 0 255", ""},
    };
    for (const auto& c : cases)
    {
        std::istringstream in(c.text);
        Color color;
        in >> color;
        EXPECT_EQ(channels(color), c.expected) << c.text;
        std::string rest;
        // A stream left in a failed state would read nothing and make rest look empty, hiding text
        // that was not consumed.
        in.clear();
        in >> rest;
        EXPECT_EQ(rest, c.rest) << c.text;
    }
}

class ColorBlockTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        tools::ScriptLoader::getInstance()->getClassFactory().add("Color", std::make_unique<Color>(), true);
    }
    void TearDown() override { tools::ScriptLoader::destroyInstance(); }

    /// Reads the block at the start of text through the loader; rest receives the next line.
    static std::unique_ptr<tools::Scriptable> readBlock(const std::string& text, std::string& rest)
    {
        std::istringstream in(text);
        tools::ScriptLoader& loader = *tools::ScriptLoader::getInstance();
        std::unique_ptr<tools::Scriptable> object;
        // The first call returns the header line, the second uses it to build the object, and the
        // third shows where the block ended.
        const std::string header = loader.readObject(in, object, std::string());
        loader.readObject(in, object, header);
        std::unique_ptr<tools::Scriptable> none;
        rest = loader.readObject(in, none, std::string());
        return object;
    }
};

// Written as a block of its own, the footer's brace is not glued to the inline form, so the block reads back and
// ends where it should.
TEST_F(ColorBlockTest, BlockOfItsOwnReadsBack)
{
    const Color original(12, 34, 56, 78);
    std::ostringstream out;
    original.printHeader(out);
    original.print(out);
    original.printFooter(out);
    EXPECT_EQ(out.str(), "Color\n{\n{ r 12 g 34 b 56 a 78 }\n}\n");

    std::string rest;
    const auto object = readBlock(out.str() + "after\n", rest);
    const auto* color = dynamic_cast<const Color*>(object.get());
    ASSERT_NE(color, nullptr);
    EXPECT_EQ(channels(*color), "12 34 56 78");
    EXPECT_EQ(color->getClassName(), "Color");
    EXPECT_EQ(rest, "after");
}

// In "}}" the first brace closes the inline form and the second the block. Taking both for one
// would make the loader run on into "after".
TEST_F(ColorBlockTest, BlockWithTheClosingBraceGluedToTheInlineFormStillEndsThere)
{
    std::string rest;
    const auto object = readBlock("Color\n{\n{ r 1 g 2 b 3 a 4 }}\nafter\n", rest);
    const auto* color = dynamic_cast<const Color*>(object.get());
    ASSERT_NE(color, nullptr);
    EXPECT_EQ(channels(*color), "1 2 3 4");
    EXPECT_EQ(rest, "after");
}

TEST(ColorTest, CopyAndCloneKeepChannels)
{
    const Color original(9, 8, 7, 6);
    const Color copy(original);
    const std::unique_ptr<Color> clone(original.clone());
    EXPECT_EQ(channels(copy), "9 8 7 6");
    EXPECT_EQ(channels(*clone), "9 8 7 6");
}

} // namespace
