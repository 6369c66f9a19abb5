/*
 * Checks the text and the SVG that SectionWriter produces by comparing them with literal strings.
 * The first two tests queue entries with add and only then ask text() for the result, so a bad
 * entry shows up as a false return there. The last test calls the static helpers, which need no
 * writer.
 */
#include "datagen/levels/SectionWriter.h"

#include <gtest/gtest.h>

namespace
{

using datagen::CutPiece;
using datagen::SectionWriter;

TEST(SectionWriterTest, WritesNameFirstAndOneKeyALineWithoutBlanks)
{
    SectionWriter writer("level2-1");
    writer.add("physic_group_id", 3);
    writer.add("svg_0_file", "../../../Data/Level/Sections/level2-1/screen0.svg");
    std::string text;
    ASSERT_TRUE(writer.text(text));
    EXPECT_EQ(text,
              "name=level2-1;\nphysic_group_id=3;\nsvg_0_file=../../../Data/Level/Sections/level2-1/screen0.svg;\n");
}

TEST(SectionWriterTest, RefusesWhatTheGameWouldMisread)
{
    struct Case
    {
        const char* what;
        std::string key;
        std::string value;
    };
    // Each row is tried after physic_group_id=3 has been added, which is what makes some rows bad:
    // "group_id" is part of that key, and "physic_group_id.png" carries the whole key inside a
    // value.
    const Case cases[] = {
        {"an equals sign in a value", "element_0_file", "a=b.png"},
        {"a semicolon in a value", "element_0_file", "a;b.png"},
        {"a key of the file in a value", "element_0_file", "physic_group_id.png"},
        {"a repeated key", "physic_group_id", "4"},
        {"a key found inside an earlier key", "group_id", "4"},
        {"a blank in a key", "svg count", "1"},
        {"an empty key", "", "1"},
    };
    for (const Case& item : cases)
    {
        SectionWriter writer("forest");
        writer.add("physic_group_id", 3);
        writer.add(item.key, item.value);
        // The filler proves that a refused call leaves the caller's string alone, not emptied or
        // half written.
        std::string text = "untouched";
        EXPECT_FALSE(writer.text(text)) << item.what;
        EXPECT_EQ(text, "untouched") << item.what;
    }
}

TEST(SectionWriterTest, SvgHoldsRectanglesAndPolygonsWithTheirIdsAndPointsAsPairs)
{
    // The floor spans the full page: 600.5 + 119.5 = 720, the height expected in the svg tag.
    CutPiece floor;
    floor.id = "floor";
    floor.isRect = true;
    floor.x = 0;
    floor.y = 600.5f;
    floor.width = 1280;
    floor.height = 119.5f;
    CutPiece rock;
    rock.id = "rock";
    rock.points = {{10, 20}, {30.25f, 20}, {30.25f, 40.1f}};
    const std::string svg = SectionWriter::svgText({floor, rock});
    EXPECT_NE(svg.find("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1280px\" height=\"720px\">"),
              std::string::npos);
    EXPECT_NE(svg.find("<rect x=\"0\" y=\"600.5\" width=\"1280\" height=\"119.5\" id=\"floor\" />"), std::string::npos);
    EXPECT_NE(svg.find("<polygon points=\"10,20 30.25,20 30.25,40.1\" id=\"rock\" />"), std::string::npos);
    // A tiny negative must round to plain "0", without a minus sign, and a whole number must lose
    // its decimals.
    EXPECT_EQ(SectionWriter::number(-0.001f), "0");
    EXPECT_EQ(SectionWriter::number(12.0f), "12");
}

} // namespace
