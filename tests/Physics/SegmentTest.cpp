/*
 * Pins down how a Segment measures distance, takes over other shapes and passes through its text
 * form. The geometry tests build small segments, then compare squared distances and containment
 * with values worked out by hand, in float and in int. Corners and centre come back from the
 * shapetest helpers as plain pairs and tuples, so they compare with ==. The reader tests hand a
 * string stream to read(), then check the points, the centre and, in some, the logged messages or
 * what is left in the stream.
 */
#include "Physics/Segment.h"
#include "Physics/Circle.h"
#include "Physics/Rectangle.h"
#include "support/ScriptTestSupport.h"
#include "support/ShapeTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace
{

using kinra::Point;
using kinra::Segment;
using kinra::Vector2;
using shapetest::centerOf;
using shapetest::corners;
using shapetest::tabs;

using Corners = std::vector<std::pair<float, float>>;

struct BandCase
{
    Vector2<float> point;
    float squaredDistance;
    bool inside;
};

TEST(SegmentShape, PointTestIsABandAroundTheWholeLine)
{
    const Segment<float> segment(Point<float>(0, 0), Point<float>(10, 0));
    // Containment turns over between distance 3 (squared 9, inside) and 3.2 (squared 10.24,
    // outside). (50, 0) and (-20, 3) lie beyond the end points and still count as inside, because
    // the distance is taken to the endless line.
    const std::vector<BandCase> cases{
        {{5, 3}, 9, true},   {{50, 0}, 0, true},         {{5, 4}, 16, false}, {{5, -3}, 9, true},
        {{-20, 3}, 9, true}, {{5, 3.2f}, 10.24f, false}, {{0, 0}, 0, true},
    };
    for (const BandCase& c : cases)
    {
        EXPECT_NEAR(segment.squaredDistanceToLine(c.point), c.squaredDistance, 1e-4f) << c.point.x << "," << c.point.y;
        EXPECT_EQ(segment.contains(c.point), c.inside) << c.point.x << "," << c.point.y;
    }
    EXPECT_FLOAT_EQ(segment.distanceToLine(Vector2<float>(5, 4)), 4);
    EXPECT_TRUE(segment.contains(Point<float>(5, 3)));
}

TEST(SegmentShape, LineStandsAroundTheCenter)
{
    Segment<float> slanted(Point<float>(0, 0), Point<float>(3, 4));
    slanted.translate(Vector2<float>(0, 10));
    // (4, 7) lies 5 away from the line through (0, 10) and (3, 14).
    EXPECT_NEAR(slanted.distanceToLine(Vector2<float>(4, 7)), 5, 1e-5f);
    // Seen from (0, 10) this point is (6, 8), twice the direction (3, 4), so it is on the line
    // although past the end point (3, 14).
    EXPECT_NEAR(slanted.distanceToLine(Vector2<float>(6, 18)), 0, 1e-3f);
}

TEST(SegmentShape, CoincidentEndPointsMeasureToThePoint)
{
    const Segment<float> dot(Point<float>(2, 2), Point<float>(2, 2));
    // The offset (3, 4) gives 9 + 16 = 25. Equal end points span no direction, and normalising a
    // zero vector would divide zero by zero, hence the check for NaN.
    const float squared = dot.squaredDistanceToLine(Vector2<float>(5, 6));
    EXPECT_FALSE(std::isnan(squared));
    EXPECT_EQ(squared, 25);
    EXPECT_TRUE(dot.contains(Vector2<float>(3, 3)));
    EXPECT_FALSE(dot.contains(Vector2<float>(6, 2)));

    const Segment<int> intDot(Point<int>(2, 2), Point<int>(2, 2));
    EXPECT_EQ(intDot.squaredDistanceToLine(Vector2<int>(5, 6)), 25);
}

TEST(SegmentShape, WithoutBothEndPointsItContainsNothing)
{
    Segment<float> empty;
    EXPECT_FALSE(empty.contains(Vector2<float>(0, 0)));
    EXPECT_TRUE(std::isinf(empty.squaredDistanceToLine(Vector2<float>(0, 0))));
    // A single point is still no line, so containment must stay false.
    empty.getPoints().emplace_back(0, 0);
    EXPECT_FALSE(empty.contains(Vector2<float>(0, 0)));
}

TEST(SegmentShape, KindsAndConstruction)
{
    const Segment<float> segment(Point<float>(1, 2), Point<float>(3, 4));
    EXPECT_EQ(corners(segment), (Corners{{1, 2}, {3, 4}}));
    // The centre starts at the origin with pound 1; it is not the midpoint (2, 3) of the end
    // points.
    EXPECT_EQ(centerOf(segment), std::make_tuple(0.f, 0.f, 1.f));
    EXPECT_TRUE(segment.isSegment());
    EXPECT_TRUE(segment.isConvex());
    EXPECT_FALSE(segment.isRectangle());
    EXPECT_FALSE(segment.isTriangle());
    EXPECT_FALSE(segment.isCircle());
    EXPECT_EQ(segment.getPointCount(), 2u);
    EXPECT_TRUE(Segment<float>().isSegment());
}

TEST(SegmentShape, CopyFromTakesPolygonPointsAndAnyCenter)
{
    Segment<float> segment(Point<float>(1, 2), Point<float>(3, 4));
    // Copying does not hold a Segment to two points: the rectangle brings four corners, and the
    // circle empties the list while its centre is still taken. Code that reads the points must not
    // count on two.
    segment.copyFrom(kinra::Rectangle<float>(4, 2));
    EXPECT_EQ(segment.getPointCount(), 4u);
    EXPECT_EQ(centerOf(segment), std::make_tuple(0.f, 0.f, 4.f));

    segment.copyFrom(kinra::Circle<float>(Point<float>(7, 8), 1));
    EXPECT_EQ(segment.getPointCount(), 0u);
    EXPECT_EQ(centerOf(segment), std::make_tuple(7.f, 8.f, 1.f));
}

TEST(SegmentShape, IntDirectionIsNormalisedInWholeNumbers)
{
    const Segment<int> level(Point<int>(0, 0), Point<int>(10, 0));
    EXPECT_EQ(level.squaredDistanceToLine(Vector2<int>(5, 3)), 9);
    EXPECT_TRUE(level.contains(Vector2<int>(5, 3)));
    EXPECT_FALSE(level.contains(Vector2<int>(5, 4)));

    // (7, 1) normalises to (1, 0), so the line counts as level.
    const Segment<int> slanted(Point<int>(0, 0), Point<int>(7, 1));
    EXPECT_EQ(slanted.squaredDistanceToLine(Vector2<int>(0, 3)), 9);
    // In float the direction keeps its tilt: (7 * 3 - 1 * 0) / sqrt(50) is about 2.97, and its
    // square is 441 / 50 = 8.82 instead of 9.
    const Segment<float> slantedFloat(Point<float>(0, 0), Point<float>(7, 1));
    EXPECT_NEAR(slantedFloat.squaredDistanceToLine(Vector2<float>(0, 3)), 8.82f, 1e-3f);
}

// ---- text form ----

TEST(SegmentText, WriterLines)
{
    const Segment<float> segment(Point<float>(0, 0), Point<float>(10, 0));
    // Blanks count, including the one before the line break after each point. The list opens at
    // nine tabs but closes at eight, level with the centre.
    const std::string expected = tabs(8) + "SegmentFloat\n" + tabs(8) + "{\n" + tabs(9) + "pointList\n" + tabs(9) +
                                 "{\n" + tabs(9) + "poundedPoint  {  pound 1 x 0 y 0 } \n" + tabs(9) +
                                 "poundedPoint  {  pound 1 x 10 y 0 } \n" + tabs(8) + "}\n" + tabs(8) +
                                 "center  {  pound 1 x 0 y 0 } \n" + tabs(8) + "}\n";
    EXPECT_EQ(shapetest::printed(segment), expected);
    const std::string printedInt = shapetest::printed(Segment<int>());
    EXPECT_EQ(printedInt.substr(0, printedInt.find('\n')), tabs(8) + "SegmentInt");
}

class SegmentReader : public ::testing::Test, protected testsupport::ScriptFixture
{
};

TEST_F(SegmentReader, ReadsWordsUpToTheClosingBrace)
{
    // The text starts inside the block, without an opening brace. Reading must stop right after
    // the matching closing brace, so that "after" is left for whoever reads next. The unknown word
    // is passed over, and the bare point gets pound 1.
    std::istringstream text("pointList { poundedPoint { pound 2 x 1 y 2 } skipped point x 3 y 4 } "
                            "center { pound 3 x 7 y 8 } } after");
    Segment<float> segment;
    segment.read(text);
    EXPECT_EQ(shapetest::weightedCorners(segment),
              (std::vector<std::tuple<float, float, float>>{{1, 2, 2}, {3, 4, 1}}));
    EXPECT_EQ(centerOf(segment), std::make_tuple(7.f, 8.f, 3.f));
    std::string next;
    text >> next;
    EXPECT_EQ(next, "after");
}

TEST_F(SegmentReader, BraceMissingAfterPointListIsReportedAndReadingGoesOn)
{
    // The list is given up without its brace, so poundedPoint adds nothing, yet the centre and the
    // closing brace are still read. The message says Convex although a Segment is reading.
    std::istringstream text("pointList poundedPoint center { pound 2 x 4 y 5 } } after");
    Segment<float> segment;
    segment.read(text);
    EXPECT_EQ(messages(), "Error while loading Convex : invalid syntax near pointList, '{' missing\n");
    EXPECT_EQ(segment.getPointCount(), 0u);
    EXPECT_EQ(centerOf(segment), std::make_tuple(4.f, 5.f, 2.f));
    std::string next;
    text >> next;
    EXPECT_EQ(next, "after");
}

TEST_F(SegmentReader, CenterBeforeThePointListSkipsThePoints)
{
    // Order matters in the text: a pointList that follows the centre adds no points, and no
    // message tells of it.
    std::istringstream text("center { pound 1 x 5 y 5 } pointList { poundedPoint { x 1 y 1 } } }");
    Segment<float> segment;
    segment.read(text);
    EXPECT_EQ(segment.getPointCount(), 0u);
    EXPECT_EQ(centerOf(segment), std::make_tuple(5.f, 5.f, 1.f));
    EXPECT_EQ(messages(), "");
}

TEST_F(SegmentReader, TruncatedBlocksTerminate)
{
    // Each text breaks off or goes wrong at a different place. A reader that waits for a brace
    // without checking the stream would loop forever here; good() is false once the end was hit or
    // a read failed.
    const std::vector<std::string> texts{
        "",
        "pointList",
        "pointList {",
        "pointList { poundedPoint",
        "pointList { poundedPoint { pound 2 x",
        "pointList { poundedPoint { pound abc x 1 y 2 } } }",
        "pointList { point { x",
        "pointList { } center",
        "pointList { } center { x 1",
        "pointList { } somethingElse",
        "pointList oops",
        "{",
    };
    for (const std::string& content : texts)
    {
        std::istringstream text(content);
        Segment<float> segment;
        segment.read(text);
        EXPECT_FALSE(text.good()) << content;
    }
}

TEST_F(SegmentReader, IntWordsTruncate)
{
    // Fractions are cut toward zero, not rounded down: -2.7 becomes -2, and 6.5 becomes 6.
    std::istringstream text("pointList { poundedPoint { pound 2 x 1.9 y -2.7 } point x 3 y 4 } "
                            "center { pound 3 x 6.5 y 7 } }");
    Segment<int> segment;
    segment.read(text);
    EXPECT_EQ(shapetest::weightedCorners(segment), (std::vector<std::tuple<int, int, int>>{{1, -2, 2}, {3, 4, 1}}));
    EXPECT_EQ(centerOf(segment), std::make_tuple(6, 7, 3));
}

} // namespace
