/*
 * Checks how a BoundingConvex turns its points into world space, which separating axes it offers,
 * and what happens when its shape is replaced. Expected points and axes are written out by hand
 * and compared in order, so a change in vertex or edge order fails here even if the geometry is
 * the same. The output vectors belong to the caller and gather results across calls, which several
 * tests depend on. The replacement tests also read the script messages, since a shape of the wrong
 * family is reported there.
 */
#include "Physics/BoundingConvex.h"
#include "Physics/Circle.h"
#include "Physics/Convex.h"
#include "Physics/TrigTable.h"
#include "support/ScriptTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{

using kinra::BoundingConvex;
using kinra::Vector2;

// The corners lie around the center in the order (-3, -4), (3, -4), (3, 4), (-3, 4); the expected
// lists below follow that order.
BoundingConvex boxAt(float x, float y, float angle)
{
    BoundingConvex box(6, 8);
    box.getShape()->getCenter() = kinra::PoundedPoint<float>(x, y);
    box.setAngle(angle);
    return box;
}

std::unique_ptr<BoundingConvex> polygon(const std::vector<Vector2<float>>& points)
{
    return std::make_unique<BoundingConvex>(points.data(), static_cast<unsigned>(points.size()));
}

// The size assertion leaves only this helper, which is enough to keep the loop from reading past
// the shorter vector; the calling test goes on.
void expectPoints(const std::vector<Vector2<float>>& expected, const std::vector<Vector2<float>>& actual)
{
    ASSERT_EQ(expected.size(), actual.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_NEAR(expected[i].x, actual[i].x, 1e-4f);
        EXPECT_NEAR(expected[i].y, actual[i].y, 1e-4f);
    }
}

// ---- world points ----

TEST(BoundingConvexWorldPoints, TurnsByWholeDegreesAndMovesToTheCenter)
{
    std::vector<Vector2<float>> points;
    boxAt(100, 50, 90).getWorldPoints(points);
    // The corner (-3, -4) turned by 90 degrees is (4, -3), and adding the center gives (104, 47).
    expectPoints({{104, 47}, {104, 53}, {96, 53}, {96, 47}}, points);

    // The angle is truncated to a whole degree; the vector is appended to, not cleared.
    std::vector<Vector2<float>> appended{{1, 2}};
    boxAt(100, 50, 90.9f).getWorldPoints(appended);
    expectPoints({{1, 2}, {104, 47}, {104, 53}, {96, 53}, {96, 47}}, appended);

    std::vector<Vector2<float>> reversed;
    boxAt(0, 0, -180).getWorldPoints(reversed);
    expectPoints({{3, 4}, {-3, 4}, {-3, -4}, {3, -4}}, reversed);
}

TEST(BoundingConvexWorldPoints, TakesSineAndCosineFromTheTable)
{
    // With y at 0, the turned point is just 10 times the cosine and 10 times the sine.
    auto shape = polygon({{10, 0}});
    shape->setAngle(45);
    std::vector<Vector2<float>> points;
    shape->getWorldPoints(points);
    ASSERT_EQ(1u, points.size());
    // The table's cosine of 45 degrees is computed with pi taken as 3.14159, slightly above the true one.
    EXPECT_EQ(10 * kinra::TrigTable::cos(45), points[0].x);
    // The comparisons are exact on purpose: a tolerance would hide whether the table or the
    // standard library supplied the values.
    EXPECT_EQ(10 * kinra::TrigTable::sin(45), points[0].y);
    EXPECT_NE(10 * static_cast<float>(std::cos(M_PI / 4)), points[0].x);
}

TEST(BoundingConvexWorldPoints, NothingForAShapeThatIsNotAPolygon)
{
    BoundingConvex convex;
    convex.setShape(new kinra::Circle<float>(kinra::Point<float>(5, 5), 2));
    std::vector<Vector2<float>> points;
    convex.getWorldPoints(points);
    EXPECT_TRUE(points.empty());
}

// ---- separating axes ----

