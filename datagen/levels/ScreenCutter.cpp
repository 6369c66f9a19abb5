/*
 * Turns a layout's world-pixel ground into pieces for one screen, measured from that screen's
 * corner. Rectangles are simply intersected with the screen, while polygons pass through clip, a
 * shift to the corner, tidy and thin in that order. Each stage relies on the one before: clipping
 * can leave repeated or collinear points, which tidy removes, and thin divides by edge lengths
 * that must not be zero.
 */
#include "datagen/levels/ScreenCutter.h"

#include <algorithm>
#include <cmath>

namespace datagen
{

namespace
{

/// Points closer than this to their neighbours' line are dropped.
constexpr float CollinearDistance = 0.05f;

// Twice the signed area of triangle abc; divided by the length of ab, its size is the distance of
// c from the line through a and b.
float cross(const Point2& a, const Point2& b, const Point2& c)
{
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

float distance(const Point2& a, const Point2& b)
{
    return std::hypot(b.x - a.x, b.y - a.y);
}

/// Twice the signed area, positive for clockwise on screen (y down).
float signedArea(const std::vector<Point2>& points)
{
    // The unit square (0, 0), (1, 0), (1, 1), (0, 1), clockwise with y down, sums to 2.
    float sum = 0.f;
    for (std::size_t i = 0; i < points.size(); ++i)
    {
        const Point2& a = points[i];
        const Point2& b = points[(i + 1) % points.size()];
        sum += a.x * b.y - b.x * a.y;
    }
    return sum;
}

/// One Sutherland-Hodgman pass: keeps the side of the line where inside(p) holds.
template <typename Inside, typename Cross>
std::vector<Point2> clipEdge(const std::vector<Point2>& points, Inside inside, Cross crossing)
{
    std::vector<Point2> out;
    for (std::size_t i = 0; i < points.size(); ++i)
    {
        const Point2& current = points[i];
        const Point2& previous = points[(i + points.size() - 1) % points.size()];
        const bool in = inside(current);
        // The crossing goes in before the current point to keep the outline's order. It is
        // computed only when the two ends lie on different sides, so their coordinates across the
        // line differ and the division in crossing cannot be by zero.
        if (in != inside(previous))
            out.push_back(crossing(previous, current));
        if (in)
            out.push_back(current);
    }
    return out;
}

float rounded(float value)
{
    return std::round(value * 100.f) / 100.f;
}

} // namespace

std::vector<Point2> ScreenCutter::clip(const std::vector<Point2>& points, float left, float top, float right,
                                       float bottom)
{
    // Interpolates along the edge and sets the clipped coordinate exactly to the border. From
    // (-10, 0) to (10, 20) with x = 0 the result is (0, 10).
    auto atX = [](float x) {
        return [x](const Point2& a, const Point2& b) { return Point2{x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)}; };
    };
    auto atY = [](float y) {
        return [y](const Point2& a, const Point2& b) { return Point2{a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y}; };
    };
    // Each pass clips what the previous one left. A polygon wholly outside becomes empty and
    // passes through the remaining passes unchanged.
    std::vector<Point2> out = points;
    out = clipEdge(
        out, [left](const Point2& p) { return p.x >= left; }, atX(left));
    out = clipEdge(
        out, [right](const Point2& p) { return p.x <= right; }, atX(right));
    out = clipEdge(
        out, [top](const Point2& p) { return p.y >= top; }, atY(top));
    out = clipEdge(
        out, [bottom](const Point2& p) { return p.y <= bottom; }, atY(bottom));
    return out;
}

std::vector<Point2> ScreenCutter::tidy(std::vector<Point2> points)
{
    // Rounding comes first because it can make neighbouring points coincide or line up, which the
    // loop below then removes.
    for (Point2& point : points)
        point = Point2{rounded(point.x), rounded(point.y)};
    bool changed = true;
    // Removing a point gives its neighbours new neighbours, so the scan starts again after each
    // removal. It ends when nothing changes or fewer than three points remain, and callers must
    // expect such a remnant.
    while (changed && points.size() >= 3)
    {
        changed = false;
        for (std::size_t i = 0; i < points.size(); ++i)
        {
            const Point2& previous = points[(i + points.size() - 1) % points.size()];
            const Point2& next = points[(i + 1) % points.size()];
            const float chord = distance(previous, next);
            const bool repeated = distance(previous, points[i]) < 0.005f;
            // A near-zero chord means the outline runs out and back, so the point is a spike.
            // Otherwise the distance test is multiplied out: for (0, 0), (50, 0.04), (100, 0) the
            // cross product is 4 in size, below 0.05 * 100 = 5, and the middle point goes.
            const bool onLine =
                chord < 0.005f || std::fabs(cross(previous, points[i], next)) <= CollinearDistance * chord;
            if (repeated || onLine)
            {
                points.erase(points.begin() + static_cast<std::ptrdiff_t>(i));
                changed = true;
                break;
            }
        }
    }
    if (points.size() >= 3 && signedArea(points) < 0.f)
        std::reverse(points.begin(), points.end());
    return points;
}

bool ScreenCutter::thin(const std::vector<Point2>& points)
{
    if (points.size() < 3)
        return true;
    for (std::size_t i = 0; i < points.size(); ++i)
    {
        const Point2& a = points[i];
        const Point2& b = points[(i + 1) % points.size()];
        const float length = distance(a, b);
        float across = 0.f;
        // Finds how far the polygon reaches from this edge's line. A convex shape is narrowest at
        // right angles to one of its edges, so trying each edge is enough: a slab 100 by 0.8 is
        // thin by its long side.
        for (const Point2& point : points)
            across = std::max(across, std::fabs(cross(a, b, point)) / length);
        if (across < 1.f)
            return true;
    }
    return false;
}

std::vector<CutPiece> ScreenCutter::cut(const LevelLayout& layout, const LevelZone& zone)
{
    const float left = static_cast<float>(zone.x);
    const float top = static_cast<float>(zone.y);
    const float right = left + LevelLayout::ScreenWidth;
    const float bottom = top + LevelLayout::ScreenHeight;
    std::vector<CutPiece> pieces;
    for (const GroundRect& rect : layout.rects())
    {
        const float x0 = std::max(rect.x, left);
        const float y0 = std::max(rect.y, top);
        const float x1 = std::min(rect.x + rect.width, right);
        const float y1 = std::min(rect.y + rect.height, bottom);
        // Also drops rectangles wholly outside, whose difference is zero or negative. A block from
        // x = 1200 to 1400 becomes 80 wide at x = 1200 on the first screen and 120 wide at x = 0
        // on the next.
        if (x1 - x0 < 1.f || y1 - y0 < 1.f)
            continue;
        CutPiece piece;
        piece.id = rect.id;
        piece.isRect = true;
        piece.x = rounded(x0 - left);
        piece.y = rounded(y0 - top);
        piece.width = rounded(x1 - x0);
        piece.height = rounded(y1 - y0);
        pieces.push_back(piece);
    }
    for (const GroundPolygon& polygon : layout.polygons())
    {
        std::vector<Point2> points = clip(polygon.points, left, top, right, bottom);
        for (Point2& point : points)
            point = Point2{point.x - left, point.y - top};
        points = tidy(points);
        // Catches polygons that missed the screen too, since they arrive here with no points.
        if (thin(points))
            continue;
        CutPiece piece;
        piece.id = polygon.id;
        piece.points = points;
        pieces.push_back(piece);
    }
    return pieces;
}

} // namespace datagen
