/*
 * Checks the three collision tests between convex polygons and circles, which answer whether two
 * moving shapes meet within a time step, when, where, and how to separate them if they already
 * overlap. Small descriptions are turned into shapes by make, run picks the class that fits the
 * pair and copies its answers into an Outcome, and the tests compare that with worked values or
 * with another run. Calls follow a fixed order: init with velocities, step and shapes, then test,
 * then the getters. The later tests vary winding, repeated points and unusable input.
 */
#include "Physics/BoundingCircle.h"
#include "Physics/BoundingConvex.h"
#include "Physics/detail/IntersectionCircleCircle.h"
#include "Physics/detail/IntersectionConvexCircle.h"
#include "Physics/detail/IntersectionConvexConvex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace
{

using kinra::BoundingCircle;
using kinra::BoundingConvex;
using kinra::BoundingShape;
using kinra::IntersectionCircleCircle;
using kinra::IntersectionConvexCircle;
using kinra::IntersectionConvexConvex;
using Vec = kinra::Vector2<float>;

constexpr float TOLERANCE = 1e-4f;

// A plain description rather than a real shape, so that table entries are easy to copy; make
// builds a new shape from it for each run.
struct Shape
{
    enum Kind
    {
        BOX,
        CIRCLE
    };
    Kind kind;
    float size; // side of a square box, radius of a circle
    Vec center;
};

Shape box(float side, float x, float y)
{
    return Shape{Shape::BOX, side, Vec(x, y)};
}

Shape circle(float radius, float x, float y)
{
    return Shape{Shape::CIRCLE, radius, Vec(x, y)};
}

// Writes the centre directly, which places the shape absolutely instead of shifting it from where
// it is.
void moveTo(BoundingShape& shape, const Vec& center)
{
    shape.getShape()->getCenter().x = center.x;
    shape.getShape()->getCenter().y = center.y;
}

std::unique_ptr<BoundingShape> make(const Shape& shape)
{
    std::unique_ptr<BoundingShape> made;
    if (shape.kind == Shape::BOX)
        made = std::make_unique<BoundingConvex>(shape.size, shape.size);
    else
        made = std::make_unique<BoundingCircle>(shape.size);
    moveTo(*made, shape.center);
    return made;
}

// The points are used as given and the shape is not moved afterwards, so they are already world
// coordinates.
std::unique_ptr<BoundingConvex> polygon(const std::vector<Vec>& points)
{
    return std::make_unique<BoundingConvex>(points.data(), static_cast<unsigned>(points.size()));
}

// What a test reports: for two polygons the normal is the first one (from the second shape towards the first);
// for a polygon and a circle it points from the polygon to the circle; for two circles from the first to the
// second.
struct Outcome
{
    bool hit = false;
    // Starts at -1, a value no real contact time can have.
    float time = -1;
    Vec normal;
    Vec correction;
    Vec contact;
};

// A polygon must be passed first when the kinds differ. The last branch takes whatever does not
// start with a polygon as two circles, so a circle followed by a polygon would reach the wrong
// test.
Outcome run(BoundingShape& first, const Vec& firstVelocity, BoundingShape& second, const Vec& secondVelocity, float dt)
{
    Outcome out;
    if (first.getKind() == BoundingShape::CONVEX && second.getKind() == BoundingShape::CONVEX)
    {
        IntersectionConvexConvex test;
        test.init(firstVelocity, secondVelocity, dt, &first, &second);
        out.hit = test.test();
        out.time = test.getTimeOfImpact();
        out.normal = test.getNormalFirst();
        out.correction = test.getCorrection();
        out.contact = test.getContactPoint();
        // The two normals of a polygon pair must be opposite. This is checked on a hit only,
        // because a miss has no meaningful normals.
        if (out.hit)
        {
            EXPECT_NEAR(test.getNormalSecond().x, -out.normal.x, TOLERANCE);
            EXPECT_NEAR(test.getNormalSecond().y, -out.normal.y, TOLERANCE);
        }
    }
    else if (first.getKind() == BoundingShape::CONVEX)
    {
        IntersectionConvexCircle test;
        test.init(firstVelocity, secondVelocity, dt, &first, &second);
        out.hit = test.test();
        out.time = test.getTimeOfImpact();
        out.normal = test.getNormal();
        out.correction = test.getCorrection();
        out.contact = test.getContactPoint();
    }
    else
    {
        IntersectionCircleCircle test;
        test.init(firstVelocity, secondVelocity, dt, &first, &second);
        out.hit = test.test();
        out.time = test.getTimeOfImpact();
        out.normal = test.getNormal();
        out.correction = test.getCorrection();
        out.contact = test.getContactPoint();
    }
    return out;
}

// Rejects both infinities and values that are not numbers, which a division by a zero length would
// produce.
bool finite(const Vec& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y);
}

