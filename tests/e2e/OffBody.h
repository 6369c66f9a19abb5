#ifndef TESTS_E2E_OFFBODY_H
#define TESTS_E2E_OFFBODY_H

#include "game/states/LevelRow.h"
#include "tests/shared/DrawnInk.h"
#include "tests/shared/Figures.h"

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/Transform.hpp>
#include <SFML/Graphics/Vertex.hpp>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

namespace e2e
{

/// Whether a body lies where its picture is drawn: the decision of the driver's "offbody" check, in world pixels.
namespace offbody
{

/// Whether the levels of group are judged: the side-view levels, and the prison (seen from the side, its floor
/// without gravity, whose bodies are footprints).
bool judgesLevel(LevelGroup group);

using Box = drawnink::Box;

enum class Side
{
    Left,
    Right,
    Top,
    Bottom
};
const char* sideName(Side side);

/// What a body is to the hero: a character's main body and its figure reach beyond each other no further than the
/// row of the figures' table of the picture it shows; a solid (he stands on it or is stopped by it) and a hurting body
/// (its contact hurts him) lie under ink, and the pictures of their own lie over them (judgePicture).
enum class Role
{
    Character,
    Solid,
    Hurting
};

/// A body may lie this far beyond ink (a character's beyond its row's reach), a figure reach this far beyond its row's
/// reach, and a solid or hurting thing's picture this far beyond its bodies.
constexpr float BodyTolerance = 3.f;

/// Whether the section's painted pictures (its ground and hazard marks) ink a world point.
using Inked = std::function<bool(float x, float y)>;

/// A body's shape in the world: a convex outline's corners in order, or, without corners, its box.
struct Outline
{
    std::vector<sf::Vector2f> corners;
    Box box;
    /// Whether the shape holds (x, y).
    bool holds(float x, float y) const;
};

/// A filled shape drawn this frame, as ink: the triangle fan of its points around its centre (world pixels), as the
/// engine fills it.
struct Fan
{
    sf::Vector2f centre;
    std::vector<sf::Vector2f> ring;
    Box box;
    /// Whether a triangle of the fan holds (x, y), edges included.
    bool holds(float x, float y) const;
};
/// The fan of points (the shape's own, filled around its local origin) drawn under transform.
Fan fanOf(const std::vector<sf::Vector2f>& points, const sf::Transform& transform);

/// The points sampled over a shape where no ink lies within BodyTolerance, out of how many.
struct Bare
{
    std::vector<sf::Vector2f> points;
    int samples = 0;
    /// The sampling step (px).
    float step = 0.f;
};
/// Samples shape's part in part (a box) at most about limit times, a point bare unless ink (inked, or the box ink
/// when not empty) lies on it or BodyTolerance from it across or down.
Bare bareOf(const Outline& shape, const Box& part, const Inked& inked, const Box& ink, int limit);

/// What a frame shows of one body.
struct Look
{
    Role role = Role::Solid;
    Outline shape;
    /// Its box at the last update's start and end: a picture placed in that update may show either.
    std::vector<Box> earlier;
    /// Whether its own picture was drawn this frame, and where its ink lies.
    bool drawn = false;
    Box ink;
    /// A character showing a picture of a row of the figures' table: that row, and whether the picture is flipped
    /// (the row's left and right swapped); null: its picture's reach is not judged, nor its body's beyond it.
    const figures::Figure* figure = nullptr;
    bool flipped = false;
    /// A footprint on a floor seen without gravity (the prison): only whether anything is drawn over it, unless it is
    /// a character's judged by its figure's row.
    bool footprint = false;
};

enum class Kind
{
    /// The body beyond its picture's ink on a side (a character's beyond its row), the ground not inking that part.
    Beyond,
    /// The picture beyond the body on a side, past what the role (a character's row) allows.
    Reach,
    /// Part of a body no picture of its own draws lies under no ink.
    Bare,
    /// Nothing drawn over the body.
    Undrawn,
    /// A solid or hurting thing's picture drawn while all its bodies are off or gone.
    Bodiless
};
const char* kindName(Kind kind);

/// One failure: px the body's excess beyond the ink (Beyond), the picture's reach beyond the body (Reach, negative),
/// the longest side of the bare part's box (Bare); 0 for Undrawn and Bodiless.
struct Finding
{
    Kind kind;
    Side side;
    float px;
};

/// An exception the look needs: an owner's (the entity's class or the level table's name; null: any) pictures (a
/// name, or names' beginning ended by '*'; null: any) whose finding of kind (on side, for Beyond and Reach) may
/// reach at most most px; why, and the test that holds that reason.
struct Exception
{
    const char* owner;
    const char* picture;
    Kind kind;
    Side side;
    float most;
    const char* why;
    const char* test;
};
/// The table, every row bounded by MostExcepted.
const std::vector<Exception>& exceptions();
constexpr float MostExcepted = 45.f;

/// bareOf a shape's part at most about limit times against the section's ink (no box ink): bareOf itself, or a
/// caller's that keeps its answers for shapes and parts seen again.
using Sampler = std::function<Bare(const Outline& shape, const Box& part, int limit)>;

/// The findings on look in the view seen (ink and bodies judged on their parts in it), the section's pictures
/// inked as inked says; exceptions of who (owner or picture) left out. Each side is judged on the box of the body
/// (now or earlier; a place wholly out of the view kept whole) that fits it best, so a picture one update behind its
/// body does not fail, nor one wholly out of the view on the body's place at the last update.
std::vector<Finding> judge(const Look& look, const Box& seen, const Inked& inked, const std::string& owner,
                           const std::string& picture);
/// The same, the section's ink sampled by sample.
std::vector<Finding> judge(const Look& look, const Box& seen, const Sampler& sample, const std::string& owner,
                           const std::string& picture);
/// The findings of a body no picture of its own draws, from its bare points (bareOf over the whole body) in seen.
std::vector<Finding> judgeBare(const Bare& bare, const Box& seen, const std::string& owner, const std::string& picture);

/// What a frame shows of a solid or hurting thing's own pictures (a pair of bodies and pictures that is no
/// character's figure): where the ink of those drawn lies, and the box holding its active acting bodies, now and at
/// the last update's start and end (where its pictures were placed); none: all its bodies off or gone.
struct Shown
{
    Box ink;
    std::vector<Box> bodies;
};
/// The findings on what shown shows in the view seen: the pictures' ink, where it lies in the view, is to lie over
/// the bodies within BodyTolerance on every side (Reach, each side judged on the place that fits best; a place wholly
/// out of the view kept whole), and nowhere while they are all off or gone (Bodiless); exceptions of who left out.
std::vector<Finding> judgePicture(const Shown& shown, const Box& seen, const std::string& owner,
                                  const std::string& picture);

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
