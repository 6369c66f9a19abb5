#ifndef TESTS_SHARED_DRAWNINK_H
#define TESTS_SHARED_DRAWNINK_H

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/Transform.hpp>
#include <SFML/Graphics/Vertex.hpp>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

/// Where a picture's ink lies, for the tests and the end-to-end driver alike: which of a picture's pixels are ink (its
/// texture's or its own file's), and where they lie in the world, mapped as the drawing maps them. Header only.
namespace drawnink
{

/// A box: x from left to right, y from top to bottom (the outer edges of the first and last pixels). The box
/// operations of the tests and the driver.
struct Box
{
    float left = 0.f;
    float top = 0.f;
    float right = 0.f;
    float bottom = 0.f;

    /// The box of the single point (x, y) (empty, but a start for including).
    static Box at(float x, float y) { return Box{x, y, x, y}; }

    bool empty() const { return right <= left || bottom <= top; }
    /// Whether their insides meet.
    bool overlaps(const Box& other) const
    {
        return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
    }
    /// Whether they overlap or touch.
    bool meets(const Box& other) const
    {
        return left <= other.right && other.left <= right && top <= other.bottom && other.top <= bottom;
    }
    /// Whether (x, y) lies in the box, edges included.
    bool holds(float x, float y) const { return x >= left && x <= right && y >= top && y <= bottom; }
    /// The part inside other (empty when they do not overlap).
    Box within(const Box& other) const
    {
        return Box{std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
                   std::min(bottom, other.bottom)};
    }
    /// The box holding both.
    Box united(const Box& other) const
    {
        return Box{std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
                   std::max(bottom, other.bottom)};
    }
    /// The box grown by by on every side.
    Box grown(float by) const { return Box{left - by, top - by, right + by, bottom + by}; }
    /// The box holding it and (x, y).
    Box including(float x, float y) const
    {
        return Box{std::min(left, x), std::min(top, y), std::max(right, x), std::max(bottom, y)};
    }
};

/// The map from texture pixels to the world of quad (a sprite's quad in its own space, with texture coordinates: its
/// texture rectangle, trim offset, turned region and flips) drawn under transform (the sprite's); false for a quad
/// that maps no area. The driver reads drawn sprites so, their textures bound.
inline bool textureToWorld(const std::array<sf::Vertex, 4>& quad, const sf::Transform& transform, sf::Transform& map)
{
    // The quad maps texture coordinates to its own space affinely: its first corner, and the edges to the second
    // and the fourth.
    const sf::Vector2f t0 = quad[0].texCoords;
    const sf::Vector2f tu = quad[1].texCoords - t0;
    const sf::Vector2f tv = quad[3].texCoords - t0;
    const sf::Vector2f pu = quad[1].position - quad[0].position;
    const sf::Vector2f pv = quad[3].position - quad[0].position;
    const float determinant = tu.x * tv.y - tu.y * tv.x;
    if (determinant == 0.f)
        return false;
    // Texture point d (from t0) has quad coordinates u = (d x tv) / det, v = (tu x d) / det.
    const float ux = tv.y / determinant, uy = -tv.x / determinant;
    const float vx = -tu.y / determinant, vy = tu.x / determinant;
    const sf::Transform local(pu.x * ux + pv.x * vx, pu.x * uy + pv.x * vy, quad[0].position.x, pu.y * ux + pv.y * vx,
                              pu.y * uy + pv.y * vy, quad[0].position.y, 0.f, 0.f, 1.f);
    map = transform * local * sf::Transform().translate(-t0);
    return true;
}

/// The map from a picture's own pixels to the world as a sprite showing it draws them, from the sprite's sizes alone
/// (the game tests' pictures have sizes and no texture): the picture of size placed with relativeOrigin (a fraction
/// of size) on position, scaled (a negative scale mirrors), turned by degrees about position, mirrored across its
/// width while flipped.
inline sf::Transform pictureToWorld(sf::Vector2f position, sf::Vector2f size, sf::Vector2f relativeOrigin,
                                    sf::Vector2f scale, float degrees, bool flipX)
{
    sf::Transform map;
    map.translate(position).rotate(degrees).scale(scale).translate(-relativeOrigin.x * size.x,
                                                                   -relativeOrigin.y * size.y);
    if (flipX)
        map.translate(size.x, 0.f).scale(-1.f, 1.f);
    return map;
}

/// The box of points (texture pixels' corners) under map; empty for fewer than two points.
inline Box boxOf(const sf::Transform& map, const std::vector<sf::Vector2f>& points)
{
    if (points.size() < 2)
        return Box{};
    const sf::Vector2f first = map.transformPoint(points.front());
    Box box = Box::at(first.x, first.y);
    for (const sf::Vector2f& point : points)
    {
        const sf::Vector2f world = map.transformPoint(point);
        box = box.including(world.x, world.y);
    }
    return box;
}

/// The box of a rectangle of pixels (left, top, width, height) under map; empty for an empty rectangle.
inline Box boxOf(const sf::Transform& map, const sf::IntRect& ink)
{
    if (ink.width <= 0 || ink.height <= 0)
        return Box{};
    const auto left = static_cast<float>(ink.left);
    const auto top = static_cast<float>(ink.top);
    const auto right = static_cast<float>(ink.left + ink.width);
    const auto bottom = static_cast<float>(ink.top + ink.height);
    return boxOf(map, std::vector<sf::Vector2f>{{left, top}, {right, top}, {right, bottom}, {left, bottom}});
}

/// The box of the pixels from (left, top) to (right, bottom), both included (an ink's inclusive bounds), under map;
/// empty when right < left or bottom < top.
inline Box boxOf(const sf::Transform& map, int left, int top, int right, int bottom)
{
    return boxOf(map, sf::IntRect(left, top, right - left + 1, bottom - top + 1));
}

/// A region's ink: the box of its pixels whose alpha is above 0 (left, top, width, height: the picture's pixels),
/// width 0 for none; and, when asked, the convex hull of those pixels' corners, which holds the box of the ink however
/// the picture is turned.
struct Ink
{
    sf::IntRect box;
    std::vector<sf::Vector2f> hull;
};

/// The convex hull of points (monotone chain), without points on its edges.
inline std::vector<sf::Vector2f> hullOf(std::vector<sf::Vector2f> points)
{
    const auto cross = [](const sf::Vector2f& o, const sf::Vector2f& a, const sf::Vector2f& b)
    { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
    std::sort(points.begin(), points.end(),
              [](const sf::Vector2f& a, const sf::Vector2f& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    points.erase(std::unique(points.begin(), points.end()), points.end());
    if (points.size() < 3)
        return points;
    std::vector<sf::Vector2f> hull(2 * points.size());
    std::size_t k = 0;
    for (const sf::Vector2f& point : points)
    {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], point) <= 0.f)
            --k;
        hull[k++] = point;
    }
    for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;)
    {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], points[i]) <= 0.f)
            --k;
        hull[k++] = points[i];
    }
    hull.resize(k - 1);
    return hull;
}