void expectVec(const Vec& actual, const Vec& expected, const std::string& what)
{
    EXPECT_NEAR(actual.x, expected.x, TOLERANCE) << what << " x";
    EXPECT_NEAR(actual.y, expected.y, TOLERANCE) << what << " y";
}

void expectSame(const Outcome& actual, const Outcome& expected, const std::string& what)
{
    // A failure here leaves this helper only, so the caller goes on with its next case.
    ASSERT_EQ(actual.hit, expected.hit) << what;
    EXPECT_NEAR(actual.time, expected.time, 1e-6f) << what;
    expectVec(actual.normal, expected.normal, what + ": normal");
    expectVec(actual.correction, expected.correction, what + ": correction");
    expectVec(actual.contact, expected.contact, what + ": contact point");
}

// ---- golden cases ----

struct GoldenCase
{
    const char* name;
    Shape first;
    Vec firstVelocity;
    Shape second;
    Vec secondVelocity;
    float dt;
    bool hit;
    // This and the fields below are compared only if hit is true; in misses they are fillers.
    float time;
    Vec normal;
    // Which shape it moves depends on the pair. For two polygons or two circles it moves the first
    // shape: with squares at 0 and 8 it is (-2, 0). For a polygon and a circle it moves the circle
    // out. It is zero if the shapes just touch or meet later in the step.
    Vec correction;
    // Given in world coordinates at the moment of impact: a square edge at 5 moving at 100 for
    // 0.05 s touches at x = 10.
    Vec contact;
};

// Two names for the zero vector, one for velocities and one for expected results. Both must stay
// above goldenCases, which copies them while globals are initialised in the order of their
// definition.
const Vec still(0, 0);
const Vec none(0, 0);

