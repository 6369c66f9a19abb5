/*
 * Pins down the text form of plain and weighted points, and the rotation of weighted ones. The
 * writers produce names and values inside braces, and two readers take them back by different
 * rules. The plain reader expects x before y and leaves the closing brace in the stream, while the
 * weighted one takes the coordinates in either order and consumes the brace. Whole-number points
 * add the rules for fractions and for values out of range.
 */
#include "Physics/Point.h"
#include "Physics/PoundedPoint.h"
#include "Physics/Vector2.h"

#include <gtest/gtest.h>

#include <climits>
#include <sstream>
#include <string>

namespace
{

using kinra::Point;
using kinra::PoundedPoint;

template <typename P>
std::string printed(const P& point)
{
    std::ostringstream out;
    point.print(out);
    return out.str();
}

std::string rest(std::istream& in)
{
    // A reader that hit the end of the text leaves the stream in a failed state, in which nothing
    // more can be read. Clearing it first makes the returned word show what is really left, or
    // nothing at the end.
    in.clear();
    std::string word;
    in >> word;
    return word;
}

// ---- writers ----

TEST(PointText, Writers)
{
    EXPECT_EQ(printed(Point<float>(1.5f, -2)), " { x 1.5 y -2 }");
    EXPECT_EQ(printed(Point<int>(3, -4)), " { x 3 y -4 }");
    // Two blanks between the brace and the word pound.
    EXPECT_EQ(printed(PoundedPoint<float>(3, 4)), " {  pound 1 x 3 y 4 } ");
    EXPECT_EQ(printed(PoundedPoint<float>(0.25f, -1, 2.5f)), " {  pound 2.5 x 0.25 y -1 } ");
    EXPECT_EQ(printed(PoundedPoint<int>(3, -4, 2)), " {  pound 2 x 3 y -4 } ");
}

TEST(PointText, PrintAndReadAreVirtual)
{
    PoundedPoint<float> pounded(1, 2, 3);
    // Writing and reading go through the base type, so the weight appears only if both calls reach
    // the weighted versions.
    Point<float>& base = pounded;
    std::ostringstream out;
    base.print(out);
    EXPECT_EQ(out.str(), " {  pound 3 x 1 y 2 } ");

    std::istringstream in("{ pound 5 x 6 y 7 }");
    base.read(in);
    EXPECT_EQ(pounded.pound, 5);
    EXPECT_EQ(pounded.x, 6);
    EXPECT_EQ(pounded.y, 7);
}

// ---- point reader ----

TEST(PointReader, Cases)
{
    struct Case
    {
        const char* text;
        // The point starts as (9, 9), so a 9 means that the reader left this coordinate alone.
        float x, y;
        const char* after; // next word left in the stream
    };
    // Trace of "{ x 1 z 2 }": the brace is skipped and x becomes 1. The word z isn't y, so y stays
    // 9 and the 2 is the next word left.
    const Case cases[] = {
        {"{ x 1 y 2 } next", 1, 2, "}"},
        {"x 1 y 2 next", 1, 2, "next"},
        {"y 2 x 1", 9, 9, "x"}, // the first word is not "x", the second not "y"
        {"{ x 1 z 2 }", 1, 9, "2"},
        {"{ x abc y 2 }", 9, 2, "}"},
        // Truncated input.
        {"", 9, 9, ""},
        {"{", 9, 9, ""},
        {"{ x", 9, 9, ""},
        {"{ x 1", 1, 9, ""},
        {"{ x 1 y", 1, 9, ""},
    };
    for (const Case& c : cases)
    {
        std::istringstream in(c.text);
        Point<float> p(9, 9);
        in >> p;
        EXPECT_EQ(p.x, c.x) << c.text;
        EXPECT_EQ(p.y, c.y) << c.text;
        EXPECT_EQ(rest(in), c.after) << c.text;
    }
}

TEST(PointReader, IntPointParsesWholeNumbers)
{
    // The fraction is cut off, so 2.9 gives 2 and not 3.
    std::istringstream in("{ x -7 y 2.9 }");
    Point<int> p;
    p.read(in);
    EXPECT_EQ(p.x, -7);
    EXPECT_EQ(p.y, 2);
}

TEST(PointReader, RoundTrip)
{
    // These values have short, exact forms in binary and decimal, so the text returns the same
    // floats and plain equality is enough.
    const Point<float> original(-3.5f, 0.125f);
    std::stringstream text;
    original.print(text);
    Point<float> read;
    read.read(text);
    EXPECT_EQ(read.x, original.x);
    EXPECT_EQ(read.y, original.y);

    std::stringstream intText;
    Point<int>(12, -34).print(intText);
    Point<int> intRead;
    intRead.read(intText);
    EXPECT_EQ(intRead.x, 12);
    EXPECT_EQ(intRead.y, -34);
}

// ---- pounded-point reader ----

TEST(PoundedPointReader, Cases)
{
    struct Case
    {
        const char* text;
        float pound, x, y;
    };
    // A weight of 1 is the default and a 9 marks a coordinate that wasn't read. Text that isn't a
    // number gives 0 here, while the plain reader keeps the old value.
    const Case cases[] = {
        {"{ pound 2 x 1 y 3 }", 2, 1, 3},
        {" {  pound 1 x 5 y 0 } ", 1, 5, 0},
        // The weight is read only when it comes first; a later "pound" is skipped with its value.
        {"{ x 1 pound 2 y 3 }", 1, 1, 3},
        {"{ y 3 x 1 }", 1, 1, 3},
        {"x 4 y 5 }", 1, 4, 5},
        {"{ x abc y 2 }", 1, 0, 2}, // atof gives 0
        {"{ x 1e3 y -2.5 }", 1, 1000, -2.5f},
        // Truncated input keeps what was read so far.
        {"", 1, 9, 9},
        {"{", 1, 9, 9},
        {"{ pound", 1, 9, 9},
        {"{ pound 2", 2, 9, 9},
        {"{ pound 2 x", 2, 9, 9},
        {"{ pound 2 x 1", 2, 1, 9},
        {"{ x 1 y", 1, 1, 9},
        {"{ x 1 y 2", 1, 1, 2},
    };
    for (const Case& c : cases)
    {
        std::istringstream in(c.text);
        PoundedPoint<float> p(9, 9);
        in >> p;
        EXPECT_EQ(p.pound, c.pound) << c.text;
        EXPECT_EQ(p.x, c.x) << c.text;
        EXPECT_EQ(p.y, c.y) << c.text;
    }
}

TEST(PoundedPointReader, StopsAfterTheClosingBrace)
{
    // The second point is read correctly only if the first read consumed its own closing brace. It
    // has no weight in the text and so keeps 1.
    std::istringstream in("{ pound 2 x 1 y 3 } { x 8 y 9 }");
    PoundedPoint<float> first;
    PoundedPoint<float> second;
    in >> first >> second;
    EXPECT_EQ(first.x, 1);
    EXPECT_EQ(second.x, 8);
    EXPECT_EQ(second.y, 9);
    EXPECT_EQ(second.pound, 1);
}

TEST(PoundedPointReader, IntTruncatesTowardZero)
{
    std::istringstream in("{ pound 3 x 2.9 y -2.9 }");
    PoundedPoint<int> p;
    in >> p;
    EXPECT_EQ(p.pound, 3);
    EXPECT_EQ(p.x, 2);
    EXPECT_EQ(p.y, -2);
}

TEST(PoundedPointReader, IntOutOfRangeSaturates)
{
    // Converting such a value directly to int is undefined in C++, so the reader has to limit it
    // to the range first.
    std::istringstream in("{ x 1e30 y -1e30 }");
    PoundedPoint<int> p;
    in >> p;
    EXPECT_EQ(p.x, INT_MAX);
    EXPECT_EQ(p.y, INT_MIN);

    std::istringstream notNumber("{ x nan y 4 }");
    notNumber >> p;
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 4);
}

