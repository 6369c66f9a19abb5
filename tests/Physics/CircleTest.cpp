/*
 * Checks the circle shape for float and int coordinates: containment, measures, resizing, motion,
 * and the text it writes and reads. A circle has a center and a radius but no points, so the calls
 * it shares with polygon shapes get special answers, which the tests pin down. The reader tests
 * feed a stream that starts inside the block, after the opening brace, and look at what the circle
 * holds afterwards.
 */
#include "Physics/Circle.h"
#include "Physics/Convex.h"
#include "Physics/Rectangle.h"
#include "support/ScriptTestSupport.h"
#include "support/ShapeTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace
{

using kinra::Circle;
using kinra::Point;
using kinra::Vector2;
using shapetest::centerOf;
using shapetest::tabs;
using shapetest::worldExtent;

// A point at exactly the radius is outside. With center (1, 1) and radius 2, the point (3, 1) is 2
// away and fails, while (-0.9, 1) is 1.9 away and passes.
TEST(CircleShape, ContainsStrictlyInside)
{
    const Circle<float> circle(Point<float>(1, 1), 2);
    const std::vector<std::pair<Vector2<float>, bool>> cases{{{2, 2}, true},     {{3, 1}, false},  {{1, 1}, true},
                                                             {{-0.9f, 1}, true}, {{1, -1}, false}, {{3, 3}, false}};
    for (const auto& [point, inside] : cases)
        EXPECT_EQ(circle.contains(point), inside) << point.x << "," << point.y;
    EXPECT_TRUE(circle.contains(Point<float>(2, 2)));

    const Circle<int> intCircle(Point<int>(0, 0), 2);
    EXPECT_TRUE(intCircle.contains(Vector2<int>(1, 1)));
    EXPECT_FALSE(intCircle.contains(Vector2<int>(2, 0)));
}

TEST(CircleShape, KindsAndMeasures)
{
    Circle<float> circle(Point<float>(1, 1), 2);
    EXPECT_TRUE(circle.isCircle());
    EXPECT_FALSE(circle.isConvex());
    EXPECT_FALSE(circle.isRectangle());
    EXPECT_FALSE(circle.isTriangle());
    EXPECT_FALSE(circle.isSegment());
    EXPECT_EQ(circle.getPointCount(), 0u);
    // There are no points, so an index yields the center itself. Comparing addresses shows that it
    // is the same object and not a copy.
    EXPECT_EQ(&circle.getPoint(3), &circle.getCenter());
    EXPECT_EQ(circle.getRadius(), 2);
    // Width and height are the radius, not the diameter.
    EXPECT_EQ(circle.getWidth(), 2);
    EXPECT_EQ(circle.getHeight(), 2);
    float width = 0;
    float height = 0;
    circle.getSize(width, height);
    EXPECT_EQ(std::make_pair(width, height), std::make_pair(2.f, 2.f));
    EXPECT_EQ(centerOf(circle), std::make_tuple(1.f, 1.f, 1.f));
    EXPECT_EQ(centerOf(Circle<float>()), std::make_tuple(0.f, 0.f, 1.f));
    EXPECT_EQ(Circle<float>().getRadius(), 0);
}

TEST(CircleShape, BoundingRectangleIsTheSquareAroundTheCircle)
{
    Circle<float> circle(Point<float>(1, 1), 2);
    // The weight is changed from its default of 1 to show that the rectangle takes over the
    // center's weight as well as its position.
    circle.getCenter().pound = 5;
    const kinra::Rectangle<float> box = circle.getBoundingRectangle();
    EXPECT_EQ(worldExtent(box), (std::vector<float>{-1, -1, 3, 3}));
    EXPECT_EQ(centerOf(box), std::make_tuple(1.f, 1.f, 5.f));
    // This corner point is about 2.7 from the center, outside the circle but inside the square.
    EXPECT_TRUE(box.contains(Vector2<float>(2.9f, -0.9f)));

    const kinra::Rectangle<int> intBox = Circle<int>(Point<int>(0, 0), 3).getBoundingRectangle();
    EXPECT_EQ(worldExtent(intBox), (std::vector<int>{-3, -3, 3, 3}));
}

TEST(CircleShape, SizesSetTheRadius)
{
    Circle<float> circle(Point<float>(0, 0), 1);
    // The larger of the two sizes becomes the radius.
    circle.setSize(3, 5);
    EXPECT_EQ(circle.getRadius(), 5);
    // The larger factor counts as well: 5 times 2 is 10, and below 10 times 0.5 is 5.
    circle.scale(Vector2<float>(2, 0.5f));
    EXPECT_EQ(circle.getRadius(), 10);
    circle.scale(Point<float>(0.5f, 0.1f));
    EXPECT_EQ(circle.getRadius(), 5);
    // Setting one side replaces the radius even when that makes it smaller, here from 5 to 4.
    circle.setWidth(4);
    EXPECT_EQ(circle.getRadius(), 4);
    circle.setHeight(6);
    EXPECT_EQ(circle.getRadius(), 6);
    circle.setRadius(1.5f);
    EXPECT_EQ(circle.getRadius(), 1.5f);
}

TEST(CircleShape, MotionMovesTheCenter)
{
    Circle<float> circle(Point<float>(1, 0), 2);
    // The turn is about the world origin, so the center itself moves from (1, 0) to (0, 1). The
    // comparison is exact, so a quarter turn may leave no rounding error.
    circle.rotate(90);
    EXPECT_EQ(centerOf(circle), std::make_tuple(0.f, 1.f, 1.f));
    // Relative to (1, 1) the center is at (-1, 0), which turns to (0, -1) and ends at (1, 0).
    circle.rotateAround(90, Vector2<float>(1, 1));
    EXPECT_EQ(centerOf(circle), std::make_tuple(1.f, 0.f, 1.f));
    // movePoint has no point to move, so only the translation by (2, 3) shows.
    circle.translate(Vector2<float>(2, 3)).movePoint(0, Vector2<float>(10, 10));
    EXPECT_EQ(centerOf(circle), std::make_tuple(3.f, 3.f, 1.f));
    EXPECT_EQ(circle.getRadius(), 2);

    kinra::Convex<float> box(4, 2);
    box.translate(Vector2<float>(7, 8));
    // Position and weight come from the box, whose center weighs 4, but the radius is kept.
    circle.copyFrom(box);
    EXPECT_EQ(centerOf(circle), std::make_tuple(7.f, 8.f, 4.f));
    EXPECT_EQ(circle.getRadius(), 2);
}

TEST(CircleText, WriterLines)
{
    Circle<float> circle(Point<float>(1, 1.5f), 2.5f);
    // The center line ends with a space after its brace, and the comparison covers it.
    EXPECT_EQ(shapetest::printed(circle), tabs(7) + "CircleFloat\n" + tabs(7) + "{\n" + tabs(8) + "radius 2.5\n" +
                                              tabs(8) + "center  {  pound 1 x 1 y 1.5 } \n" + tabs(7) + "}\n");
    Circle<int> intCircle(Point<int>(-1, 2), 3);
    EXPECT_EQ(shapetest::printed(intCircle), tabs(7) + "CircleInt\n" + tabs(7) + "{\n" + tabs(8) + "radius 3\n" +
                                                 tabs(8) + "center  {  pound 1 x -1 y 2 } \n" + tabs(7) + "}\n");
}

class CircleReader : public ::testing::Test, protected testsupport::ScriptFixture
{
};

TEST_F(CircleReader, ReadsRadiusAndCenter)
{
    std::istringstream in("radius 2.5\ncenter { pound 3 x 4 y 5 }\n}\nafter\n");
    Circle<float> circle;
    circle.read(in);
    EXPECT_EQ(circle.getRadius(), 2.5f);
    EXPECT_EQ(centerOf(circle), std::make_tuple(4.f, 5.f, 3.f));
    // The read must consume the closing brace with its line end and nothing beyond, or the next
    // line would not be "after".
    std::string next;
    std::getline(in, next);
    EXPECT_EQ(next, "after");
}

TEST_F(CircleReader, MissingOrUnreadableRadiusKeepsTheOldOne)
{
    Circle<float> circle(Point<float>(0, 0), 7);
    std::istringstream withoutRadius("center { x 1 y 1 }\n}\n");
    circle.read(withoutRadius);
    EXPECT_EQ(circle.getRadius(), 7);
    // A word in place of the number must not turn the radius into 0.
    std::istringstream badRadius("radius wide\n}\n");
    circle.read(badRadius);
    EXPECT_EQ(circle.getRadius(), 7);

    Circle<int> intCircle;
    std::istringstream intText("radius 9\n}\n");
    intCircle.read(intText);
    EXPECT_EQ(intCircle.getRadius(), 9);
}

TEST_F(CircleReader, TruncatedBlockEndsWithWhatWasRead)
{
    std::istringstream in("radius 3\ncenter { pound 2 x 1");
    Circle<float> circle;
    circle.read(in);
    EXPECT_EQ(circle.getRadius(), 3);
    // The text ends before y, which keeps its 0, while pound and x have already been taken over.
    EXPECT_EQ(centerOf(circle), std::make_tuple(1.f, 0.f, 2.f));
}

} // namespace
