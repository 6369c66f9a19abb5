// Covers PointLight, DirectionalLight, Light and ShadowEdgeMap.
#include "effects/PointLight.h"
#include "Core/SFMLManager.h"
#include "effects/DirectionalLight.h"
#include "graphics/ColorTransition.h"
#include "support/LightTestSupport.h"
#include "support/FrameClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace
{

using lighttest::Obstacles;
using lighttest::Vec;
using ombel::Color;
using ombel::DirectionalLight;
using ombel::PointLight;
using ombel::ShadowEdgeMap;

/// A triangle of a light, light-relative: corners A and B and the three colours.
struct Triangle
{
    Vec a;
    Vec b;
    Color centre;
    Color atA;
    Color atB;
};

// Turns the light's shapes into plain triangles and checks each one on the way. The checks are
// EXPECTs, so a failure counts against the calling test without stopping the conversion.
std::vector<Triangle> trianglesOf(const PointLight& light)
{
    std::vector<Triangle> triangles;
    for (const auto& shape : light.getPolygons())
    {
        EXPECT_EQ(shape->getPointCount(), 3u);
        EXPECT_EQ(shape->getPoint(0), sf::Vector2f(0.f, 0.f));
        EXPECT_FALSE(shape->isOutlineEnabled());
        EXPECT_EQ(shape->sf::Shape::getPosition(), sf::Vector2f(light.getPosition().x, light.getPosition().y));
        EXPECT_EQ(shape->getDefaultFillColor(), shape->getPointFillColor(0));
        const sf::Vector2f a = shape->getPoint(1);
        const sf::Vector2f b = shape->getPoint(2);
        triangles.push_back({Vec(a.x, a.y), Vec(b.x, b.y), shape->getPointFillColor(0), shape->getPointFillColor(1),
                             shape->getPointFillColor(2)});
    }
    return triangles;
}

double degreesOf(const Vec& v)
{
    double angle = std::atan2(v.y, v.x) * 180.0 / 3.141592653589793;
    return angle < -0.01 ? angle + 360.0 : angle;
}

double lengthOf(const Vec& v)
{
    return std::hypot(v.x, v.y);
}

TEST(PointLightGeometry, FourRaysWithoutObstaclesMakeFourTrianglesOnTheCircle)
{
    PointLight light(Vec(10.f, 20.f), 128.f, 100.f, 4, Color(200, 100, 50, 255));
    light.update(Obstacles().map());
    const std::vector<Triangle> triangles = trianglesOf(light);
    ASSERT_EQ(triangles.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_NEAR(degreesOf(triangles[i].a), 90.0 * i, 0.01);
        // The last triangle closes the circle at 360 degrees, which degreesOf reports as 0, hence
        // the fmod.
        EXPECT_NEAR(degreesOf(triangles[i].b), std::fmod(90.0 * (i + 1), 360.0), 0.01);
        EXPECT_NEAR(lengthOf(triangles[i].a), 100.0, 1e-3);
        EXPECT_NEAR(lengthOf(triangles[i].b), 100.0, 1e-3);
        // The intensity scales each channel with integer truncation: 200 * 128 / 255 = 100, then
        // 50 and 25. Alpha is not scaled, and at the radius only alpha is left.
        EXPECT_EQ(triangles[i].centre, Color(200 * 128 / 255, 100 * 128 / 255, 50 * 128 / 255, 255));
        EXPECT_EQ(triangles[i].atA, Color(0, 0, 0, 255));
        EXPECT_EQ(triangles[i].atB, Color(0, 0, 0, 255));
    }
}

TEST(PointLightGeometry, IntensityIsClampedAndNegativeRadiusIgnored)
{
    EXPECT_EQ(PointLight(Vec(), 300.f, 10.f, 4, Color()).getIntensity(), 255.f);
    EXPECT_EQ(PointLight(Vec(), -5.f, 10.f, 4, Color()).getIntensity(), 0.f);
    EXPECT_EQ(PointLight(Vec(), std::numeric_limits<float>::quiet_NaN(), 10.f, 4, Color()).getIntensity(), 0.f);
    PointLight light(Vec(), 100.f, 50.f, 4, Color());
    light.setRadius(-1.f);
    EXPECT_EQ(light.getRadius(), 50.f);
    light.setRadius(std::numeric_limits<float>::infinity());
    EXPECT_EQ(light.getRadius(), 50.f);
    // One bad coordinate refuses the whole vector: y stays 0 although the 1 given is finite.
    light.setPosition(Vec(std::numeric_limits<float>::quiet_NaN(), 1.f));
    EXPECT_EQ(light.getPosition().y, 0.f);
    EXPECT_EQ(light.getCircleChords(), 4);
    EXPECT_FALSE(light.isDirectional());
    EXPECT_TRUE(DirectionalLight().isDirectional());
}

TEST(PointLightGeometry, WallAcrossASectorBecomesItsFarSide)
{
    // One sector of 90 degrees from 0 to 90 is crossed by the wall x + y = 50 * sqrt(2), at distance 50.
    Obstacles scene;
    // The line x + y = 70.71 lies 70.71 / sqrt(2) = 50 from the origin and meets the sector's
    // sides, the two axes, at (70.71, 0) and (0, 70.71).
    const float reach = 50.f * std::sqrt(2.f);
    scene.segment(reach + 40.f, -40.f, -40.f, reach + 40.f);
    PointLight light(Vec(), 255.f, 100.f, 4, Color(255, 255, 255, 255));
    light.update(scene.map());
    // The wall reaches into the neighbouring sectors too: keep the triangles of the first one.
    std::vector<Triangle> first;
    for (const Triangle& t : trianglesOf(light))
    {
        const double middle = degreesOf(Vec(t.a.x + t.b.x, t.a.y + t.b.y));
        if (middle > 0.0 && middle < 90.0)
            first.push_back(t);
    }
    ASSERT_EQ(first.size(), 1u);
    EXPECT_NEAR(first[0].a.x, reach, 1e-3);
    EXPECT_NEAR(first[0].a.y, 0.f, 1e-3);
    EXPECT_NEAR(first[0].b.x, 0.f, 1e-2);
    EXPECT_NEAR(first[0].b.y, reach, 1e-3);
    // Halfway to the radius along the falloff: 255 - 70.7 * 255 / 100.
    EXPECT_NEAR(first[0].atA.r, 255.f - reach * 2.55f, 1.f);
}

TEST(PointLightGeometry, SquareModesChooseTheEdgesByTheirFacing)
{
    // A 20 x 20 square right of the light: only its left edge faces the light; the light sees the top and bottom
    // edges from beyond their nearer ends, facing away like the right edge.
    const struct
    {
        // Mode 0 keeps all four edges, mode 1 the three facing away, modes 2 and 3 the one facing
        // the light, mode 7 none.
        int mode;
        std::vector<float> expectedX; // mid x of each collected edge, sorted
    } rows[] = {
        {0, {40.f, 50.f, 50.f, 60.f}}, {1, {50.f, 50.f, 60.f}}, {2, {40.f}}, {3, {40.f}}, {7, {}},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.mode);
        Obstacles scene;
        scene.box(50.f, 0.f, 20.f, 20.f, row.mode);
        PointLight light(Vec(), 255.f, 100.f, 8, Color());
        ShadowEdgeMap edges;
        light.collectShadowEdges(scene.map(), edges);
        std::vector<float> mids;
        for (const auto& entry : edges.entries())
            mids.push_back((entry.second.first.x + entry.second.second.x) / 2.f);
        // Entries come ordered by distance to the edge lines, here 10, 10, 40, 60, which gives
        // middles 50, 50, 40, 60; the table lists them by x instead.
        std::sort(mids.begin(), mids.end());
        ASSERT_EQ(mids.size(), row.expectedX.size());
        for (std::size_t i = 0; i < mids.size(); ++i)
            EXPECT_NEAR(mids[i], row.expectedX[i], 1e-4);
    }
}