TEST(PoundedPointReader, RoundTrip)
{
    const PoundedPoint<float> original(-3.5f, 0.125f, 4);
    std::stringstream text;
    original.print(text);
    PoundedPoint<float> read;
    read.read(text);
    EXPECT_EQ(read.pound, 4);
    EXPECT_EQ(read.x, -3.5f);
    EXPECT_EQ(read.y, 0.125f);

    std::stringstream intText;
    PoundedPoint<int>(12, -34, 2).print(intText);
    PoundedPoint<int> intRead;
    intRead.read(intText);
    EXPECT_EQ(intRead.pound, 2);
    EXPECT_EQ(intRead.x, 12);
    EXPECT_EQ(intRead.y, -34);
}

TEST(PoundedPointReader, ReadCoordinatesEndsOnTheClosingBrace)
{
    std::istringstream in("1 y 2 } after");
    // The caller has already read the first name and passes it in, so the stream starts with its
    // value. The same string returns the word on which the reading ended.
    std::string word = "x";
    PoundedPoint<float> p;
    kinra::readCoordinates(in, word, p);
    EXPECT_EQ(word, "}");
    EXPECT_EQ(p.x, 1);
    EXPECT_EQ(p.y, 2);
    EXPECT_EQ(rest(in), "after");
}

// ---- rotation ----

TEST(PoundedPointRotation, RotatesAboutThePivotAndKeepsTheWeight)
{
    struct Case
    {
        float angle;
        float x, y;
    };
    // (2, 1) about (1, 1).
    const Case cases[] = {
        {90, 1, 2}, {90.9f, 1, 2}, {-90, 1, 0}, {180, 0, 1}, {450, 1, 2}, {0.9f, 2, 1},
    };
    for (const Case& c : cases)
    {
        PoundedPoint<float> p(2, 1, 3);
        p.rotateAround(c.angle, kinra::Vector2<float>(1, 1));
        EXPECT_FLOAT_EQ(p.x, c.x) << c.angle;
        EXPECT_FLOAT_EQ(p.y, c.y) << c.angle;
        EXPECT_EQ(p.pound, 3) << c.angle;
    }
}

TEST(PoundedPointRotation, IntRotatesExactlyByRightAnglesOnly)
{
    // The offset (4, 1) turns into (-1, 4), and adding the pivot gives (0, 5).
    PoundedPoint<int> p(5, 2, 2);
    p.rotateAround(90, kinra::Vector2<int>(1, 1));
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 5);
    EXPECT_EQ(p.pound, 2);

    PoundedPoint<int> q(5, 2);
    q.rotateAround(45, kinra::Vector2<int>(1, 1)); // all-zero matrix: the point collapses onto the pivot
    EXPECT_EQ(q.x, 1);
    EXPECT_EQ(q.y, 1);
}

} // namespace