const GoldenCase goldenCases[] = {
    // Two polygons.
    {"squares closing meet at the separating time", box(10, 0, 0), still, box(10, 15, 0), Vec(-100, 0), 0.1f, true,
     0.05f, Vec(-1, 0), none, Vec(5, 0)},
    {"squares closing: a time equal to dt is accepted", box(10, 0, 0), still, box(10, 15, 0), Vec(-100, 0), 0.05f, true,
     0.05f, Vec(-1, 0), none, Vec(5, 0)},
    {"first square moving: contact point at the time of impact", box(10, 0, 0), Vec(100, 0), box(10, 15, 0), still,
     0.1f, true, 0.05f, Vec(-1, 0), none, Vec(10, 0)},
    {"squares closing too slowly for the step", box(10, 0, 0), still, box(10, 15, 0), Vec(-100, 0), 0.04f, false, 0,
     none, none, none},
    {"squares moving apart", box(10, 0, 0), still, box(10, 15, 0), Vec(100, 0), 0.1f, false, 0, none, none, none},
    {"squares at rest and apart", box(10, 0, 0), still, box(10, 30, 0), still, 0, false, 0, none, none, none},
    {"squares sliding past each other", box(10, 0, 0), still, box(10, 15, 20), Vec(-300, 0), 0.1f, false, 0, none, none,
     none},
    {"overlapping squares", box(10, 0, 0), still, box(10, 8, 0), still, 0.1f, true, 0, Vec(-1, 0), Vec(-2, 0),
     Vec(5, 0)},
    {"overlapping squares in a static test", box(10, 0, 0), still, box(10, 0, -8), still, 0, true, 0, Vec(0, 1),
     Vec(0, 2), Vec(0, -3)},
    // A polygon and a circle.
    {"circle 3 outside a polygon edge", box(10, 0, 0), still, circle(5, 8, 0), still, 0.1f, true, 0, Vec(1, 0),
     Vec(2, 0), Vec(3, 0)},
    {"circle touching a polygon edge", box(10, 0, 0), still, circle(5, 10, 0), still, 0.1f, true, 0, Vec(1, 0), none,
     Vec(5, 0)},
    {"circle centre inside the polygon", box(10, 0, 0), still, circle(5, 4, 0), still, 0.1f, true, 0, Vec(1, 0),
     Vec(6, 0), Vec(-1, 0)},
    {"circle centre inside the polygon, deeper than the radius", box(10, 0, 0), still, circle(2, 1, 0), still, 0.1f,
     true, 0, Vec(1, 0), Vec(6, 0), Vec(-1, 0)},
    {"circle centre inside, near the top edge", box(10, 0, 0), still, circle(3, 1, -4), still, 0.1f, true, 0,
     Vec(0, -1), Vec(0, -4), Vec(1, -1)},
    {"moving polygon and moving circle: correction pushes the circle out", box(10, 0, 0), Vec(50, 0), circle(5, 4, 0),
     Vec(-30, 20), 0.1f, true, 0, Vec(1, 0), Vec(6, 0), Vec(-1, 0)},
    {"moving polygon and moving circle overlapping from outside", box(10, 0, 0), Vec(-40, 10), circle(5, 0, 8),
     Vec(25, -60), 0.1f, true, 0, Vec(0, 1), Vec(0, 2), Vec(0, 3)},
    {"circle swept onto an edge at exactly dt", box(2, 0, 0), still, circle(1, 4, 0), Vec(-4, 0), 0.5f, true, 0.5f,
     Vec(1, 0), none, Vec(1, 0)},
    {"moving polygon reaches a resting circle", box(2, 0, 0), Vec(4, 0), circle(1, 4, 0), still, 1, true, 0.5f,
     Vec(1, 0), none, Vec(3, 0)},
    {"circle swept too slowly for the step", box(2, 0, 0), still, circle(1, 4, 0), Vec(-4, 0), 0.4f, false, 0, none,
     none, none},
    {"circle passing beside a polygon", box(2, 0, 0), still, circle(1, 4, 5), Vec(-4, 0), 2, false, 0, none, none,
     none},
    {"circle and polygon at rest and apart", box(10, 0, 0), still, circle(5, 20, 0), still, 0, false, 0, none, none,
     none},
    // Two circles.
    {"circles closing meet at 0.1", circle(5, 0, 0), still, circle(5, 20, 0), Vec(-100, 0), 0.2f, true, 0.1f, Vec(1, 0),
     none, Vec(5, 0)},
    {"circles closing: a time equal to dt is rejected", circle(5, 0, 0), still, circle(5, 20, 0), Vec(-100, 0), 0.1f,
     false, 0, none, none, none},
    {"circles closing: dt shorter than the time", circle(5, 0, 0), still, circle(5, 20, 0), Vec(-100, 0), 0.05f, false,
     0, none, none, none},
    {"circles moving apart", circle(5, 0, 0), still, circle(5, 20, 0), Vec(100, 0), 10, false, 0, none, none, none},
    {"circles with no relative velocity", circle(5, 0, 0), Vec(10, 0), circle(5, 20, 0), Vec(10, 0), 10, false, 0, none,
     none, none},
    {"overlapping circles moving apart still touch", circle(5, 0, 0), still, circle(5, 8, 0), Vec(100, 0), 0.1f, true,
     0, Vec(1, 0), Vec(-2, 0), Vec(5, 0)},
    {"circles meeting off centre: normal at impact", circle(5, 0, 0), still, circle(5, 20, 8), Vec(-100, 0), 0.2f, true,
     0.14f, Vec(0.6f, 0.8f), none, Vec(3, 4)},
};

