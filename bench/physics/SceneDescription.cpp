/*
 * Builds the benchmark's scenes as plain data and answers height queries about their ground. Each
 * builder fills a fresh description by formula, with a fixed seed where it scatters bodies, so
 * repeated calls with the same n give the same scene. The surface points a builder stores are the
 * ones surfaceAt later searches; rain stores none, so queries on it fail. With y pointing down,
 * placing something higher means subtracting from y.
 */
#include "bench/physics/SceneDescription.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>

namespace physicsbench
{

namespace
{

// Level strip: pieces 64 px wide from x = -8000, every fifth one a block under the surface.
constexpr int kGroundPieces = 250;
constexpr float kPieceWidth = 64;
// The strip must stay symmetric around 0: 250 pieces of 64 px are 16000 px, so it ends at 8000,
// and level uses -kStripLeft as that right end. Changing the piece count or width alone breaks
// this.
constexpr float kStripLeft = -8000;
constexpr float kBlockDepth = 48;
constexpr int kTriggers = 25;

// Groups numbered by role, as the game does.
constexpr int kPlayerGroup = 1;
constexpr int kPlayerProbeGroup = 2;
constexpr int kLevelGroup = 3;
constexpr int kEnemyGroup = 6;
constexpr int kEnemyProbeGroup = 7;
constexpr int kHurtGroup = 10;
constexpr int kTriggerGroup = 11;

// The two sines stay within 160 px of y = 0, so the strip, its blocks and its 600 px end walls fit
// the level's extent of -800 to 400.
float groundHeight(float x)
{
    return 120 * std::sin(x / 900) + 40 * std::sin(x / 237);
}

/// Uniform in [low, high) from a fixed-seed generator, the same on every library.
float uniform(std::mt19937& random, float low, float high)
{
    // Dropping the low 8 bits leaves 24, which a float holds exactly, and dividing by 2^24 brings
    // them into [0, 1). The standard distribution classes may give different numbers on different
    // libraries.
    return low + (high - low) * static_cast<float>(random() >> 8) / static_cast<float>(1u << 24);
}

Vec centroid(const std::vector<Vec>& points)
{
    Vec sum;
    for (const Vec& p : points)
    {
        sum.x += p.x;
        sum.y += p.y;
    }
    sum.x /= static_cast<float>(points.size());
    sum.y /= static_cast<float>(points.size());
    return sum;
}

ColliderDef colliderFromPoints(const std::vector<Vec>& points, int group)
{
    ColliderDef collider;
    collider.position = centroid(points);
    collider.group = group;
    std::vector<Vec> relative;
    for (const Vec& p : points)
        relative.push_back({p.x - collider.position.x, p.y - collider.position.y});
    collider.shape = points.size() == 2 ? ShapeDef::segment(relative[0], relative[1]) : ShapeDef::polygon(relative);
    return collider;
}

} // namespace

ShapeDef ShapeDef::box(float width, float height)
{
    ShapeDef shape;
    shape.kind = Kind::Box;
    shape.halfWidth = width / 2;
    shape.halfHeight = height / 2;
    return shape;
}

ShapeDef ShapeDef::circle(float radius)
{
    ShapeDef shape;
    shape.kind = Kind::Circle;
    shape.radius = radius;
    return shape;
}

ShapeDef ShapeDef::polygon(std::vector<Vec> points)
{
    ShapeDef shape;
    shape.kind = Kind::Polygon;
    shape.points = std::move(points);
    return shape;
}

ShapeDef ShapeDef::segment(Vec a, Vec b)
{
    ShapeDef shape;
    shape.kind = Kind::Segment;
    shape.points = {a, b};
    return shape;
}

// A box reaches to its corner, about 42.4 px for box(60, 60); polygons and segments to their
// farthest point, 60 px for the player's hexagon.
float ShapeDef::boundingRadius() const
{
    switch (kind)
    {
        case Kind::Box:
            return std::sqrt(halfWidth * halfWidth + halfHeight * halfHeight);
        case Kind::Circle:
            return radius;
        default:
        {
            float largest = 0;
            for (const Vec& p : points)
                largest = std::max(largest, std::sqrt(p.x * p.x + p.y * p.y));
            return largest;
        }
    }
}

// Leaves the outputs untouched when it returns false. The points must be in rising x, since the
// search is binary and the interpolation divides by dx.
bool SceneDescription::surfaceAt(float x, float& y, float& slopeCosine, Vec& upNormal, Vec& pointOnLine) const
{
    if (surface.size() < 2 || x < surface.front().x || x > surface.back().x)
        return false;
    // First point to the right of x; the one before it starts the piece, so x = 37 in the level
    // falls between the points at 0 and 64. At the last point's x nothing lies further right, and
    // the step back picks the last piece.
    auto after =
        std::upper_bound(surface.begin(), surface.end(), x, [](float value, const Vec& p) { return value < p.x; });
    if (after == surface.end())
        --after;
    if (after == surface.begin())
        ++after;
    const Vec& a = *(after - 1);
    const Vec& b = *after;
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    y = a.y + dy * (x - a.x) / dx;
    slopeCosine = dx / length;
    // The normal pointing away from the ground (up the screen, so towards negative y).
    upNormal = {dy / length, -dx / length};
    pointOnLine = a;
    return true;
}

SceneDescription SceneDescription::level(int n)
{
    SceneDescription scene;
    scene.name = "Level";
    scene.cellSize = 128;
    scene.friction = 0.8f;

    for (int i = 0; i <= kGroundPieces; ++i)
    {
        const float x = kStripLeft + kPieceWidth * static_cast<float>(i);
        scene.surface.push_back({x, groundHeight(x)});
    }
    for (int i = 0; i < kGroundPieces; ++i)
    {
        const Vec& a = scene.surface[i];
        const Vec& b = scene.surface[i + 1];
        if (i % 5 == 4)
            scene.colliders.push_back(
                colliderFromPoints({a, b, {b.x, b.y + kBlockDepth}, {a.x, a.y + kBlockDepth}}, kLevelGroup));
        else
            scene.colliders.push_back(colliderFromPoints({a, b}, kLevelGroup));
    }
    // The level's ends.
    const Vec& first = scene.surface.front();
    const Vec& last = scene.surface.back();
    // Upright walls 600 px high. They stay out of the surface, where an upright piece would have a
    // dx of 0.
    scene.colliders.push_back(colliderFromPoints({{first.x, first.y - 600}, first}, kLevelGroup));
    scene.colliders.push_back(colliderFromPoints({{last.x, last.y - 600}, last}, kLevelGroup));

    // The player: a hexagon 60 wide and 120 high with its probes below and at both sides.
    BodyDef player;
    player.shape = ShapeDef::polygon({{-30, -40}, {0, -60}, {30, -40}, {30, 40}, {0, 60}, {-30, 40}});
    player.position = {37, groundHeight(37) - 160};
    player.group = kPlayerGroup;
    player.maxSpeed = 5000;
    scene.bodies.push_back(player);
    // Parent 0 is the player, so it has to be the first body. This probe covers 60 to 68 px below
    // the centre, from the hexagon's lowest point down; the side probes cover 32 to 40 px, just
    // past its sides at 30.
    scene.sensors.push_back({ShapeDef::box(40, 8), {}, kPlayerProbeGroup, 0, {0, 64}});
    scene.sensors.push_back({ShapeDef::box(8, 60), {}, kPlayerProbeGroup, 0, {-36, 0}});
    scene.sensors.push_back({ShapeDef::box(8, 60), {}, kPlayerProbeGroup, 0, {36, 0}});

    // Enemies: boxes and circles 60 across, dropped from 40 to 220 px above the ground, each with a ground
    // probe and a hurt area.
    const float span = -2 * kStripLeft - 400;
    // Enemies share the span evenly: 1560 px apart for n = 10, but 15.6 px for n = 1000, where
    // they overlap. They may, since their group does not list itself.
    for (int k = 0; k < n; ++k)
    {
        BodyDef enemy;
        enemy.shape = k % 2 == 0 ? ShapeDef::box(60, 60) : ShapeDef::circle(30);
        const float x = kStripLeft + 200 + span * (static_cast<float>(k) + 0.5f) / static_cast<float>(n);
        enemy.position = {x, groundHeight(x) - 30 - 40 - 60 * static_cast<float>(k % 4)};
        enemy.group = kEnemyGroup;
        const int index = static_cast<int>(scene.bodies.size());
        scene.bodies.push_back(enemy);
        scene.sensors.push_back({ShapeDef::box(40, 6), {}, kEnemyProbeGroup, index, {0, 34}});
        scene.sensors.push_back({ShapeDef::circle(40), {}, kHurtGroup, index, {0, 0}});
    }
    // Has to run before the triggers are added: their parent of -1 would index outside bodies.
    for (SensorDef& sensor : scene.sensors)
    {
        const Vec& carrier = scene.bodies[sensor.parent].position;
        sensor.position = {carrier.x + sensor.offset.x, carrier.y + sensor.offset.y};
    }

    // Level triggers standing on the ground, reaching 10 px into it.
    for (int j = 0; j < kTriggers; ++j)
    {
        const float x = kStripLeft + 200 + span * (static_cast<float>(j) + 0.5f) / kTriggers;
        scene.sensors.push_back({ShapeDef::box(160, 200), {x, groundHeight(x) - 90}, kTriggerGroup, -1, {}});
    }

    // Moving groups list what they meet; colliders and sensors list nothing.
    scene.groups = {
        {kPlayerGroup, false, false, {{kLevelGroup, true}, {kTriggerGroup, false}, {kHurtGroup, false}}},
        {kPlayerProbeGroup, false, false, {{kLevelGroup, false}}},
        {kLevelGroup, false, false, {}},
        {kEnemyGroup, false, false, {{kLevelGroup, true}, {kTriggerGroup, false}}},
        {kEnemyProbeGroup, false, false, {{kLevelGroup, false}}},
        {kHurtGroup, false, false, {}},
        {kTriggerGroup, false, false, {}},
    };
    // No group tests itself here, so one table serves both broad phases. Player and enemies do not
    // list each other either, which is why bodiesCollide is false.
    scene.gridGroups = scene.groups;
    scene.bodiesCollide = false;
    scene.extentMin = {kStripLeft - 100, -800};
    scene.extentMax = {-kStripLeft + 100, 400};
    return scene;
}

SceneDescription SceneDescription::rain(int n)
{
    SceneDescription scene;
    scene.name = "Rain";
    scene.cellSize = 64;
    // About the distance a body falls at its terminal speed in one run of 410 steps.
    constexpr float kFall = 12600;
    constexpr float kSpacing = 60;
    // A nearly square block: n = 300 gives 18 columns and 17 rows, the last partly filled. n must
    // be at least 1, as the next line divides by columns.
    const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    const int rows = (n + columns - 1) / columns;
    const float height = static_cast<float>(rows) * kSpacing;

    std::mt19937 random(20240611u);
    for (int k = 0; k < n; ++k)
    {
        BodyDef body;
        body.shape = k % 2 == 0 ? ShapeDef::box(20, 20) : ShapeDef::circle(10);
        const float column = static_cast<float>(k % columns) - static_cast<float>(columns - 1) / 2;
        const float row = static_cast<float>(k / columns);
        // A braced list is evaluated left to right, so the generator's draws keep a fixed order:
        // x, y, then the two velocities. Passing them as function arguments would lose that.
        body.position = {column * kSpacing + uniform(random, -10, 10),
                         -kFall / 2 - row * kSpacing - kSpacing / 2 + uniform(random, -10, 10)};
        body.velocity = {uniform(random, -200, 200), uniform(random, -200, 200)};
        body.group = 1;
        scene.bodies.push_back(body);
    }
    // The group broad phase pairs a self-testing group's bodies once; the grid only pairs the groups a group
    // lists, so there the group lists itself.
    scene.groups = {{1, true, true, {}}};
    scene.gridGroups = {{1, false, false, {{1, true}}}};
    scene.bodiesCollide = true;
    const float halfWidth = static_cast<float>(columns) * kSpacing / 2 + 200;
    scene.extentMin = {-halfWidth, -kFall / 2 - height - 100};
    scene.extentMax = {halfWidth, kFall / 2 + 200};
    return scene;
}

SceneDescription SceneDescription::pile(int n)
{
    SceneDescription scene;
    scene.name = "Pile";
    scene.cellSize = 96;
    constexpr float kFloorTop = 200;
    constexpr float kSpacing = 60;
    constexpr int kPerColumn = 10;
    // Rounds up, so no column exceeds 10 boxes: n = 35 gives 4 columns, filled layer by layer,
    // with 3 boxes in the ninth layer.
    const int columns = (n + kPerColumn - 1) / kPerColumn;
    const float floorWidth = static_cast<float>(columns) * kSpacing + 400;

    scene.colliders.push_back({ShapeDef::box(floorWidth, 40), {0, kFloorTop + 20}, 3});
    scene.surface = {{-floorWidth / 2, kFloorTop}, {floorWidth / 2, kFloorTop}};
    for (int k = 0; k < n; ++k)
    {
        BodyDef body;
        body.shape = ShapeDef::box(40, 40);
        const float column = static_cast<float>(k % columns) - static_cast<float>(columns - 1) / 2;
        const float level = static_cast<float>(k / columns);
        // Half a box is 20 px, so the lowest layer starts 1 px above the floor and each further
        // layer 2 px above the one below; columns leave 20 px gaps.
        body.position = {column * kSpacing, kFloorTop - 21 - level * 42};
        body.group = 6;
        scene.bodies.push_back(body);
    }
    // The boxes list the floor and themselves: the moving side of a pair comes first.
    scene.groups = {{3, false, false, {}}, {6, false, false, {{3, true}, {6, true}}}};
    scene.gridGroups = scene.groups;
    scene.bodiesCollide = true;
    scene.extentMin = {-floorWidth / 2 - 100, kFloorTop - (kPerColumn + 2) * 42 - 200};
    scene.extentMax = {floorWidth / 2 + 100, kFloorTop + 200};
    return scene;
}

} // namespace physicsbench