TEST(PointLightGeometry, EdgeKeysAreDistancesToTheEdgeLinesInAscendingOrder)
{
    Obstacles scene;
    scene.box(50.f, 0.f, 20.f, 20.f);
    scene.segment(-30.f, -100.f, -30.f, 100.f);
    PointLight light(Vec(), 255.f, 100.f, 8, Color());
    ShadowEdgeMap edges;
    light.collectShadowEdges(scene.map(), edges);
    std::vector<float> keys;
    for (const auto& entry : edges.entries())
        keys.push_back(entry.first);
    // The key is the distance to the edge's infinite line, not to its nearest point: the box's top
    // and bottom get 10 though their nearest corners are about 41 away. Both equal keys must
    // survive. The list is not sorted first, so the comparison also checks the iteration order.
    EXPECT_EQ(keys, (std::vector<float>{10.f, 10.f, 30.f, 40.f, 60.f}));
}

TEST(PointLightGeometry, CircleOutOfReachOrHoldingTheLightCastsNothing)
{
    // The first circle meets the light's rim only at (100, 0) and counts as out of reach; the
    // third, 60 away, shows that a nearer circle does cast.
    Obstacles touching;
    touching.circle(130.f, 0.f, 30.f); // (r + R)^2 == d^2
    Obstacles holding;
    holding.circle(5.f, 0.f, 30.f);
    Obstacles near;
    near.circle(60.f, 0.f, 30.f);
    PointLight light(Vec(), 255.f, 100.f, 8, Color());
    for (const Obstacles* scene : {&touching, &holding})
    {
        ShadowEdgeMap edges;
        light.collectShadowEdges(scene->map(), edges);
        EXPECT_TRUE(edges.empty());
    }
    ShadowEdgeMap edges;
    light.collectShadowEdges(near.map(), edges);
    EXPECT_EQ(edges.size(), 4u);
}