void PrintTo(const GoldenCase& c, std::ostream* out)
{
    *out << c.name;
}

class IntersectionGolden : public ::testing::TestWithParam<GoldenCase>
{
};

TEST_P(IntersectionGolden, GivesTheExpectedContact)
{
    const GoldenCase& c = GetParam();
    // New shapes for each case, so no position or cached state passes from one case to the next.
    const auto first = make(c.first);
    const auto second = make(c.second);
    const Outcome out = run(*first, c.firstVelocity, *second, c.secondVelocity, c.dt);
    // Has to hold before the details are looked at; an expected miss ends the test right after it.
    ASSERT_EQ(out.hit, c.hit);
    if (!c.hit)
        return;
    EXPECT_NEAR(out.time, c.time, 1e-6f);
    expectVec(out.normal, c.normal, "normal");
    expectVec(out.correction, c.correction, "correction");
    expectVec(out.contact, c.contact, "contact point");
}

// GoogleTest does not accept spaces or punctuation in test names. Each run of such characters is
// dropped and the next letter raised, so "circle 3 outside" becomes Circle3Outside. Two case names
// that differ only in punctuation or in the case of a word's first letter would clash.
std::string caseName(const ::testing::TestParamInfo<GoldenCase>& info)
{
    std::string name;
    bool upper = true;
    for (const char ch : std::string(info.param.name))
    {
        if (std::isalnum(static_cast<unsigned char>(ch)))
        {
            // The cast to unsigned char is needed because isalnum and toupper are undefined for
            // negative values, which a plain char may hold.
            name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(ch))) : ch;
            upper = false;
        }
        else
        {
            upper = true;
        }
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Table, IntersectionGolden, ::testing::ValuesIn(goldenCases), caseName);

// ---- circle against circle: the contact is taken where the circles meet ----

TEST(IntersectionCircleCircleImpact, NormalAndContactPointFollowBothCirclesToTheImpact)
{
    // Relative motion (-100, 0) from (30, 8): the centres are (6, 8) apart at 0.24 s, when the first circle has
    // moved to (12, 0).
    const auto first = make(circle(5, 0, 0));
    const auto second = make(circle(5, 30, 8));
    IntersectionCircleCircle test;
    // Half of the relative speed is given to each circle, so a contact computed from the starting
    // positions would be wrong for both.
    test.init(Vec(50, 0), Vec(-50, 0), 0.5f, first.get(), second.get());
    ASSERT_TRUE(test.test());
    EXPECT_NEAR(test.getTimeOfImpact(), 0.24f, 1e-6f);
    expectVec(test.getNormal(), Vec(0.6f, 0.8f), "normal");
    // The first centre (12, 0) plus 5 * (0.6, 0.8) gives (15, 4).
    expectVec(test.getContactPoint(), Vec(15, 4), "contact point");
    expectVec(test.getCorrection(), Vec(0, 0), "correction");
}

TEST(IntersectionCircleCircleImpact, GrazingCirclesTouchAtTheirClosestApproach)
{
    // Passing with the centres exactly 10 apart at the closest point: a double root at 0.2 s.
    const auto first = make(circle(5, 0, 0));
    const auto second = make(circle(5, 20, 10));
    IntersectionCircleCircle test;
    test.init(Vec(0, 0), Vec(-100, 0), 1, first.get(), second.get());
    ASSERT_TRUE(test.test());
    // The tolerance is wider than elsewhere: near a double root a tiny rounding error in the
    // discriminant turns into a much larger error in the time. At 0.2 s the second circle is at
    // (0, 10), straight along y from the first.
    EXPECT_NEAR(test.getTimeOfImpact(), 0.2f, 1e-4f);
    expectVec(test.getNormal(), Vec(0, 1), "normal");
    expectVec(test.getContactPoint(), Vec(0, 5), "contact point");
}

