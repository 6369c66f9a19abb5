#ifndef BENCH_PHYSICS_SCENEDESCRIPTION_H
#define BENCH_PHYSICS_SCENEDESCRIPTION_H

#include <string>
#include <utility>
#include <vector>

namespace physicsbench
{

/// A point or a vector in pixels, y pointing down the screen.
struct Vec
{
    float x = 0;
    float y = 0;
};

/// The outline of a body. Polygon and segment points are relative to the body's centre.
struct ShapeDef
{
    enum class Kind
    {
        Box,
        Circle,
        Polygon,
        Segment
    };

    Kind kind = Kind::Box;
    float halfWidth = 0;
    float halfHeight = 0;
    float radius = 0;
    std::vector<Vec> points;

    static ShapeDef box(float width, float height);
    static ShapeDef circle(float radius);
    static ShapeDef polygon(std::vector<Vec> points);
    static ShapeDef segment(Vec a, Vec b);
    /// Radius of the circle around the centre that holds the shape.
    float boundingRadius() const;
};

/// A moving body, with the game's settings for its kind.
struct BodyDef
{
    ShapeDef shape;
    Vec position;
    Vec velocity;
    int group = 0;
    float maxSpeed = 4000;
    /// Surface friction the body offers to what touches it.
    float linearDamping = 0.25f;
    /// Fraction of the velocity removed each step (air resistance).
    float environmentResistance = 0.1f;
    bool gravity = true;
    bool supportReaction = true;
};

/// A static piece of level geometry.
struct ColliderDef
{
    ShapeDef shape;
    Vec position;
    int group = 0;
};

/// A trigger area: static at its position, or carried by a moving body at an offset.
struct SensorDef
{
    ShapeDef shape;
    Vec position;
    int group = 0;
    /// Index of the carrying body in the scene's bodies; -1 for a static sensor.
    int parent = -1;
    Vec offset;
};

/// One group of the world: whether its bodies are tested against each other, and the groups it lists.
struct GroupDef
{
    int id = 0;
    bool selfTesting = false;
    bool selfColliding = false;
    /// (listed group, colliding) in listing order.
    std::vector<std::pair<int, bool>> interacting;
};

/// An engine-neutral scene in pixels: bodies, colliders, sensors, the group tables for both broad phases, the
/// ground used by the quality measures and the extent the grid must cover.
class SceneDescription
{
public:
    /// A static strip of about 250 ground pieces, a player, n enemies and their sensors, level triggers.
    static SceneDescription level(int n);
    /// n boxes and circles falling through empty space, meeting each other.
    static SceneDescription rain(int n);
    /// n boxes in columns resting on a floor.
    static SceneDescription pile(int n);

    /// Ground height under x on the surface line, interpolated; false outside the surface.
    bool surfaceAt(float x, float& y, float& slopeCosine, Vec& upNormal, Vec& pointOnLine) const;

    std::string name;
    Vec gravity{0, 5300};
    std::vector<BodyDef> bodies;
    std::vector<ColliderDef> colliders;
    std::vector<SensorDef> sensors;
    /// The group table for the group broad phase, and the one for the grid search (which only pairs groups
    /// that a moving body's group lists).
    std::vector<GroupDef> groups;
    std::vector<GroupDef> gridGroups;
    /// Surface points from left to right that bodies rest on; empty when there is no ground.
    std::vector<Vec> surface;
    /// Whether the moving bodies collide with each other.
    bool bodiesCollide = false;
    /// Extent the bodies stay in during one run of the scene, and the grid's cell size.
    Vec extentMin;
    Vec extentMax;
    float cellSize = 128;
    /// Coulomb friction and restitution given to the comparison engine.
    float friction = 0.6f;
};

} // namespace physicsbench

#endif
