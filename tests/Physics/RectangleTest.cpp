/*
 * Checks how rectangles lay out their corners and centre, how they are measured and cloned, and
 * how they are printed. The size isn't stored but worked out from the corners, so turning the
 * shape or replacing its points changes the answer.
 */
#include "Physics/Rectangle.h"
#include "support/ShapeTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{

using kinra::PoundedPoint;
using kinra::Rectangle;
using kinra::Vector2;
using shapetest::centerOf;
using shapetest::corners;
using shapetest::tabs;

using Corners = std::vector<std::pair<float, float>>;

TEST(RectangleShape, Constructors)
{
    // Takes a first corner and a size, so the opposite corner is (10 + 30, 20 + 40). The centre
    // stays at (0, 0) and isn't moved to the middle of the corners.
    const Rectangle<float> absolute(10, 20, 30, 40);
    EXPECT_EQ(corners(absolute), (Corners{{10, 20}, {40, 20}, {40, 60}, {10, 60}}));
    EXPECT_EQ(centerOf(absolute), std::make_tuple(0.f, 0.f, 4.f));

    const Rectangle<float> sized(4, 2);
    EXPECT_EQ(corners(sized), (Corners{{-2, -1}, {2, -1}, {2, 1}, {-2, 1}}));
    EXPECT_EQ(centerOf(sized), std::make_tuple(0.f, 0.f, 4.f));

    // The first vector is the centre, the second the size. The corners remain relative to the
    // origin, and only the centre holds (5, 6).
    const Rectangle<float> placed(Vector2<float>(5, 6), Vector2<float>(3, 2));
    EXPECT_EQ(corners(placed), (Corners{{-1.5f, -1}, {1.5f, -1}, {1.5f, 1}, {-1.5f, 1}}));
    EXPECT_EQ(centerOf(placed), std::make_tuple(5.f, 6.f, 4.f));

    const Rectangle<float> empty;
    EXPECT_EQ(empty.getPointCount(), 0u);
    EXPECT_EQ(centerOf(empty), std::make_tuple(0.f, 0.f, 1.f));
}

TEST(RectangleShape, SizeIsTheDiagonalFromTheFirstToTheThirdCorner)
{
    float width = 0;
    float height = 0;
    Rectangle<float>(10, 20, 30, 40).getSize(width, height);
    EXPECT_EQ(std::make_pair(width, height), std::make_pair(30.f, 40.f));

    Rectangle<float> turned(4, 2);
    // The first and third corners move to (1, -2) and (-1, 2). Their differences are -2 and 4, so
    // the size needs absolute values.
    turned.rotate(90);
    turned.getSize(width, height);
    EXPECT_EQ(std::make_pair(width, height), std::make_pair(2.f, 4.f));

    // Always a rectangle, whatever its corners.
    Rectangle<float> skewed;
    // The size runs from (0, 0) to (5, 2), which gives a width of 5 although the first side is
    // only 4 long.
    skewed.getPoints() = {PoundedPoint<float>(0, 0), PoundedPoint<float>(4, 0), PoundedPoint<float>(5, 2),
                          PoundedPoint<float>(1, 2)};
    EXPECT_TRUE(skewed.isRectangle());
    skewed.getSize(width, height);
    EXPECT_EQ(std::make_pair(width, height), std::make_pair(5.f, 2.f));
}

TEST(RectangleShape, AnUnfilledRectangleIsMeasuredLikeAnyPolygon)
{
    float width = 0;
    float height = 0;
    Rectangle<float>().getSize(width, height);
    EXPECT_EQ(std::make_pair(width, height), std::make_pair(0.f, 0.f));

    Rectangle<float> two;
    // With too few corners for a diagonal, the answer is the largest x and the largest y, 2 and 3.
    // It isn't the distance between the points, which would be 3 and 7.
    two.getPoints() = {PoundedPoint<float>(-1, 3), PoundedPoint<float>(2, -4)};
    two.getSize(width, height);
    EXPECT_EQ(std::make_pair(width, height), std::make_pair(2.f, 3.f));
}

TEST(RectangleShape, CloneIsARectangle)
{
    const Rectangle<float> original(1, 2, 3, 4);
    // The clone arrives as a pointer to the base type and belongs to the caller. The cast shows
    // that the real type survived.
    std::unique_ptr<kinra::GeomShape<float>> copy(original.clone());
    auto* rectangle = dynamic_cast<Rectangle<float>*>(copy.get());
    ASSERT_NE(rectangle, nullptr);
    EXPECT_EQ(corners(*rectangle), corners(original));
}

TEST(RectangleShape, IntInstance)
{
    // Halves are whole-number divisions, 5 / 2 = 2 and 3 / 2 = 1, so these corners span 4 by 2.
    // The constructor with a corner and a size doesn't halve and keeps 5 by 7.
    const Rectangle<int> box(5, 3);
    EXPECT_EQ(corners(box), (std::vector<std::pair<int, int>>{{-2, -1}, {2, -1}, {2, 1}, {-2, 1}}));
    int width = 0;
    int height = 0;
    Rectangle<int>(1, 2, 5, 7).getSize(width, height);
    EXPECT_EQ(std::make_pair(width, height), std::make_pair(5, 7));
}

TEST(RectangleText, WriterLines)
{
    // The indentation is part of the format: the list opens with nine tabs, but its closing brace
    // has eight.
    const std::string list =
        tabs(9) + "pointList\n" + tabs(9) + "{\n" + tabs(9) + "poundedPoint  {  pound 1 x 0.5 y 1 } \n" + tabs(9) +
        "poundedPoint  {  pound 1 x 2 y 1 } \n" + tabs(9) + "poundedPoint  {  pound 1 x 2 y 3 } \n" + tabs(9) +
        "poundedPoint  {  pound 1 x 0.5 y 3 } \n" + tabs(8) + "}\n" + tabs(8) + "center  {  pound 4 x 0 y 0 } \n";
    EXPECT_EQ(shapetest::printed(Rectangle<float>(0.5f, 1, 1.5f, 2)),
              tabs(8) + "RectangleFloat\n" + tabs(8) + "{\n" + list + tabs(8) + "}\n");

    const std::string printedInt = shapetest::printed(Rectangle<int>(2, 2));
    // Only the first line is compared, since it carries the type name that sets the int version
    // apart.
    EXPECT_EQ(printedInt.substr(0, printedInt.find('\n')), tabs(8) + "RectangleInt");
}

} // namespace