// ---- the correction of a polygon and a circle moves the circle out ----

// Distance from p to the axis-aligned square of half side h around the origin; negative inside.
float signedDistanceToSquare(const Vec& p, float h)
{
    const float dx = std::fabs(p.x) - h;
    const float dy = std::fabs(p.y) - h;
    // Outside, only the positive excesses count: (8, 9) with h = 5 gives 3 and 4, so the distance
    // is 5. Inside, both excesses are negative and the larger one belongs to the nearest side: (4,
    // 0) gives max(-1, -5) = -1.
    const float outside = std::hypot(std::max(dx, 0.0f), std::max(dy, 0.0f));
    return outside > 0 ? outside : std::max(dx, dy);
}

TEST(IntersectionConvexCircleCorrection, AlwaysLeavesTheCircleClearOfThePolygon)
{
    // Both windings of the same square, circles overlapping it from everywhere, both shapes moving.
    const std::vector<Vec> clockwise = {Vec(-5, -5), Vec(5, -5), Vec(5, 5), Vec(-5, 5)};
    // The same corners in reverse order, which flips the direction an edge normal has if it is
    // taken from the order of the points.
    const std::vector<Vec> counter(clockwise.rbegin(), clockwise.rend());
    const float radius = 3;
    int overlapping = 0;
    for (const auto& points : {clockwise, counter})
    {
        const auto square = polygon(points);
        // The steps 0.5 and 1.25 are exact in binary, so both loops reach 7.5 without drift. The
        // grid includes the middle of the square, where all four sides are equally near, and
        // points lying on its outline.
        for (float x = -7.5f; x <= 7.5f; x += 0.5f)
        {
            for (float y = -7.5f; y <= 7.5f; y += 1.25f)
            {
                const Vec center(x, y);
                // Circles that stay clear or merely touch are left out, because the checks below
                // need a correction longer than zero.
                if (signedDistanceToSquare(center, 5) >= radius)
                    continue;
                ++overlapping;
                const auto disc = make(circle(radius, x, y));
                IntersectionConvexCircle test;
                test.init(Vec(40, -10), Vec(-25, 35), 0.1f, square.get(), disc.get());
                ASSERT_TRUE(test.test()) << x << ", " << y;
                // An overlap at the start is reported at time zero, even though both shapes are
                // moving.
                EXPECT_EQ(test.getTimeOfImpact(), 0);
                const Vec correction = test.getCorrection();
                Vec normal = test.getNormal();
                ASSERT_TRUE(finite(correction) && finite(normal)) << x << ", " << y;
                EXPECT_NEAR(normal.getLength(), 1, TOLERANCE) << x << ", " << y;
                // The correction must point along the normal and not against it, otherwise it
                // would drive the circle further in.
                EXPECT_GT(correction.x * normal.x + correction.y * normal.y, 0) << x << ", " << y;
                const Vec moved = center + correction;
                // After the correction the circle exactly touches the square: its centre is one
                // radius from the outline, neither still overlapping nor pushed too far.
                EXPECT_NEAR(signedDistanceToSquare(moved, 5), radius, 1e-3f) << x << ", " << y;
            }
        }
    }
    // Makes sure the skip above has not emptied the loop, which would let the test pass without
    // checking anything.
    EXPECT_GT(overlapping, 100);
}