TEST(PointLightGeometry, CircleArcsByMode)
{
    // Light at the origin, circle of radius 30 at (60, 0): tangent points at 60 degrees from the axis.
    for (int mode : {0, 1, 2, 3})
    {
        SCOPED_TRACE(mode);
        Obstacles scene;
        scene.circle(60.f, 0.f, 30.f, mode);
        PointLight light(Vec(), 255.f, 100.f, 8, Color());
        ShadowEdgeMap edges;
        light.collectShadowEdges(scene.map(), edges);
        // Each arc is cast as four chords. The tangent points lie at x = 60 - 30 * cos(60) = 45,
        // the near arc's middle at 60 - 30 = 30 and the far arc's at 60 + 30 = 90.
        ASSERT_EQ(edges.size(), 4u);
        float nearestX = 1e9f;
        float farthestX = -1e9f;
        for (const auto& entry : edges.entries())
        {
            for (const Vec& p : {entry.second.first, entry.second.second})
            {
                nearestX = std::min(nearestX, p.x);
                farthestX = std::max(farthestX, p.x);
                // Mode 3 flattens the arc and so takes ends off the circle; the radius check holds
                // only for the other modes.
                if (mode != 3)
                {
                    EXPECT_NEAR(std::hypot(p.x - 60.f, p.y), 30.f, 1e-3);
                }
            }
        }
        if (mode < 2)
        {
            EXPECT_NEAR(nearestX, 30.f, 1e-3);  // the arc facing the light
            EXPECT_NEAR(farthestX, 45.f, 1e-3); // its tangent points
        }
        else if (mode == 2)
            EXPECT_NEAR(farthestX, 90.f, 1e-3); // the far arc
        else
            EXPECT_LT(farthestX, 90.f - 1.f); // flattened
    }
}

