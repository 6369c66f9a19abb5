#ifndef GAME_LEVELKIT_H
#define GAME_LEVELKIT_H

#include "Physics/PhysicObject.h"
#include "game/enemies/EnemyKit.h"
#include "game/states/GameManager.h"
#include "game/states/StateManager.h"
#include "levelnumbers/LevelShapes.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace kinra
{
class ColliderObject;
class Sensor;
} // namespace kinra

namespace ombel
{
class Sprite;
}

class MotherState;

/// What the levels share to build their bodies and to reach themselves from contact callbacks. Main thread only.
///
/// Ownership rule: GameManager::triggers owns what a level appends there (deleted with the level); a body a level
/// keeps in its own fields leaves it in the level's destructor through releaseBody. A level's own bodies in the
/// level colliders' group (3) must go in its destructor too: LevelSection::unloadColliders deletes the replaced
/// group 3 with every body still in it.
namespace LevelKit
{

using Shape = EnemyKit::Shape;

/// A rectangle of width then height, centred on the body's position.
inline Shape rectangle(float width, float height)
{
    return EnemyKit::box(width, height);
}
inline Shape circle(float radius)
{
    return EnemyKit::circle(radius);
}
/// A convex polygon of points around the body's position; the points are read when the body is made.
inline Shape convex(const std::vector<kinra::Vector2<float>>& points)
{
    return Shape{Shape::Kind::Polygon, 0.f, 0.f, 0.f, points.data(), static_cast<unsigned>(points.size())};
}
/// A point of the levels' numbers.
inline kinra::Vector2<float> pointOf(const levelnumbers::Point& point)
{
    return kinra::Vector2<float>(point.x, point.y);
}
/// The points of the levels' numbers, in their order.
template <std::size_t N>
std::vector<kinra::Vector2<float>> pointsOf(const levelnumbers::Point (&points)[N])
{
    std::vector<kinra::Vector2<float>> made;
    for (const levelnumbers::Point& point : points)
        made.push_back(pointOf(point));
    return made;
}

/// A rectangle of a level's table: size, then centre, in world units.
using Rect = levelnumbers::Rect;
inline kinra::Vector2<float> centreOf(const Rect& rect)
{
    return kinra::Vector2<float>(rect.x, rect.y);
}
inline Shape shapeOf(const Rect& rect)
{
    return rectangle(rect.width, rect.height);
}

/// An entity's place in a level's table: centre and depth, in world units.
struct Place
{
    float x;
    float y;
    float z;
};

/// A line a character says: its key in the talk tables and its text.
struct TalkLine
{
    const char* key;
    const char* text;
};

/// Where a new body goes and what it carries.
struct BodyPlace
{
    kinra::Vector2<float> centre;
    int group;
    kinra::PhysicObject::CollisionCallback callback = nullptr;
    /// Not owned; handed to the callback through the body's user data.
    void* userData = nullptr;
};

/// Puts body (not owned) at place.centre, then files it in place.group (made when missing) with the callback and
/// user data: placed before joining the group, which files it in the grid where it stands.
void place(kinra::PhysicObject& body, const BodyPlace& place);
/// A new sensor of shape at place.centre, filed in place.group (made when missing) with the callback and user data.
/// Owned by the caller (release it with releaseBody, or hand it to GameManager::triggers).
kinra::Sensor* makeSensor(const Shape& shape, const BodyPlace& place);
/// A new wall of shape at place.centre, as makeSensor.
kinra::ColliderObject* makeCollider(const Shape& shape, const BodyPlace& place);
/// Hands body to GameManager::triggers, which deletes it with the level; returns body.
template <typename Body>
Body* addTrigger(Body* body)
{
    GameManager::getInstance()->triggers.push_back(body);
    return body;
}

/// The current screen state as T, or null when none is current or it is of another class.
template <typename T>
T* currentLevel()
{
    StateManager* states = StateManager::getExistingInstance();
    return states != nullptr ? dynamic_cast<T*>(states->currentState) : nullptr;
}

/// A file a level loads into the group "General", below the data folder. A level lists its files once, in load
/// order, in a table of these rows; load and unload read that table.
struct Resource
{
    enum class Kind
    {
        Image,
        Animation,
        Sound
    };
    Kind kind;
    /// The image's or the sound's name; an animation is named inside its file (null).
    const char* name;
    const char* file;
    /// False for a file the level leaves loaded when it goes: unload skips it.
    bool released;
};
constexpr Resource image(const char* name, const char* file)
{
    return Resource{Resource::Kind::Image, name, file, true};
}
constexpr Resource animation(const char* file)
{
    return Resource{Resource::Kind::Animation, nullptr, file, true};
}
constexpr Resource sound(const char* name, const char* file)
{
    return Resource{Resource::Kind::Sound, name, file, true};
}
/// row, left loaded by unload.
constexpr Resource kept(Resource row)
{
    row.released = false;
    return row;
}

namespace detail
{
// The tables' sizes are taken by the templates below.
bool load(const Resource& row);
void unload(const Resource* rows, std::size_t count);
std::vector<std::string> files(const Resource* rows, std::size_t count);
} // namespace detail

/// Loads the rows in order: an image or a sound under its name, an animation under the name its file gives. A file
/// that cannot be loaded is reported by the resource manager; what shows or plays it then shows or plays nothing.
template <std::size_t N>
void load(const Resource (&rows)[N])
{
    for (const Resource& row : rows)
        static_cast<void>(detail::load(row));
}
/// Loads row as above; false when the resource manager could not load it.
[[nodiscard]] inline bool load(const Resource& row)
{
    return detail::load(row);
}
/// Releases the released rows in order: an image or a sound by its name, an animation by its file. Nothing without
/// a resource manager.
template <std::size_t N>
void unload(const Resource (&rows)[N])
{
    detail::unload(rows, N);
}
/// The rows' files in order, as the game opens them.
template <std::size_t N>
std::vector<std::string> files(const Resource (&rows)[N])
{
    return detail::files(rows, N);
}

/// The stone wall's picture, under its name: the levels with a wall of their own (the first level's breakable wall,
/// the cave's arena wall, the forest's barrier) load it.
constexpr Resource StoneWall = image("Wall_lvl1_f", "Asset/Item/Wall/Wall_lvl1_full.png");
/// A new sprite of the loaded picture StoneWall whose face is stretched over wall (size, then centre): the face's
/// edges on the rectangle's. An empty sprite when the picture is not loaded. Main thread only.
std::unique_ptr<ombel::Sprite> stoneWallOver(const Rect& wall);

/// Contact callback of the death traps: unless the current side-view hero is already dying, plays its death,
/// stores its position as the death position and runs its sprite's animation. Any other kind of player: nothing.
int onDeathTrapContact(kinra::PhysicObject* self, kinra::PhysicObject* other);

} // namespace LevelKit

/// Group changes asked while the physics world is stepping (inside a contact callback), when a group must not
/// change: kept in asked order and carried out by the level at the start of its next update. The bodies are not
/// owned; their owner must keep each one alive until apply or discard.
class DeferredBodyChanges
{
public:
    /// Files body in group (made when missing) at apply. Null is ignored.
    void add(kinra::PhysicObject* body, int group);
    /// Takes body out of its group and the grid at apply, without deleting it. Null is ignored.
    void remove(kinra::PhysicObject* body);
    /// Carries out the changes in asked order and forgets them.
    void apply();
    /// Forgets the changes (a level going away before its next update).
    void discard() { m_changes.clear(); }
    std::size_t pending() const { return m_changes.size(); }

private:
    struct Change
    {
        kinra::PhysicObject* body;
        /// The group to join, or NoGroup to leave the current one.
        int group;
    };
    static constexpr int NoGroup = -1;
    std::vector<Change> m_changes;
};

#endif
