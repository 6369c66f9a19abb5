#ifndef TESTS_SHARED_DRAWNINK_H
#define TESTS_SHARED_DRAWNINK_H

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/Transform.hpp>
#include <SFML/Graphics/Vertex.hpp>

#include <algorithm>
#include <array>
#include <vector>

/// Where a picture's ink lies in the world, for the tests and the end-to-end driver alike: a picture's pixels (its
/// texture's or its own file's) mapped as the drawing maps them. Header only.
namespace drawnink
{

/// A box: x from left to right, y from top to bottom (the outer edges of the first and last pixels).
struct Box
{
    float left = 0.f;
    float top = 0.f;
    float right = 0.f;
    float bottom = 0.f;

    bool empty() const { return right <= left || bottom <= top; }
};

/// The map from texture pixels to the world of quad (a sprite's quad in its own space, with texture coordinates)
/// drawn under transform; false for a quad that maps no area.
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

/// The box of points (texture pixels' corners) under map; empty for fewer than two points.
inline Box boxOf(const sf::Transform& map, const std::vector<sf::Vector2f>& points)
{
    if (points.size() < 2)
        return Box{};
    Box box{};
    bool first = true;
    for (const sf::Vector2f& point : points)
    {
        const sf::Vector2f world = map.transformPoint(point);
        box.left = first ? world.x : std::min(box.left, world.x);
        box.right = first ? world.x : std::max(box.right, world.x);
        box.top = first ? world.y : std::min(box.top, world.y);
        box.bottom = first ? world.y : std::max(box.bottom, world.y);
        first = false;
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

} // namespace drawnink

#endif
