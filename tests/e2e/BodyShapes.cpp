/*
 * Turns a physics body into a box, and on request an outline, in world coordinates. outlineOf and
 * boxOf share shapeOf, which takes a convex shape's own points and treats any other shape as a
 * disc around the body's position.
 */
#include "tests/e2e/BodyShapes.h"

#include "Physics/BoundingConvex.h"
#include "Physics/BoundingShape.h"
#include "Physics/PhysicObject.h"

#include <array>
#include <cmath>
#include <vector>

namespace e2e
{

namespace offbody
{

namespace
{

/// The box holding body's shape in the world and, given corners, its outline's corners in order; false without a
/// shape.
bool shapeOf(const kinra::PhysicObject& body, Box& box, std::vector<sf::Vector2f>* corners)
{
    if (corners != nullptr)
        corners->clear();
    kinra::BoundingShape* shape = nullptr;
    body.getBoundingShapeTo(shape);
    if (shape == nullptr)
        return false;
    if (const kinra::BoundingConvex* convex = kinra::BoundingConvex::asConvex(shape))
    {
        // Reused from call to call to spare allocations, which ties the function to one thread.
        static std::vector<kinra::Vector2<float>> points;
        points.clear();
        convex->getWorldPoints(points);
        if (points.empty())
            return false;
        // Starting from a real point keeps the origin out of the box: points at x 100 and 140 give
        // 100 to 140, not 0 to 140.
        box = Box::at(points.front().x, points.front().y);
        for (const kinra::Vector2<float>& point : points)
        {
            box = box.including(point.x, point.y);
            if (corners != nullptr)
                corners->push_back({point.x, point.y});
        }
        return true;
    }
    const kinra::Vector2<float> centre = body.getPosition();
    const float radius = body.getRadius();
    box = Box{centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius};
    if (corners != nullptr)
    {
        // Unit corners 45 degrees apart, worked out once. A disc of radius 10 at (50, 20) gets its
        // first corner at (60, 20).
        static const std::array<sf::Vector2f, 8> octagon = []
        {
            std::array<sf::Vector2f, 8> turns;
            for (int i = 0; i < 8; ++i)
            {
                const float angle = static_cast<float>(i) * 3.14159265f / 4.f;
                turns[static_cast<std::size_t>(i)] = {std::cos(angle), std::sin(angle)};
            }
            return turns;
        }();
        for (const sf::Vector2f& turn : octagon)
            corners->push_back({centre.x + radius * turn.x, centre.y + radius * turn.y});
    }
    // A radius of zero counts as no shape, although box and corners are already filled, so callers
    // must go by the result.
    return radius > 0.f;
}

} // namespace

bool outlineOf(const kinra::PhysicObject& body, Outline& outline)
{
    return shapeOf(body, outline.box, &outline.corners);
}

bool boxOf(const kinra::PhysicObject& body, Box& box)
{
    return shapeOf(body, box, nullptr);
}

bool inWorld(const kinra::PhysicObject& body)
{
    return body.isRegistered() && body.isActive();
}

} // namespace offbody

} // namespace e2e
