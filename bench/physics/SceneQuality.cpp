/*
 * Turns the moving bodies' positions into figures for how far a simulation let them sink into
 * things. Each addStep finds the deepest sinking into the ground and, where bodies collide, the
 * deepest overlap of two bodies, then folds the larger into a running maximum and sum. Shapes are
 * looked up by body index, so positions must follow the scene's order.
 */
#include "bench/physics/SceneQuality.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace physicsbench
{

namespace
{

/// Half extents of the box around a shape.
Vec halfExtents(const ShapeDef& shape)
{
    switch (shape.kind)
    {
        case ShapeDef::Kind::Box:
            return {shape.halfWidth, shape.halfHeight};
        case ShapeDef::Kind::Circle:
            return {shape.radius, shape.radius};
        default:
        {
            Vec half;
            for (const Vec& p : shape.points)
            {
                half.x = std::max(half.x, std::fabs(p.x));
                half.y = std::max(half.y, std::fabs(p.y));
            }
            return half;
        }
    }
}

bool isRound(const ShapeDef& shape)
{
    return shape.kind == ShapeDef::Kind::Circle;
}

/// Depth of a circle in an axis-aligned box; 0 when they are apart.
float circleInBox(const Vec& centre, float radius, const Vec& boxCentre, const Vec& half)
{
    const float dx = centre.x - boxCentre.x;
    const float dy = centre.y - boxCentre.y;
    // With the centre inside, the depth is the radius plus the way to the nearest side: radius 10,
    // half size 10, dx = 4 and dy = 0 give 10 + 6 = 16.
    if (std::fabs(dx) <= half.x && std::fabs(dy) <= half.y)
        return radius + std::min(half.x - std::fabs(dx), half.y - std::fabs(dy));
    // Nearest point of the box to the centre. An offset of (13, 14) with half size 10 is 5 px from
    // the corner, so radius 10 is 5 deep. A gap comes out negative, which deepestOverlap's maximum
    // from 0 drops.
    const float qx = std::clamp(dx, -half.x, half.x);
    const float qy = std::clamp(dy, -half.y, half.y);
    return radius - std::sqrt((dx - qx) * (dx - qx) + (dy - qy) * (dy - qy));
}

/// Penetration depth of two bodies that do not turn; 0 or less when they are apart.
float overlapDepth(const ShapeDef& a, const Vec& pa, const ShapeDef& b, const Vec& pb)
{
    if (isRound(a) && isRound(b))
    {
        const float dx = pb.x - pa.x;
        const float dy = pb.y - pa.y;
        return a.radius + b.radius - std::sqrt(dx * dx + dy * dy);
    }
    if (isRound(a))
        return circleInBox(pa, a.radius, pb, halfExtents(b));
    if (isRound(b))
        return circleInBox(pb, b.radius, pa, halfExtents(a));
    // Polygons count as their surrounding box here. The smaller overlap is the shortest move that
    // parts the two: 40 px boxes 39 px apart in y only are 1 px deep.
    const Vec ha = halfExtents(a);
    const Vec hb = halfExtents(b);
    const float ox = ha.x + hb.x - std::fabs(pb.x - pa.x);
    const float oy = ha.y + hb.y - std::fabs(pb.y - pa.y);
    return ox > 0 && oy > 0 ? std::min(ox, oy) : 0;
}

} // namespace

SceneQuality::SceneQuality(const SceneDescription& scene) : m_scene(scene) {}

void SceneQuality::addStep(const std::vector<Vec>& positions)
{
    float deepest = 0;
    int below = 0;
    // Without this check a scene with no ground, such as rain, would count every body as
    // tunnelled, since isBelowGround is true where there is no surface.
    if (!m_scene.surface.empty())
    {
        // A body whose centre went through the ground counts as tunnelled, not as a deep penetration.
        for (std::size_t i = 0; i < positions.size(); ++i)
        {
            if (isBelowGround(positions[i]))
                ++below;
            else
                deepest = std::max(deepest, groundPenetration(m_scene.bodies[i], positions[i]));
        }
    }
    if (m_scene.bodiesCollide)
        deepest = std::max(deepest, deepestOverlap(positions));

    ++m_steps;
    m_maxPenetration = std::max(m_maxPenetration, deepest);
    m_penetrationSum += deepest;
    // Overwritten, not summed: only the last step's count remains.
    m_tunnelled = below;
}

float SceneQuality::groundPenetration(const BodyDef& body, const Vec& position) const
{
    float y = 0;
    float cosine = 1;
    Vec up;
    Vec onLine;
    float deepest = 0;
    if (isRound(body.shape))
    {
        if (m_scene.surfaceAt(position.x, y, cosine, up, onLine))
        {
            // Measured along the piece's upward normal, so a slope does not distort it: radius 30
            // at distance 28 is 2 px deep.
            const float distance = (position.x - onLine.x) * up.x + (position.y - onLine.y) * up.y;
            deepest = std::max(deepest, body.shape.radius - distance);
        }
        return deepest;
    }
    std::vector<Vec> corners;
    if (body.shape.kind == ShapeDef::Kind::Box)
    {
        const float w = body.shape.halfWidth;
        const float h = body.shape.halfHeight;
        corners = {{-w, -h}, {w, -h}, {w, h}, {-w, h}};
    }
    else
    {
        corners = body.shape.points;
    }
    for (const Vec& corner : corners)
    {
        const Vec p{position.x + corner.x, position.y + corner.y};
        // The cosine turns vertical depth into perpendicular depth: 10 px under a piece with
        // cosine 0.8 is 8 px deep. Corners beyond the surface's ends are skipped.
        if (m_scene.surfaceAt(p.x, y, cosine, up, onLine))
            deepest = std::max(deepest, (p.y - y) * cosine);
    }
    return deepest;
}

bool SceneQuality::isBelowGround(const Vec& position) const
{
    float y = 0;
    float cosine = 1;
    Vec up;
    Vec onLine;
    if (!m_scene.surfaceAt(position.x, y, cosine, up, onLine))
        return true;
    return position.y > y;
}

float SceneQuality::deepestOverlap(const std::vector<Vec>& positions) const
{
    // Sweep along x over the bodies sorted by their left edge.
    const std::size_t count = positions.size();
    std::vector<float> left(count);
    std::vector<float> right(count);
    for (std::size_t i = 0; i < count; ++i)
    {
        const float half = halfExtents(m_scene.bodies[i].shape).x;
        left[i] = positions[i].x - half;
        right[i] = positions[i].x + half;
    }
    std::vector<std::size_t> order(count);
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return left[a] < left[b]; });

    float deepest = 0;
    for (std::size_t i = 0; i < count; ++i)
    {
        const std::size_t a = order[i];
        // The first body starting past a's right edge ends the search, as later ones in the order
        // start no further left. Starting at i + 1 meets each pair once.
        for (std::size_t j = i + 1; j < count && left[order[j]] <= right[a]; ++j)
        {
            const std::size_t b = order[j];
            deepest = std::max(
                deepest, overlapDepth(m_scene.bodies[a].shape, positions[a], m_scene.bodies[b].shape, positions[b]));
        }
    }
    return deepest;
}

} // namespace physicsbench
