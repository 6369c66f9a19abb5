/*
 * Checks how an atlas text file is taken apart line by line. One call fetches a line from a stream
 * and trims it, another names the key on it, and the value readers write into a variable handed in
 * by the caller. Pair and number readers leave that variable alone when they find no value, so the
 * tests seed it and carry it from call to call, which makes the order of calls matter. The last
 * test covers where a page image is looked for.
 */
#include "Core/AtlasReader.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace
{

using AtlasLine = ombel::AtlasReader;

TEST(AtlasLine, KindIsTheFirstKeyFoundInOrder)
{
    // The second line holds three keys, png, size and index, and png wins because it is looked for
    // first. A repeat line counts as a key in an animation atlas alone; elsewhere it falls through
    // to a region name, as blank text does.
    const struct
    {
        const char* line;
        bool animationAtlas;
        AtlasLine::Kind kind;
    } cases[] = {
        {"hero.png", false, AtlasLine::Page},
        {"size_png_index", false, AtlasLine::Page},
        {"  repeat: 2", true, AtlasLine::Repeat},
        {"  repeat: 2", false, AtlasLine::RegionName},
        {"  pause: 50 fixed", true, AtlasLine::Pause},
        {"format: RGBA8888", false, AtlasLine::Format},
        {"filter: Linear,Linear", true, AtlasLine::Filter},
        {"  rotate: false", false, AtlasLine::Rotate},
        {"  xy: 1, 2", false, AtlasLine::Position},
        {"  size: 1, 2", false, AtlasLine::Size},
        {"  orig: 1, 2", false, AtlasLine::OriginalSize},
        {"  offset: 1, 2", false, AtlasLine::Offset},
        {"  index: -1", false, AtlasLine::Index},
        {"", false, AtlasLine::RegionName},
        {" walk ", false, AtlasLine::RegionName},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AtlasLine::classify(c.line, c.animationAtlas), c.kind) << c.line;
}

TEST(AtlasLine, ValuesStartTwoCharactersAfterTheirSeparator)
{
    // The seeds 7 and 9 occur in no line below, so a value that was not written would show.
    kinra::Vector2<int> pair(7, 9);
    AtlasLine::readPair("  xy: 2, 4", pair);
    EXPECT_EQ(pair.x, 2);
    EXPECT_EQ(pair.y, 4);
    AtlasLine::readPair("  xy: 5,6", pair);
    EXPECT_EQ(pair.x, 5);
    EXPECT_EQ(pair.y, 4) << "nothing two characters after the comma";
    AtlasLine::readPair("  xy 8, 8", pair);
    AtlasLine::readPair("  xy: 8 8", pair);
    EXPECT_EQ(pair.x, 5) << "a line without its colon or comma changes nothing";

    int number = -1;
    AtlasLine::readInt("repeat: none", number);
    EXPECT_EQ(number, -1);
    // The value would start past the end of this text, so the earlier -1 has to survive.
    AtlasLine::readInt("index:", number);
    EXPECT_EQ(number, -1);
    AtlasLine::readInt("index: 12", number);
    EXPECT_EQ(number, 12);
    float pause = 33.f;
    AtlasLine::readFloat("pause: 12.5 fixed", pause);
    EXPECT_FLOAT_EQ(pause, 12.5f);

    float rotation = 5.f;
    AtlasLine::readRotation("rotate: true", rotation);
    EXPECT_FLOAT_EQ(rotation, -90.f);
    // The trailing space makes the value differ from true, and the result is then written as 0
    // instead of keeping the -90 from before.
    AtlasLine::readRotation("rotate: true ", rotation);
    EXPECT_FLOAT_EQ(rotation, 0.f) << "only exactly true turns";
}

TEST(AtlasLine, LinesLoseCommentsAndOneCarriageReturn)
{
    // The last line has no newline, yet it must still be returned before the next read reports the
    // end.
    std::istringstream text("walk\r\n  rotate: true\r\nrun // note\r\nlast");
    std::string line;
    ASSERT_TRUE(AtlasLine::read(text, line));
    EXPECT_EQ(line, "walk");
    ASSERT_TRUE(AtlasLine::read(text, line));
    float rotation = 0.f;
    AtlasLine::readRotation(line, rotation);
    EXPECT_FLOAT_EQ(rotation, -90.f) << "a Windows line reads as its Unix twin";
    ASSERT_TRUE(AtlasLine::read(text, line));
    // The cut starts at the slashes, so the space before them stays.
    EXPECT_EQ(line, "run ");
    ASSERT_TRUE(AtlasLine::read(text, line));
    EXPECT_EQ(line, "last");
    EXPECT_FALSE(AtlasLine::read(text, line));
}

TEST(AtlasLine, PageLiesBesideTheAtlasOrInTheWorkingDirectory)
{
    EXPECT_EQ(AtlasLine::pagePath("data/ui/sheet.txt", "sheet.png"), "data/ui/sheet.png");
    // A backslash also ends the folder part, and the joined path comes out with a forward slash.
    EXPECT_EQ(AtlasLine::pagePath("data\\sheet.anm", "p.png"), "data/p.png");
    EXPECT_EQ(AtlasLine::pagePath("sheet.txt", "sheet.png"), "sheet.png");
}

} // namespace