TEST(PointLightGeometry, DirectionalLightEmitsOneTriangleBetweenItsEdges)
{
    DirectionalLight light(Vec(), 255.f, 100.f, 90.f, 60.f, Color(255, 255, 255, 255));
    light.update(Obstacles().map());
    const std::vector<Triangle> triangles = trianglesOf(light);
    ASSERT_EQ(triangles.size(), 1u);
    // Direction 90 and spread 60 give sides at 90 + 30 and 90 - 30. The larger angle comes first,
    // so a cone winds opposite to a PointLight's fan, whose angles rise.
    EXPECT_NEAR(degreesOf(triangles[0].a), 120.0, 0.01);
    EXPECT_NEAR(degreesOf(triangles[0].b), 60.0, 0.01);
}

TEST(PointLightGeometry, RadiusZeroEmitsNothing)
{
    PointLight point(Vec(), 255.f, 0.f, 16, Color());
    point.update(Obstacles().map());
    EXPECT_TRUE(point.getPolygons().empty());
    DirectionalLight cone(Vec(), 255.f, 0.f, 0.f, 90.f, Color());
    cone.update(Obstacles().map());
    EXPECT_TRUE(cone.getPolygons().empty());
    PointLight noRays(Vec(), 255.f, 10.f, 0, Color());
    noRays.update(Obstacles().map());
    EXPECT_TRUE(noRays.getPolygons().empty());
}

/// Twice the area covered by the triangles.
double coveredArea(const std::vector<Triangle>& triangles)
{
    // The absolute value makes the sum independent of winding, which differs between cones and
    // full lights. Overlapping triangles count twice, so doubled light shows as too much area.
    double area = 0;
    for (const Triangle& t : triangles)
        area += std::fabs(static_cast<double>(t.a.x) * t.b.y - static_cast<double>(t.a.y) * t.b.x);
    return area;
}

TEST(PointLightGeometry, SectorsOfHalfATurnOrMoreAreSplit)
{
    // Two rays: each half turn is cast as two quarters, the inscribed square.
    PointLight two(Vec(), 255.f, 100.f, 2, Color());
    two.update(Obstacles().map());
    std::vector<Triangle> triangles = trianglesOf(two);
    // A single triangle over a half turn would have both corners on one line through the light,
    // and no area. The square inscribed in radius 100 has area 2 * 100 * 100, and coveredArea
    // returns twice that.
    ASSERT_EQ(triangles.size(), 4u);
    EXPECT_NEAR(coveredArea(triangles), 4 * 100.0 * 100.0, 1.0);

    PointLight one(Vec(), 255.f, 100.f, 1, Color());
    one.update(Obstacles().map());
    EXPECT_EQ(one.getPolygons().size(), 4u);

    // A cone of 200 degrees: three equal parts, each under 90 degrees.
    DirectionalLight wide(Vec(), 255.f, 100.f, 0.f, 200.f, Color());
    wide.update(Obstacles().map());
    triangles = trianglesOf(wide);
    ASSERT_EQ(triangles.size(), 3u);
    // The corners lie 100 from the light, so their dot product over 100 * 100 is the cosine of the
    // angle between them.
    for (const Triangle& t : triangles)
        EXPECT_NEAR(std::acos((t.a.x * t.b.x + t.a.y * t.b.y) / 10000.0) * 180.0 / 3.141592653589793, 200.0 / 3, 0.01);

    // At most a full turn is lit.
    DirectionalLight over(Vec(), 255.f, 100.f, 0.f, 720.f, Color());
    over.update(Obstacles().map());
    EXPECT_NEAR(coveredArea(trianglesOf(over)), coveredArea(trianglesOf(one)), 1.0);
}

