/*
 * Tests the convex polygon in its float and int forms: point tests, construction, sizes, motion,
 * centre, bounds, and the text form it writes and reads. The polygon keeps its points as offsets
 * from a weighted centre, so moving the shape changes the centre and leaves the points alone,
 * while rotating, scaling or resizing changes the points. Most checks therefore compare the corner
 * list and the centre separately. The int tests pin down where results are truncated, and the
 * reader tests feed blocks that are complete, hold unknown keys or break off early.
 */
#include "Physics/Convex.h"
#include "Physics/Circle.h"
#include "Physics/GeometryPrototypes.h"
#include "Physics/Rectangle.h"
#include "support/ScriptTestSupport.h"
#include "support/ShapeTestSupport.h"
#include "utils/ScriptLoader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace
{

using kinra::Convex;
using kinra::Point;
using kinra::PoundedPoint;
using kinra::Vector2;
using shapetest::centerOf;
using shapetest::corners;
using shapetest::tabs;
using shapetest::worldExtent;

using Corners = std::vector<std::pair<float, float>>;

// Gives the points to the shape in the order listed, so the caller chooses the winding. The centre
// stays at the origin, which makes the offsets equal to world positions until the shape is moved.
Convex<float> polygon(const Corners& points)
{
    std::vector<Point<float>> list;
    for (const auto& [x, y] : points)
        list.emplace_back(x, y);
    return Convex<float>(list);
}

// ---- point test ----

struct ContainsCase
{
    // Also becomes the test's name through the generator at the end of the suite, so it must be
    // unique and made of letters and digits.
    const char* name;
    bool reversed;
    float angle;
    Vector2<float> point;
    bool expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failures
// instead of its raw bytes.
void PrintTo(const ContainsCase& c, std::ostream* out)
{
    *out << c.name;
}

class ConvexContains : public ::testing::TestWithParam<ContainsCase>
{
};

// The reversed list holds the same four corners as the built box in the opposite order, so both
// windings cover the same area and differ only in how the edge is treated.
TEST_P(ConvexContains, BoxOfFourByTwo)
{
    const ContainsCase& c = GetParam();
    Convex<float> box(4, 2);
    if (c.reversed)
        box = polygon({{-2, 1}, {2, 1}, {2, -1}, {-2, -1}});
    if (c.angle != 0)
        box.rotate(c.angle);
    EXPECT_EQ(box.contains(c.point), c.expected);
}

// A point on the edge, such as (2, 0), counts as inside for the box's own winding and as outside
// for the reversed one. A turn of 90 degrees makes the box 2 wide and 4 high, so (0, 1.5) moves
// inside and (1.5, 0) moves outside.
INSTANTIATE_TEST_SUITE_P(Windings, ConvexContains,
                         ::testing::Values(ContainsCase{"middle", false, 0, {0, 0}, true},
                                           ContainsCase{"outsideRight", false, 0, {3, 0}, false},
                                           ContainsCase{"nearCorner", false, 0, {1.9f, 0.9f}, true},
                                           ContainsCase{"onRightEdge", false, 0, {2, 0}, true},
                                           ContainsCase{"onTopEdge", false, 0, {0, -1}, true},
                                           ContainsCase{"reversedMiddle", true, 0, {0, 0}, true},
                                           ContainsCase{"reversedOutside", true, 0, {3, 0}, false},
                                           ContainsCase{"reversedOnEdge", true, 0, {2, 0}, false},
                                           ContainsCase{"turnedInside", false, 90, {0, 1.5f}, true},
                                           ContainsCase{"turnedOutside", false, 90, {1.5f, 0}, false},
                                           ContainsCase{"turnedFractionInside", false, 90.9f, {0.9f, -1.9f}, true},
                                           ContainsCase{"turnedFractionOutside", false, 90.9f, {1.5f, 0}, false},
                                           ContainsCase{"reversedTurnedInside", true, 90, {0, 1.5f}, true},
                                           ContainsCase{"reversedTurnedOutside", true, 90, {1.5f, 0}, false}),
                         [](const ::testing::TestParamInfo<ContainsCase>& info)
                         { return std::string(info.param.name); });

// The tested point is a world position. With the centre at (10, 10), the point (11, 10.5) lies at
// offset (1, 0.5), inside the half sizes 2 and 1, while the origin lies at (-10, -10).
TEST(ConvexContainsPlacement, PointsAreTestedAroundTheCenter)
{
    Convex<float> box(4, 2);
    box.translate(Vector2<float>(10, 10));
    EXPECT_TRUE(box.contains(Vector2<float>(11, 10.5f)));
    EXPECT_FALSE(box.contains(Vector2<float>(0, 0)));
    EXPECT_TRUE(box.contains(Point<float>(9, 9.5f)));
}

TEST(ConvexContainsPlacement, FewerThanTwoPointsContainNothingAndTwoPointsContainTheirLine)
{
    EXPECT_FALSE(Convex<float>().contains(Vector2<float>(0, 0)));
    EXPECT_FALSE(polygon({{0, 0}}).contains(Vector2<float>(0, 0)));

    // Two points stand for the endless line through them, not for the segment: x = 10 and x = -3
    // are accepted although the points span 0 to 4. A point off the line is refused on both sides.
    const Convex<float> line = polygon({{0, 0}, {4, 0}});
    EXPECT_TRUE(line.contains(Vector2<float>(10, 0)));
    EXPECT_TRUE(line.contains(Vector2<float>(-3, 0)));
    EXPECT_FALSE(line.contains(Vector2<float>(1, 1)));
    EXPECT_FALSE(line.contains(Vector2<float>(1, -1)));
}

TEST(ConvexContainsPlacement, RepeatedPointsLeaveTheTestIntactInBothWindings)
{
    // A closing point repeated, as outlines often carry, and a doubled corner.
    const Corners clockwise{{0, 0}, {4, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}};
    // The same outline read backwards, so the repeated points occur in both windings.
    Corners counter(clockwise.rbegin(), clockwise.rend());
    for (const Corners& points : {clockwise, counter})
    {
        const Convex<float> square = polygon(points);
        EXPECT_TRUE(square.contains(Vector2<float>(2, 2)));
        EXPECT_TRUE(square.contains(Vector2<float>(0.5f, 3.5f)));
        EXPECT_FALSE(square.contains(Vector2<float>(5, 2)));
        EXPECT_FALSE(square.contains(Vector2<float>(2, -1)));
    }
    // Every point in one place gives no edge at all.
    EXPECT_FALSE(polygon({{1, 1}, {1, 1}, {1, 1}}).contains(Vector2<float>(1, 1)));
}

// A doubled corner makes an edge of length zero, and dividing by that length would give NaN. One
// NaN would spread into later results, so the centroid, the size and the rotated corners are each
// checked.
TEST(ConvexContainsPlacement, RepeatedPointsGiveNoNotANumber)
{
    Convex<float> square = polygon({{0, 0}, {4, 0}, {4, 0}, {4, 4}, {0, 4}});
    const PoundedPoint<float> centroid = square.computeCenter();
    EXPECT_TRUE(std::isfinite(centroid.x) && std::isfinite(centroid.y));
    float width = 0;
    float height = 0;
    square.getSize(width, height);
    EXPECT_EQ(width, 4);
    EXPECT_EQ(height, 4);
    square.rotate(30);
    for (const auto& [x, y] : corners(square))
        EXPECT_TRUE(std::isfinite(x) && std::isfinite(y));
}

// ---- construction and kinds ----

TEST(ConvexShape, FromWidthAndHeight)
{
    // The first corner is (-2, -1) and the list goes on through (2, -1). Later tests rely on this
    // order.
    const Convex<float> box(4, 2);
    EXPECT_EQ(corners(box), (Corners{{-2, -1}, {2, -1}, {2, 1}, {-2, 1}}));
    // The tuple holds the centre's x, its y and its weight. The weight is the sum of the points'
    // weights, here four points of 1.
    EXPECT_EQ(centerOf(box), std::make_tuple(0.f, 0.f, 4.f));
    EXPECT_TRUE(box.isConvex());
    EXPECT_TRUE(box.isRectangle());
    EXPECT_FALSE(box.isCircle());
    EXPECT_FALSE(box.isTriangle());
    EXPECT_FALSE(box.isSegment());
    EXPECT_EQ(box.getPointCount(), 4u);
    EXPECT_EQ(box.getRadius(), 0);
}

// Despite the name, the centre's position is not derived from the points: their mean is (3, 2),
// yet the centre stays at (0, 0). Its weight alone follows them, 3 for three points and 2 for two.
TEST(ConvexShape, FromPointListsKeepsThemAbsoluteAndWeighsTheCenter)
{
    const Vector2<float> array[] = {{1, 2}, {3, 4}, {5, 0}};
    const Convex<float> fromArray(array, 3);
    EXPECT_EQ(corners(fromArray), (Corners{{1, 2}, {3, 4}, {5, 0}}));
    EXPECT_EQ(centerOf(fromArray), std::make_tuple(0.f, 0.f, 3.f));
    EXPECT_TRUE(fromArray.isTriangle());

    const Convex<float> fromPoints = polygon({{0, 0}, {4, 0}});
    EXPECT_EQ(centerOf(fromPoints), std::make_tuple(0.f, 0.f, 2.f));
    EXPECT_TRUE(fromPoints.isSegment());
}

// The shape needs four points and a right angle at the second one. In the first list the edges
// there are (-4, 0) and (1, 2), whose dot product is -4, so it fails. In the second they are (-4,
// 0) and (0, 2), product 0, so it passes even though the last corner is far off. The third has the
// right angle but just three points.
TEST(ConvexShape, RectangleTestLooksAtTheSecondCornerOnly)
{
    EXPECT_FALSE(polygon({{0, 0}, {4, 0}, {5, 2}, {1, 2}}).isRectangle());
    EXPECT_TRUE(polygon({{0, 0}, {4, 0}, {4, 2}, {9, 9}}).isRectangle());
    EXPECT_FALSE(polygon({{0, 0}, {4, 0}, {4, 2}}).isRectangle());
}

TEST(ConvexShape, CopiesAreIndependentAndKeepTheScriptableNames)
{
    Convex<float> original(4, 2);
    original.setAttribute("objectName", "crate");
    std::unique_ptr<Convex<float>> copy(original.clone());
    // Changing the original after the copy was made shows that the two do not share their point
    // list.
    original.movePoint(0, Vector2<float>(1, 1));
    EXPECT_EQ(corners(*copy), (Corners{{-2, -1}, {2, -1}, {2, 1}, {-2, 1}}));
    EXPECT_EQ(copy->getObjectName(), "crate");
    EXPECT_EQ(centerOf(*copy), std::make_tuple(0.f, 0.f, 4.f));
}

// ---- sizes ----

TEST(ConvexSize, RectanglesMeasureTheirDiagonalOtherPolygonsTheirLargestOffsets)
{
    float width = 0;
    float height = 0;
    Convex<float>(4, 2).getSize(width, height);
    EXPECT_EQ(std::make_pair(width, height), std::make_pair(4.f, 2.f));

    const Convex<float> triangle = polygon({{0, 0}, {4, 0}, {0, 4}});
    // Back to zero on purpose: for such polygons getSize raises the values passed in and does not
    // simply overwrite them.
    width = height = 0;
    triangle.getSize(width, height);
    EXPECT_EQ(std::make_pair(width, height), std::make_pair(4.f, 4.f));
    // Starting from 10, the triangle's 4 is smaller and both values stay at 10. A caller who wants
    // the shape's own size must start from zero, while one who wants the largest of several shapes
    // can pass the same variables on.
    width = height = 10;
    triangle.getSize(width, height);
    EXPECT_EQ(std::make_pair(width, height), std::make_pair(10.f, 10.f));
}

TEST(ConvexSize, OffsetsDoNotDependOnWhereTheShapeStands)
{
    Convex<float> triangle = polygon({{0, 0}, {4, 0}, {0, 4}});
    triangle.translate(Vector2<float>(100, 50));
    float width = 0;
    float height = 0;
    triangle.getSize(width, height);
    EXPECT_EQ(std::make_pair(width, height), std::make_pair(4.f, 4.f));

    // Takes the centre to (-200, -250), so the size is also checked where the world coordinates
    // are negative.
    triangle.translate(Vector2<float>(-300, -300));
    width = height = 0;
    triangle.getSize(width, height);
    EXPECT_EQ(std::make_pair(width, height), std::make_pair(4.f, 4.f));
}

// These measure from the smallest to the largest coordinate: x runs from -1 to 4, y from 0 to 7.
// An empty shape has nothing to compare and gives 0.
TEST(ConvexSize, WidthAndHeightSpanThePoints)
{
    const Convex<float> triangle = polygon({{-1, 2}, {4, 0}, {0, 7}});
    EXPECT_EQ(triangle.getWidth(), 5);
    EXPECT_EQ(triangle.getHeight(), 7);
    EXPECT_EQ(Convex<float>().getWidth(), 0);
    EXPECT_EQ(Convex<float>().getHeight(), 0);
}

// A corner's new offset is half the new size with the sign turned round: (-2, -1) becomes (3, 2)
// for a size of 6 by 4. The area is the expected one, but the list now starts at the opposite
// corner, which matters to code that uses corner indices.
TEST(ConvexSize, SetSizeSendsEachCornerAcrossTheCenter)
{
    Convex<float> box(4, 2);
    box.setSize(6, 4);
    EXPECT_EQ(corners(box), (Corners{{3, 2}, {-3, 2}, {-3, -2}, {3, -2}}));
    EXPECT_EQ(centerOf(box), std::make_tuple(0.f, 0.f, 4.f));

    Convex<float> moved(4, 2);
    moved.translate(Vector2<float>(50, -20));
    moved.setSize(6, 4);
    // The resize works on the offsets, so the shape at (50, -20) gets the same corners as the one
    // at the origin.
    EXPECT_EQ(corners(moved), corners(box));

    // Setting one dimension flips just that axis: x goes from -2 to 5 while y stays at -1.
    // Mirroring in a single axis reverses the winding, unlike setSize, which flips both axes and
    // keeps it.
    Convex<float> wide(4, 2);
    wide.setWidth(10);
    EXPECT_EQ(corners(wide), (Corners{{5, -1}, {-5, -1}, {-5, 1}, {5, 1}}));
    Convex<float> tall(4, 2);
    tall.setHeight(10);
    EXPECT_EQ(corners(tall), (Corners{{-2, 5}, {2, 5}, {2, -5}, {-2, -5}}));
}

// ---- motion ----

TEST(ConvexMotion, RotationTurnsThePointsByWholeDegrees)
{
    // Both angles must give the same corners because the fraction of a degree is dropped: 90.9
    // turns as 90. The corner (-2, -1) goes to (1, -2), and the centre at (7, 8) does not move.
    for (const float angle : {90.f, 90.9f})
    {
        Convex<float> box(4, 2);
        box.translate(Vector2<float>(7, 8));
        box.rotate(angle);
        EXPECT_EQ(corners(box), (Corners{{1, -2}, {1, 2}, {-1, 2}, {-1, -2}})) << angle;
        EXPECT_EQ(centerOf(box), std::make_tuple(7.f, 8.f, 4.f));
    }
}

// The pivot is subtracted, the rest turned and the pivot added again: (4, 0) about (2, 0) is
// offset (2, 0), which turns to (0, 2) and lands on (2, 2). The second turn starts from that
// result and goes the other way about the origin.
TEST(ConvexMotion, RotationAboutAPivot)
{
    Convex<float> line = polygon({{2, 0}, {4, 0}});
    line.rotateAround(90, Vector2<float>(2, 0));
    EXPECT_EQ(corners(line), (Corners{{2, 0}, {2, 2}}));
    line.rotateAround(-90, Vector2<float>(0, 0));
    EXPECT_EQ(corners(line), (Corners{{0, -2}, {2, -2}}));
}

TEST(ConvexMotion, TranslateMovesTheCenterOthersMoveThePoints)
{
    Convex<float> box(4, 2);
    box.translate(Point<float>(3, 4));
    EXPECT_EQ(centerOf(box), std::make_tuple(3.f, 4.f, 4.f));
    EXPECT_EQ(corners(box), (Corners{{-2, -1}, {2, -1}, {2, 1}, {-2, 1}}));

    // movePoint adds to the corner and returns the shape, so calls can be chained and run from
    // left to right: (2, 1) + (1, 1) = (3, 2), then scaled by (2, 3) to (6, 6). Scaling first
    // would give (5, 4).
    box.movePoint(2, Point<float>(1, 1)).scale(Vector2<float>(2, 3));
    EXPECT_EQ(corners(box), (Corners{{-4, -3}, {4, -3}, {6, 6}, {-4, 3}}));
    box.translatePoints(Vector2<float>(1, 0));
    EXPECT_EQ(corners(box), (Corners{{-3, -3}, {5, -3}, {7, 6}, {-3, 3}}));
    EXPECT_EQ(centerOf(box), std::make_tuple(3.f, 4.f, 4.f));
}

// ---- center, copies, bounds ----

TEST(ConvexCenter, WeightedCentroidIsReturnedAndOnlyTheWeightIsStored)
{
    Convex<float> shape;
    shape.translate(Vector2<float>(9, 9));
    // Assigning through getPoints replaces the list without touching the centre, so the stored
    // weight is out of date until computeCenter runs.
    shape.getPoints() = {PoundedPoint<float>(0, 0, 1), PoundedPoint<float>(4, 0, 3)};
    // The result is (0 × 1 + 4 × 3) / 4 = 3 with a weight of 1. The shape itself keeps its place
    // at (9, 9) and takes over just the sum of the weights, 1 + 3 = 4.
    const PoundedPoint<float> centroid = shape.computeCenter();
    EXPECT_EQ(std::make_tuple(centroid.x, centroid.y, centroid.pound), std::make_tuple(3.f, 0.f, 1.f));
    EXPECT_EQ(centerOf(shape), std::make_tuple(9.f, 9.f, 4.f));

    // With a single point there is nothing to average: the result is the origin with weight 1, and
    // the stored weight becomes 1 instead of the point's 7.
    Convex<float> single;
    single.translate(Vector2<float>(9, 9));
    single.getPoints() = {PoundedPoint<float>(5, 5, 7)};
    const PoundedPoint<float> none = single.computeCenter();
    EXPECT_EQ(std::make_tuple(none.x, none.y, none.pound), std::make_tuple(0.f, 0.f, 1.f));
    EXPECT_EQ(centerOf(single), std::make_tuple(9.f, 9.f, 1.f));
}

// Replacing the points also puts the centre back to the origin, so a shape that was moved has to
// be moved again. The weight is summed anew, 2 + 2 = 4 and then 3, and falls back to 1 once the
// list is empty.
TEST(ConvexCenter, SetPointsStartsOverAtTheOrigin)
{
    Convex<float> shape(4, 2);
    shape.translate(Vector2<float>(5, 5));
    shape.setPoundedPoints({PoundedPoint<float>(0, 0, 2), PoundedPoint<float>(1, 0, 2)});
    EXPECT_EQ(centerOf(shape), std::make_tuple(0.f, 0.f, 4.f));
    shape.setPoints({Point<float>(1, 1), Point<float>(2, 2), Point<float>(3, 1)});
    EXPECT_EQ(centerOf(shape), std::make_tuple(0.f, 0.f, 3.f));
    shape.clear();
    EXPECT_EQ(shape.getPointCount(), 0u);
    EXPECT_EQ(centerOf(shape), std::make_tuple(0.f, 0.f, 1.f));
}

// A circle has no corners to give, so the box loses its own four and takes just the centre. From a
// polygon, both copyFrom and copyPoints bring the centre along with the corners.
TEST(ConvexCopy, FromACircleKeepsOnlyItsCenterFromAPolygonEverything)
{
    Convex<float> box(4, 2);
    kinra::Circle<float> circle(Point<float>(5, 6), 2);
    box.copyFrom(circle);
    EXPECT_EQ(box.getPointCount(), 0u);
    EXPECT_EQ(centerOf(box), std::make_tuple(5.f, 6.f, 1.f));

    Convex<float> source = polygon({{1, 1}, {2, 2}, {3, 1}});
    source.translate(Vector2<float>(4, 4));
    box.copyFrom(source);
    EXPECT_EQ(corners(box), corners(source));
    EXPECT_EQ(centerOf(box), std::make_tuple(4.f, 4.f, 3.f));

    Convex<float> other;
    other.copyPoints(source);
    EXPECT_EQ(corners(other), corners(source));
    EXPECT_EQ(centerOf(other), centerOf(source));
}

// The extent lists the smallest x and y, then the largest x and y, in world coordinates. For the
// turned box at (10, 20) the half sizes 2 and 1 change places, which gives 9 to 11 and 18 to 22.
TEST(ConvexBounds, BoundingRectangleHoldsEveryPoint)
{
    struct Case
    {
        Convex<float> shape;
        Vector2<float> move;
        float angle;
        std::vector<float> extent;
    };
    const std::vector<Case> cases{
        {polygon({{0, 0}, {4, 0}, {0, 4}}), {0, 0}, 0, {0, 0, 4, 4}},
        {polygon({{0, 0}, {4, 0}, {0, 4}}), {100, 50}, 0, {100, 50, 104, 54}},
        {polygon({{-3, 1}, {5, -2}, {2, 6}}), {0, 0}, 0, {-3, -2, 5, 6}},
        {Convex<float>(4, 2), {10, 20}, 90, {9, 18, 11, 22}},
        {kinra::Rectangle<float>(10, 20, 30, 40), {0, 0}, 0, {10, 20, 40, 60}},
    };
    for (const Case& c : cases)
    {
        // The table is const, so the motion is applied to a copy.
        Convex<float> shape = c.shape;
        shape.translate(c.move);
        shape.rotate(c.angle);
        const kinra::Rectangle<float> box = shape.getBoundingRectangle();
        EXPECT_EQ(worldExtent(box), c.extent);
        // The rectangle takes over the shape's centre with its weight: for a triangle the weight
        // stays 3 although the rectangle has four points.
        EXPECT_EQ(centerOf(box), centerOf(shape));
        EXPECT_EQ(box.getPointCount(), 4u);
        float width = 0;
        float height = 0;
        box.getSize(width, height);
        EXPECT_EQ(width, c.extent[2] - c.extent[0]);
        EXPECT_EQ(height, c.extent[3] - c.extent[1]);
    }
}

// ---- int instance ----

TEST(ConvexInt, HalvesTruncateTowardZero)
{
    using IntCorners = std::vector<std::pair<int, int>>;
    // Integer halves drop the remainder, 5 / 2 = 2 and 3 / 2 = 1, so the box is really 4 by 2.
    // That is why x = 3 lies outside and x = 2 on the edge.
    Convex<int> box(5, 3);
    EXPECT_EQ(corners(box), (IntCorners{{-2, -1}, {2, -1}, {2, 1}, {-2, 1}}));
    EXPECT_EQ(centerOf(box), std::make_tuple(0, 0, 4));
    EXPECT_TRUE(box.contains(Vector2<int>(2, 0)));
    EXPECT_FALSE(box.contains(Vector2<int>(3, 0)));

    box.setSize(7, 5);
    EXPECT_EQ(corners(box), (IntCorners{{3, 2}, {-3, 2}, {-3, -2}, {3, -2}}));

    // The corners must come out exact: a sine or cosine slightly below 1 would make 2 into 1.99…,
    // which truncates to 1.
    Convex<int> turned(4, 2);
    turned.rotate(90);
    EXPECT_EQ(corners(turned), (IntCorners{{1, -2}, {1, 2}, {-1, 2}, {-1, -2}}));
}

// A point's share of the weight is divided in int before it is multiplied. Shares of 1/4 and 3/4
// both become 0, so the centroid is (0, 0) where float gives (3, 0). The sum of the weights is
// still stored as 4. In the second list the shares are 0/5 and 5/5, so the second point counts in
// full.
TEST(ConvexInt, CentroidRatiosTruncate)
{
    Convex<int> shape;
    shape.getPoints() = {PoundedPoint<int>(0, 0, 1), PoundedPoint<int>(4, 0, 3)};
    const PoundedPoint<int> centroid = shape.computeCenter();
    EXPECT_EQ(std::make_tuple(centroid.x, centroid.y), std::make_tuple(0, 0));
    EXPECT_EQ(shape.getCenter().pound, 4);

    shape.getPoints() = {PoundedPoint<int>(2, 2, 0), PoundedPoint<int>(6, 8, 5)};
    const PoundedPoint<int> all = shape.computeCenter();
    EXPECT_EQ(std::make_tuple(all.x, all.y), std::make_tuple(6, 8));
}

// These words follow "Convex" in the text form, as in ConvexFloat and ConvexInt, so changing one
// changes the written files. A type without a word of its own, such as char, gives "void".
TEST(ConvexInt, TypeWords)
{
    EXPECT_EQ(kinra::getTypeName<float>(), "Float");
    EXPECT_EQ(kinra::getTypeName<int>(), "Int");
    EXPECT_EQ(kinra::getTypeName<bool>(), "Bool");
    EXPECT_EQ(kinra::getTypeName<long>(), "Long");
    EXPECT_EQ(kinra::getTypeName<double>(), "Double");
    EXPECT_EQ(kinra::getTypeName<char>(), "void");
}

// ---- text form ----

TEST(ConvexText, WriterLines)
{
    // The comparison is exact, down to the double spaces and the blank before the line ends. The
    // points and the list's braces do not share one indent: the list opens at nine tabs and closes
    // at eight.
    const std::string expected =
        tabs(7) + "ConvexFloat\n" + tabs(7) + "{\n" + tabs(9) + "pointList\n" + tabs(9) + "{\n" + tabs(9) +
        "poundedPoint  {  pound 1 x -2 y -1 } \n" + tabs(9) + "poundedPoint  {  pound 1 x 2 y -1 } \n" + tabs(9) +
        "poundedPoint  {  pound 1 x 2 y 1 } \n" + tabs(9) + "poundedPoint  {  pound 1 x -2 y 1 } \n" + tabs(8) + "}\n" +
        tabs(8) + "center  {  pound 4 x 0 y 0 } \n" + tabs(7) + "}\n";
    EXPECT_EQ(shapetest::printed(Convex<float>(4, 2)), expected);

    // The point weighs 3 but the centre is written with weight 1, because filling the list through
    // getPoints does not recompute it.
    Convex<int> small;
    small.getPoints() = {PoundedPoint<int>(1, 2, 3)};
    const std::string expectedInt = tabs(7) + "ConvexInt\n" + tabs(7) + "{\n" + tabs(9) + "pointList\n" + tabs(9) +
                                    "{\n" + tabs(9) + "poundedPoint  {  pound 3 x 1 y 2 } \n" + tabs(8) + "}\n" +
                                    tabs(8) + "center  {  pound 1 x 0 y 0 } \n" + tabs(7) + "}\n";
    EXPECT_EQ(shapetest::printed(small), expectedInt);
}

class ConvexReader : public ::testing::Test, protected testsupport::ScriptFixture
{
};

TEST_F(ConvexReader, ReadsItsBlockAndStopsAfterTheClosingBrace)
{
    // The text starts after the opening brace, since read expects the type word and that brace to
    // have been consumed already. The plain point entry has no weight and gets 1. The centre's
    // weight is taken as written, 7, not summed from the points, which would give 4.
    std::istringstream text("\tpointList\n"
                            "\t{\n"
                            "\t\tpoundedPoint  {  pound 1 x 5 y 0 } \n"
                            "\t\tpoundedPoint  {  pound 2 x 0 y 5 } \n"
                            "\t\tpoint  { x -1 y -2 }\n"
                            "\t}\n"
                            "\tcenter  {  pound 7 x 10 y 20 } \n"
                            "}\n"
                            "after\n");
    Convex<float> shape;
    shape.read(text);
    EXPECT_EQ(shapetest::weightedCorners(shape),
              (std::vector<std::tuple<float, float, float>>{{5, 0, 1}, {0, 5, 2}, {-1, -2, 1}}));
    EXPECT_EQ(centerOf(shape), std::make_tuple(10.f, 20.f, 7.f));
    std::string next;
    // The rest of the brace's line must be consumed too, or this would return an empty string.
    // Blocks that follow one another in a file depend on it.
    std::getline(text, next);
    EXPECT_EQ(next, "after");
}

// A known key such as objectName sets its field, while an unknown one is kept as text, so the 3 is
// compared as a string.
TEST_F(ConvexReader, UnknownKeysAreKeptByTheScriptablePart)
{
    std::istringstream text("objectName crate\nfriction 3\n}\n");
    Convex<float> shape;
    shape.read(text);
    EXPECT_EQ(shape.getObjectName(), "crate");
    EXPECT_EQ(shape.getUnknownAttributes().at("friction"), "3");
}

// The texts break off after a point, inside a point, inside the centre, and after a weight that is
// not a number. The reader must come to an end in all of them and keep the first point, which was
// complete.
TEST_F(ConvexReader, TruncatedBlocksEndWithWhatWasRead)
{
    const std::vector<std::string> texts{
        "pointList\n{\npoundedPoint { pound 1 x 1 y 2 }\n",
        "pointList\n{\npoundedPoint { pound 1 x 1 y 2 }\npoundedPoint { pound",
        "pointList\n{\npoundedPoint { pound 1 x 1 y 2 }\n}\ncenter { x 3",
        "pointList\n{\npoundedPoint { pound 1 x 1 y 2 }\n}\ncenter { pound abc x 3 y 4 }",
    };
    for (const std::string& content : texts)
    {
        std::istringstream text(content);
        Convex<float> shape;
        shape.read(text);
        // Stops the test here if the list is empty, because front() on an empty vector is
        // undefined.
        ASSERT_GE(shape.getPointCount(), 1u) << content;
        EXPECT_EQ(corners(shape).front(), std::make_pair(1.f, 2.f)) << content;
    }

    // The loader creates objects from the type word in the file, so the prototypes have to be
    // registered before loading.
    kinra::registerGeometryPrototypes();
    const std::string path = write("cut.txt", "ConvexFloat\n{\npointList\n{\npoundedPoint { pound 1 x 1 y 2 }\n");
    std::unique_ptr<tools::Scriptable> loaded = tools::ScriptLoader::getInstance()->loadFile(path);
    // The pointer is just a typed view: loaded still owns the shape and must outlive it.
    auto* convex = dynamic_cast<Convex<float>*>(loaded.get());
    ASSERT_NE(convex, nullptr);
    EXPECT_EQ(corners(*convex), (Corners{{1, 2}}));
}

TEST_F(ConvexReader, IntReaderTruncatesCoordinates)
{
    std::istringstream text("pointList\n{\npoundedPoint { pound 2 x 1.9 y -2.7 }\npoint { x 4 y 5 }\n}\n"
                            "center { pound 3 x 6.5 y 7 }\n}\n");
    Convex<int> shape;
    shape.read(text);
    EXPECT_EQ(shapetest::weightedCorners(shape), (std::vector<std::tuple<int, int, int>>{{1, -2, 2}, {4, 5, 1}}));
    EXPECT_EQ(centerOf(shape), std::make_tuple(6, 7, 3));
}

} // namespace