TEST(IntersectionConvexCircleCorrection, CentreOnTheOutlinePushesOutByTheRadiusForEitherWinding)
{
    const std::vector<Vec> clockwise = {Vec(-5, -5), Vec(5, -5), Vec(5, 5), Vec(-5, 5)};
    const std::vector<Vec> counter(clockwise.rbegin(), clockwise.rend());
    for (const auto& points : {clockwise, counter})
    {
        const auto square = polygon(points);
        // The centre (5, 1) lies on the right edge, so the vector from the nearest outline point
        // to the centre is zero and cannot supply a direction. The normal has to come from the
        // edge and point outwards for both windings. The push is then the radius alone, and the
        // contact point is 5 - 2 = 3 along x.
        const auto disc = make(circle(2, 5, 1));
        IntersectionConvexCircle test;
        test.init(Vec(0, 0), Vec(0, 0), 0, square.get(), disc.get());
        ASSERT_TRUE(test.test());
        expectVec(test.getNormal(), Vec(1, 0), "normal");
        expectVec(test.getCorrection(), Vec(2, 0), "correction");
        expectVec(test.getContactPoint(), Vec(3, 1), "contact point");
    }
}

// ---- repeated points ----

TEST(IntersectionRepeatedPoints, GiveFiniteResultsEqualToThePlainPolygon)
{
    const std::vector<Vec> plain = {Vec(-5, -5), Vec(5, -5), Vec(5, 5), Vec(-5, 5)};
    // A repeated point makes an edge of length zero. It has no direction, and normalising it would
    // divide by zero. The three lists put such edges in the middle, at the closing edge and at
    // each corner.
    const std::vector<Vec> repeatedCorner = {Vec(-5, -5), Vec(5, -5), Vec(5, -5), Vec(5, 5), Vec(-5, 5)};
    const std::vector<Vec> closingRepeat = {Vec(-5, -5), Vec(5, -5), Vec(5, 5), Vec(-5, 5), Vec(-5, -5)};
    const std::vector<Vec> allRepeated = {Vec(-5, -5), Vec(-5, -5), Vec(5, -5), Vec(5, -5),
                                          Vec(5, 5),   Vec(5, 5),   Vec(-5, 5), Vec(-5, 5)};

    struct Scenario
    {
        const char* name;
        Shape other;
        Vec polygonVelocity;
        Vec otherVelocity;
        float dt;
    };
    // The scenarios take in swept and overlapping shapes, faces and corners, and each of them hits
    // within its dt. For instance the last circle has its rim at y = 19 and the edge at 5, so it
    // arrives after 14 / 100 = 0.14 s.
    const Scenario scenarios[] = {
        {"square swept from the right", box(10, 15, 0), Vec(0, 0), Vec(-100, 0), 0.1f},
        {"square swept from below", box(10, 3, 15), Vec(20, 0), Vec(0, -100), 0.1f},
        {"overlapping square", box(10, 8, 2), Vec(0, 0), Vec(0, 0), 0},
        {"circle outside an edge", circle(5, 8, 1), Vec(0, 0), Vec(0, 0), 0},
        {"circle centre inside", circle(5, 4, -1), Vec(10, 0), Vec(0, 10), 0.1f},
        {"circle centre on a corner", circle(2, 5, -5), Vec(0, 0), Vec(0, 0), 0},
        {"circle swept onto a corner", circle(1, 9, -9), Vec(0, 0), Vec(-40, 40), 0.2f},
        {"circle swept onto an edge", circle(1, 0, 20), Vec(0, 0), Vec(0, -100), 0.2f},
    };

    // The polygon without repeats supplies the expected result, so no scenario needs values worked
    // out by hand.
    const auto reference = polygon(plain);
    for (const auto& points : {repeatedCorner, closingRepeat, allRepeated})
    {
        const auto repeated = polygon(points);
        for (const Scenario& s : scenarios)
        {
            const auto other = make(s.other);
            const Outcome expected = run(*reference, s.polygonVelocity, *other, s.otherVelocity, s.dt);
            const Outcome actual = run(*repeated, s.polygonVelocity, *other, s.otherVelocity, s.dt);
            // Guards the comparison: if both polygons missed, they would agree without having
            // tested a contact.
            ASSERT_TRUE(expected.hit) << s.name;
            EXPECT_TRUE(finite(actual.normal) && finite(actual.correction) && finite(actual.contact)) << s.name;
            expectSame(actual, expected, std::string(s.name) + " with " + std::to_string(points.size()) + " points");
        }
    }
}