TEST(PointLightGeometry, GeometryFunctions)
{
    EXPECT_EQ(PointLight::segmentIntersection(Vec(0, 0), Vec(10, 10), Vec(0, 10), Vec(10, 0)), Vec(5, 5));
    // Segments that do not meet give (0, 0): the first stops at (1, 1), short of the crossing at
    // (5, 5).
    EXPECT_EQ(PointLight::segmentIntersection(Vec(0, 0), Vec(1, 1), Vec(0, 10), Vec(10, 0)), Vec(0, 0));
    EXPECT_EQ(PointLight::lineIntersection(Vec(2, 0), Vec(2, 5), Vec(0, 1), Vec(4, 3)), Vec(2, 2));
    EXPECT_EQ(PointLight::lineIntersection(Vec(0, 1), Vec(4, 3), Vec(2, 0), Vec(2, 5)), Vec(2, 2));
    EXPECT_EQ(PointLight::lineIntersection(Vec(1, 0), Vec(1, 5), Vec(3, 0), Vec(3, 5)), Vec(0, 0));
    EXPECT_EQ(PointLight::closestPointOnSegment(Vec(0, 0), Vec(10, 0), Vec(4, 7)), Vec(4, 0));
    EXPECT_EQ(PointLight::closestPointOnSegment(Vec(0, 0), Vec(10, 0), Vec(-4, 7)), Vec(0, 0));
    EXPECT_EQ(PointLight::closestPointOnSegment(Vec(0, 0), Vec(10, 0), Vec(14, 7)), Vec(10, 0));

    // The square's edges lie 1 from its centre at the origin, so each edge's middle is already a
    // unit vector and the inward normal is its opposite.
    const kinra::Convex<float> square(2.f, 2.f);
    for (unsigned i = 0; i < 4; ++i)
    {
        const ombel::ShadowEdge edge = PointLight::getEdgeSegment(square, i);
        const Vec middle((edge.first.x + edge.second.x) / 2, (edge.first.y + edge.second.y) / 2);
        // The inward normal points from the edge's middle to the centre.
        EXPECT_NEAR(edge.normal.x, -middle.x, 1e-6);
        EXPECT_NEAR(edge.normal.y, -middle.y, 1e-6);
    }
}

TEST(PointLightGeometry, ColourFadeAdvancesWithTheFrameTime)
{
    testsupport::FrameClock clock;
    // A window of its own: one left by an earlier test keeps the time of its last frame.
    ombel::SFMLManager::destroyInstance();
    ombel::SFMLManager* window = ombel::SFMLManager::getInstance();
    window->setTimeSource(&clock);
    PointLight light(Vec(), 255.f, 100.f, 4, Color(0, 0, 0, 255));
    light.fadeTo(Color(200, 0, 0, 255), 1.f);
    // Without triangles the light draws nothing: a target that is never drawn into.
    struct NullTarget : sf::RenderTarget
    {
        sf::Vector2u getSize() const override { return sf::Vector2u(1, 1); }
        bool setActive(bool) override { return false; }
    };
    // The order matters: the clock moves, updateFrameTime takes the new time into the window, and
    // draw advances the fade by it. Here 500000 ticks are half of the 1 second fade, so red
    // reaches 200 / 2 = 100.
    clock.ticks += 500000;
    window->updateFrameTime();
    NullTarget target;
    light.draw(target);
    EXPECT_EQ(light.getColor(), Color(100, 0, 0, 255));
    clock.ticks += 500000;
    window->updateFrameTime();
    light.draw(target);
    EXPECT_EQ(light.getColor(), Color(200, 0, 0, 255));
    EXPECT_FALSE(light.isFading());
    // The window was given the address of the local clock, so it has to go before the clock does.
    ombel::SFMLManager::destroyInstance();
}

// Shadow property on random scenes from fixed seeds.

double crossOf(double ax, double ay, double bx, double by)
{
    return ax * by - ay * bx;
}

double distanceToSegment(double px, double py, const Vec& a, const Vec& b)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    // length holds the squared length, which makes t the fraction of the way from a to b. From (0,
    // 0) to (10, 0), the point (14, 3) gives t = 1.4, held at 1, and the distance hypot(4, 3) = 5.
    // A segment of no length uses t = 0.
    const double length = dx * dx + dy * dy;
    double t = length > 0 ? ((px - a.x) * dx + (py - a.y) * dy) / length : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(px - (a.x + t * dx), py - (a.y + t * dy));
}