TEST(BoundingConvexAxes, OneAxisPerDirectionAcrossCalls)
{
    std::vector<Vector2<float>> axes;
    std::vector<Vector2<float>> work;
    boxAt(100, 50, 0).collectAxes(axes, work);
    // The edge (6, 0) gives the normal (0, -1) and the edge (0, 8) gives (1, 0). The two remaining
    // edges only give the opposite directions, which count as already present.
    expectPoints({{0, -1}, {1, 0}}, axes);
    EXPECT_EQ(4u, work.size());

    std::vector<Vector2<float>> otherWork;
    // This box has other sides but the same directions, so the two axes from the first call must
    // remain the only ones.
    BoundingConvex(2, 10).collectAxes(axes, otherWork);
    EXPECT_EQ(2u, axes.size());

    // A turned box brings its own two directions.
    std::vector<Vector2<float>> turnedWork;
    boxAt(0, 0, 30).collectAxes(axes, turnedWork);
    EXPECT_EQ(4u, axes.size());
}

// The normal alone cannot separate two segments on the same line, because both project to one
// point on it; that takes the direction as well.
TEST(BoundingConvexAxes, SegmentOffersItsNormalAndItsDirection)
{
    std::vector<Vector2<float>> axes;
    std::vector<Vector2<float>> work;
    polygon({{0, 0}, {10, 0}})->collectAxes(axes, work);
    expectPoints({{0, -1}, {-1, 0}}, axes);
}

TEST(BoundingConvexAxes, DuplicatePointsOfferNoAxis)
{
    struct Case
    {
        const char* name;
        std::vector<Vector2<float>> points;
        std::vector<Vector2<float>> axes;
    };
    // A repeated point makes an edge of length 0, and normalising it would divide 0 by 0. The edge
    // from (4, 0) to (0, 3) is (-4, 3), whose normal is (3, 4) / 5 = (0.6, 0.8).
    const std::vector<Case> cases = {
        {"duplicate first point", {{0, 0}, {0, 0}, {4, 0}, {0, 3}}, {{0, -1}, {0.6f, 0.8f}, {-1, 0}}},
        {"duplicate middle point", {{0, 0}, {4, 0}, {4, 0}, {0, 3}}, {{0, -1}, {0.6f, 0.8f}, {-1, 0}}},
        {"segment of coincident ends", {{2, 2}, {2, 2}}, {}},
        {"single point", {{2, 2}}, {}},
    };
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.name);
        std::vector<Vector2<float>> axes;
        std::vector<Vector2<float>> work;
        polygon(row.points)->collectAxes(axes, work);
        expectPoints(row.axes, axes);
        for (const Vector2<float>& axis : axes)
        {
            EXPECT_TRUE(std::isfinite(axis.x) && std::isfinite(axis.y));
            EXPECT_NEAR(1, std::sqrt(axis.x * axis.x + axis.y * axis.y), 1e-5f);
        }
    }
}

// ---- replacing the shape ----

class BoundingConvexShape : public ::testing::Test, protected testsupport::ScriptFixture
{
};

TEST_F(BoundingConvexShape, ACircleIsKeptWithAWarningAndNoRadius)
{
    BoundingConvex convex(6, 8);
    convex.setShape(new kinra::Circle<float>(kinra::Point<float>(0, 0), 7));
    EXPECT_EQ("Warning : the geometric shape isn't convex!", messages());
    // Neither the circle's 7 nor the radius of the former box may remain.
    EXPECT_EQ(0, convex.getRadius());
    EXPECT_EQ(2, convex.getKind());
    ASSERT_NE(nullptr, convex.getShape());
    EXPECT_TRUE(convex.getShape()->isCircle());
}

TEST_F(BoundingConvexShape, APolygonReplacesTheOldOneQuietlyAndSetsTheRadius)
{
    BoundingConvex convex(6, 8);
    const Vector2<float> points[] = {{0, 0}, {12, 0}, {0, 5}};
    convex.setShape(new kinra::Convex<float>(points, 3));
    EXPECT_EQ("", messages());
    // The farthest point from the center at the origin is (12, 0).
    EXPECT_EQ(12, convex.getRadius());
    EXPECT_EQ(1, convex.getKind());
    EXPECT_EQ(3u, convex.getShape()->getPointCount());
}

} // namespace
