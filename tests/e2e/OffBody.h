#ifndef TESTS_E2E_OFFBODY_H
#define TESTS_E2E_OFFBODY_H

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/Transform.hpp>
#include <SFML/Graphics/Vertex.hpp>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace e2e
{

/// Whether a body lies where its picture is drawn: the decision of the driver's "offbody" check, in world pixels.
namespace offbody
{

/// A box: x from left to right, y from top to bottom (the outer edges).
struct Box
{
    float left = 0.f;
    float top = 0.f;
    float right = 0.f;
    float bottom = 0.f;

    bool empty() const { return right <= left || bottom <= top; }
    bool overlaps(const Box& other) const
    {
        return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
    }
    /// The part inside other (empty when they do not overlap).
    Box within(const Box& other) const
    {
        return Box{std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
                   std::min(bottom, other.bottom)};
    }
};

enum class Side
{
    Left,
    Right,
    Top,
    Bottom
};
const char* sideName(Side side);

/// What a body is to the hero: a character's main body lies under its figure; a solid (he stands on it or is stopped
/// by it) lies under its picture, and its picture reaches no further than its body where he meets it.
enum class Role
{
    Character,
    Solid
};

/// A body may lie this far beyond its picture's ink.
constexpr float BodyTolerance = 3.f;
/// A solid's picture may reach this far beyond its body on the sides the hero meets (top, left, right).
constexpr float ReachTolerance = 10.f;

/// One side that fails: px above 0 is the body's excess beyond the ink, below 0 the ink's reach beyond a solid body.
struct Finding
{
    Side side;
    float px;
};

/// An exception the look needs: an owner's (the entity's class or the level table's name; null: any) pictures (a
/// name, or names' beginning ended by '*'; null: any) whose side may fail by at most most px, in the given sense
/// (reach: the picture beyond the body), and why.
struct Exception
{
    const char* owner;
    const char* picture;
    Side side;
    bool reach;
    float most;
    const char* why;
};
/// The table.
const std::vector<Exception>& exceptions();

/// The sides that fail, against the body now and against it where it was when the picture may have been placed
/// (earlier: at the last update's start and end), each side judged on the box that fits it best, so a picture one
/// update behind its body does not fail; a body's part beyond the ink that the ground holds (the section's ground,
/// which its own picture draws), 3 px spared, does not fail; exceptions of who (owner or picture) left out. With seen
/// (the view) not empty, ink and bodies are judged on their parts in it: what lies beyond the view is not shown.
std::vector<Finding> judge(const Box& ink, const Box& body, const std::vector<Box>& earlier, Role role,
                           const std::string& owner, const std::string& picture, const std::vector<Box>& ground = {},
                           const Box& seen = {});

/// Where the ink (texture pixels, as a rectangle of the texture) lies in the world when quad (the sprite's quad in
/// its own space, with texture coordinates) is drawn under transform; empty for empty ink.
Box drawnBox(const std::array<sf::Vertex, 4>& quad, const sf::Transform& transform, const sf::IntRect& ink);
/// The same for ink given by the points that hold it (a convex hull, texture pixels): the box of the points drawn,
/// exact for a turned picture; empty for fewer than two points.
Box drawnBox(const std::array<sf::Vertex, 4>& quad, const sf::Transform& transform,
             const std::vector<sf::Vector2f>& ink);

} // namespace offbody

} // namespace e2e

#endif