/// Whether the segment from the origin to p crosses the segment ab.
bool crosses(double px, double py, const Vec& a, const Vec& b)
{
    // d1 and d2 tell whether a and b lie on different sides of the line through the origin and p,
    // d3 and d4 whether the origin and p lie on different sides of ab. With ab from (5, -5) to (5,
    // 5), p = (10, 0) passes both tests and p = (3, 0) only the first.
    const double d1 = crossOf(px, py, a.x, a.y);
    const double d2 = crossOf(px, py, b.x, b.y);
    const double d3 = crossOf(b.x - a.x, b.y - a.y, -a.x, -a.y);
    const double d4 = crossOf(b.x - a.x, b.y - a.y, px - a.x, py - a.y);
    return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0));
}

bool insideTriangle(double px, double py, const Vec& a, const Vec& b)
{
    // s turns the signs for a clockwise triangle, so the corners may come in either order. The
    // strict comparisons leave points on a side outside.
    const double s = crossOf(a.x, a.y, b.x, b.y) > 0 ? 1.0 : -1.0;
    return s * crossOf(a.x, a.y, px, py) > 0 && s * crossOf(px, py, b.x, b.y) > 0 &&
           s * crossOf(b.x - a.x, b.y - a.y, px - a.x, py - a.y) > 0;
}