TEST(IntersectionRepeatedPoints, RepeatedVertexMeetsAnEdgeAtThatVertex)
{
    // A diamond whose right corner is given twice runs into the left edge of a wall reaching further up than
    // down; the contact is the corner, not the middle of the wall's edge.
    const auto diamond = polygon({Vec(0, -5), Vec(5, 0), Vec(5, 0), Vec(0, 5), Vec(-5, 0)});
    // The middle of the wall's left edge is (10, -20), well away from the corner that touches at
    // (10, 0), so a contact taken from the wrong feature shows up. The gap of 5 at speed 100
    // closes in 0.05 s.
    const auto wall = polygon({Vec(10, -50), Vec(20, -50), Vec(20, 10), Vec(10, 10)});
    IntersectionConvexConvex test;
    test.init(Vec(100, 0), Vec(0, 0), 0.1f, diamond.get(), wall.get());
    ASSERT_TRUE(test.test());
    EXPECT_NEAR(test.getTimeOfImpact(), 0.05f, 1e-6f);
    expectVec(test.getNormalFirst(), Vec(-1, 0), "normal");
    expectVec(test.getContactPoint(), Vec(10, 0), "contact point");
}

TEST(IntersectionRepeatedPoints, PolygonOfOnePointRepeatedGivesFiniteResults)
{
    // This polygon consists of nothing but edges of length zero. Whether it counts as a hit is
    // left open; the results just have to be finite, at rest and in motion.
    const auto dot = polygon({Vec(1, 1), Vec(1, 1), Vec(1, 1)});
    const auto square = make(box(10, 0, 0));
    const auto disc = make(circle(2, 1, 1));
    for (const Vec& velocity : {Vec(0, 0), Vec(30, -20)})
    {
        const Outcome polygons = run(*square, Vec(0, 0), *dot, velocity, 0.1f);
        // The dot goes first here because run expects the polygon ahead of the circle.
        const Outcome withCircle = run(*dot, velocity, *disc, Vec(0, 0), 0.1f);
        for (const Outcome& out : {polygons, withCircle})
        {
            EXPECT_TRUE(std::isfinite(out.time));
            EXPECT_TRUE(finite(out.normal) && finite(out.correction) && finite(out.contact));
        }
    }
}

// ---- shapes that cannot be tested ----

TEST(IntersectionUnusableShapes, NeverTouch)
{
    const auto square = make(box(10, 0, 0));
    const auto disc = make(circle(5, 0, 0));
    // A polygon without points, which offers neither edges nor corners to test.
    BoundingConvex empty;

    IntersectionConvexConvex convexPair;
    // The square and the disc overlap at the origin, so a miss can only be due to the second shape
    // being of the wrong kind.
    convexPair.init(Vec(0, 0), Vec(0, 0), 0.1f, square.get(), disc.get());
    EXPECT_FALSE(convexPair.test());
    // The same object is set up again, so nothing from the previous pair may leak into this
    // answer.
    convexPair.init(Vec(0, 0), Vec(0, 0), 0.1f, &empty, square.get());
    EXPECT_FALSE(convexPair.test());

    IntersectionConvexCircle mixed;
    mixed.init(Vec(0, 0), Vec(0, 0), 0.1f, disc.get(), disc.get());
    EXPECT_FALSE(mixed.test());
    mixed.init(Vec(0, 0), Vec(0, 0), 0.1f, &empty, disc.get());
    EXPECT_FALSE(mixed.test());
    // After a refused pair the time is negative, which a caller can tell apart from a contact at
    // time zero.
    EXPECT_EQ(mixed.getTimeOfImpact(), -1);
}

} // namespace