/// The ink of region of a width x height picture whose alpha bytes lie step bytes apart from alpha (1: an alpha
/// plane; 4: the alpha of RGBA pixels at alpha = the pixels + 3), rows from the top; clipped to the picture. With
/// withHull, its hull too.
inline Ink inkOf(const std::uint8_t* alpha, int width, int height, const sf::IntRect& region, int step = 1,
                 bool withHull = true)
{
    const int x0 = std::max(region.left, 0);
    const int y0 = std::max(region.top, 0);
    const int x1 = std::min(region.left + region.width, width);
    const int y1 = std::min(region.top + region.height, height);
    int left = x1;
    int right = x0 - 1;
    int top = y1;
    int bottom = y0 - 1;
    // The corners of each row's first and last inked pixels.
    std::vector<sf::Vector2f> corners;
    for (int y = y0; y < y1; ++y)
    {
        const std::uint8_t* row =
            alpha + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * static_cast<std::size_t>(step);
        int first = x1;
        int last = x0 - 1;
        for (int x = x0; x < x1; ++x)
            if (row[static_cast<std::size_t>(x) * static_cast<std::size_t>(step)] != 0)
            {
                first = std::min(first, x);
                last = x;
            }
        if (last < first)
            continue;
        left = std::min(left, first);
        right = std::max(right, last);
        top = std::min(top, y);
        bottom = y;
        if (!withHull)
            continue;
        const auto fx = static_cast<float>(first);
        const auto lx = static_cast<float>(last + 1);
        const auto fy = static_cast<float>(y);
        corners.insert(corners.end(), {{fx, fy}, {lx, fy}, {fx, fy + 1.f}, {lx, fy + 1.f}});
    }
    if (right < left)
        return Ink{};
    return Ink{sf::IntRect(left, top, right - left + 1, bottom - top + 1),
               withHull ? hullOf(std::move(corners)) : std::vector<sf::Vector2f>{}};
}

} // namespace drawnink

#endif