// Compares the light's triangles with a direct visibility test: a sample is hidden when the line
// from the light to it crosses a collected edge. The edges come from collectShadowEdges itself, so
// this covers how edges become triangles; the tests above cover which edges are chosen.
TEST(PointLightShadows, EveryVisiblePointIsLitOnceAndNoHiddenPoint)
{
    // Samples nearer than this to a boundary are skipped, because rounding alone could decide
    // between lit and hidden there.
    constexpr float Clearance = 0.01f;
    for (unsigned seed = 1; seed <= 60; ++seed)
    {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // The standard fixes the engine's sequence but not the distributions' results, so a seed
        // may give another scene with another standard library.
        std::mt19937 random(seed);
        auto uniform = [&random](float low, float high)
        { return std::uniform_real_distribution<float>(low, high)(random); };
        const Vec position(uniform(-500.f, 500.f), uniform(-500.f, 500.f));
        const float radius = uniform(80.f, 300.f);
        const int obstacleCount = std::uniform_int_distribution<int>(3, 40)(random);
        Obstacles scene;
        // made rises only when an obstacle is placed, so a rejected position is replaced by a new
        // draw.
        for (int made = 0; made < obstacleCount;)
        {
            const float distance = uniform(0.f, radius * 1.1f);
            const float direction = uniform(0.f, 6.2831853f);
            const float x = position.x + distance * std::cos(direction);
            const float y = position.y + distance * std::sin(direction);
            const int kind = std::uniform_int_distribution<int>(0, 2)(random);
            const int mode = std::uniform_int_distribution<int>(0, 3)(random);
            // No shape reaches farther than size / 2 from its centre: a box's half diagonal is at
            // most sqrt(2) * size / 3, about 0.47 * size. The distance test below thus leaves a
            // gap of more than 2 around the light.
            const float size = uniform(4.f, radius / 3.f);
            // Nothing holds or touches the light.
            if (distance < size + 2.f)
                continue;
            if (kind == 0)
            {
                const float turn = uniform(0.f, 6.2831853f);
                const float half = size / 2.f;
                scene.segment(x - half * std::cos(turn), y - half * std::sin(turn), x + half * std::cos(turn),
                              y + half * std::sin(turn));
            }
            else if (kind == 1)
                scene.box(x, y, size / 1.5f, size / 1.5f * uniform(0.3f, 1.f), mode,
                          std::floor(uniform(0.f, 4.f)) * 30.f);
            else
                scene.circle(x, y, size / 2.f, mode);
            ++made;
        }
        const bool directional = seed % 3 == 0;
        std::unique_ptr<PointLight> light;
        std::vector<double> sides; // angles of the fan's sector sides, radians
        if (directional)
        {
            const float angle = uniform(0.f, 360.f);
            // Under half a turn, so the light casts the cone as one sector, as the single fan
            // triangle built below expects.
            const float spread = uniform(20.f, 170.f);
            light =
                std::make_unique<DirectionalLight>(position, 200.f, radius, angle, spread, Color(255, 255, 255, 255));
            const float d = angle * 3.14159f / 180.f;
            const float s = spread * 3.14159f / 180.f;
            sides = {d + s / 2.f, d - s / 2.f};
        }
        else
        {
            const int rays = std::uniform_int_distribution<int>(8, 64)(random);
            light = std::make_unique<PointLight>(position, 200.f, radius, rays, Color(255, 255, 255, 255));
            // The last side, at 6.28318, stops about 0.000005 radians short of a full turn. At
            // radius 300 that gap is under 0.002 wide, well within Clearance.
            const float step = 6.28318f / static_cast<float>(rays);
            for (int i = 0; i <= rays; ++i)
                sides.push_back(static_cast<float>(i) * step);
        }
        light->update(scene.map());
        ShadowEdgeMap edges;
        // The edges are relative to the light like the triangles, so in all the checks below the
        // origin stands for the light.
        light->collectShadowEdges(scene.map(), edges);
        const std::vector<Triangle> triangles = trianglesOf(*light);
        ASSERT_FALSE(triangles.empty());

        // The fan's own sectors, and every line the shadows may start on: sector sides, chords, edges and the rays
        // through the edges' ends.
        std::vector<std::pair<Vec, Vec>> fan;
        for (std::size_t i = 0; i + 1 < sides.size(); ++i)
            fan.push_back(
                {Vec(radius * std::cos(static_cast<float>(sides[i])), radius * std::sin(static_cast<float>(sides[i]))),
                 Vec(radius * std::cos(static_cast<float>(sides[i + 1])),
                     radius * std::sin(static_cast<float>(sides[i + 1])))});
        std::vector<std::pair<Vec, Vec>> boundaries;
        for (const auto& sector : fan)
        {
            boundaries.push_back({Vec(), sector.first});
            boundaries.push_back({Vec(), sector.second});
            boundaries.push_back(sector);
        }
        for (const auto& entry : edges.entries())
        {
            boundaries.push_back({entry.second.first, entry.second.second});
            for (const Vec& end : {entry.second.first, entry.second.second})
            {
                const double length = std::hypot(end.x, end.y);
                // A shadow's side runs on from the edge's end to the rim, so the ray is drawn out
                // to twice the radius to pass the whole fan. The obstacles' gap around the light
                // keeps length above 0.
                boundaries.push_back({Vec(), Vec(static_cast<float>(end.x * radius * 2 / length),
                                                 static_cast<float>(end.y * radius * 2 / length))});
            }
        }

        int checked = 0;
        int lit = 0;
        for (int sample = 0; sample < 3000; ++sample)
        {
            const double px = uniform(-radius, radius);
            const double py = uniform(-radius, radius);
            bool inFan = false;
            for (const auto& sector : fan)
                inFan = inFan || insideTriangle(px, py, sector.first, sector.second);
            if (!inFan)
                continue;
            bool clear = true;
            for (const auto& line : boundaries)
                clear = clear && distanceToSegment(px, py, line.first, line.second) >= Clearance;
            if (!clear)
                continue;
            bool hidden = false;
            for (const auto& entry : edges.entries())
                hidden = hidden || crosses(px, py, entry.second.first, entry.second.second);
            // Exactly one triangle must hold a visible point: 0 would be a gap in the light, 2 an
            // overlap.
            int count = 0;
            for (const Triangle& t : triangles)
                count += insideTriangle(px, py, t.a, t.b) ? 1 : 0;
            ++checked;
            lit += hidden ? 0 : 1;
            ASSERT_EQ(count, hidden ? 0 : 1)
                << "at (" << px << ", " << py << ") of light " << position.x << ", " << position.y;
        }
        // Guards against a scene that checks next to nothing. The narrowest cone, 20 degrees,
        // covers sin(20) / 2 of the squared radius out of the 4 sampled, about 4.3 percent or 128
        // of 3000 samples.
        EXPECT_GT(checked, 100);
        EXPECT_GT(lit, 0);
    }
}

} // namespace
