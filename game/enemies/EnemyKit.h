#ifndef GAME_ENEMYKIT_H
#define GAME_ENEMYKIT_H

// How an enemy kind is made with this kit (game/enemies/Bandit.cpp is a complete example):
//
// 1. Its class derives Enemy (game/enemies/Enemy.h), one kind per file pair, and declares its fields and its
//    contact callbacks (static, taking (own body, other body)).
// 2. Its .cpp file opens with its constant table in an anonymous namespace: the main body (a MainBody row), the
//    sensors after it (SensorRow rows: hurtSensor() for the one that hurts the player, terrainSensor() for wall
//    and ground sensors), the animation files (below the data folder), the animation names, the way its
//    unflipped art faces (Facing), its health, speeds, times and distances, and for a kind dying slowly an
//    EnemyDeath::Row.
// 3. The constructor calls setUp with the health, addMainBody, addSensors and loadAnimations, then shows its first
//    animation (Entity::replaceAnimation) and sets its fields.
// 4. Below the table only behaviour: update (and think when the kind decides in a separate step) reads
//    playerPosition() and elapsed(), switches animations with show, turns with face, moves its sensors with
//    placeSensors, and a kind of 100 health dies through an EnemyDeath member (its draw calls tint first). The
//    current player of another kind than the side-view hero is reached with currentPlayerAs<T>().
// 5. The level makes it, places it (placeEntity) and hands it to GameManager::characters, which updates it, draws
//    it and deletes it once its health is below 1.

#include "Physics/PhysicObject.h"
#include "Physics/Vector2.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

class Enemy;
class Entity;

namespace kinra
{
class BoundingShape;
class DynamicObject;
} // namespace kinra

namespace ombel
{
class Sprite;
}

namespace EnemyKit
{

/// A body's shape, centred on the body. Made by box, circle or polygon.
struct Shape
{
    enum class Kind
    {
        Box,
        Circle,
        Polygon
    };
    Kind kind;
    float width;
    float height;
    float radius;
    /// A polygon's points around the centre; the kind's table keeps them for the program's life.
    const kinra::Vector2<float>* points;
    unsigned count;
};

Shape box(float width, float height);
Shape circle(float radius);
template <std::size_t N>
Shape polygon(const kinra::Vector2<float> (&points)[N])
{
    return Shape{Shape::Kind::Polygon, 0.f, 0.f, 0.f, points, static_cast<unsigned>(N)};
}
/// A new bounding shape of shape; owned by the caller.
kinra::BoundingShape* makeShape(const Shape& shape);

/// The main body: its shape and what the kind changes in the shared settings.
struct MainBody
{
    Shape shape;
    /// Walkers fall, flyers do not.
    bool gravity;
    /// At rest at start until the level places it; false leaves it where the physics object is made.
    bool placed = true;
    /// Where a placed body rests until the level places it.
    kinra::Vector2<float> start = kinra::Vector2<float>(700.f, -200.f);
};

/// SensorRow flags.
enum SensorFlag : unsigned
{
    NoFlags = 0,
    /// The enemy is the sensor's user data (else none).
    CarriesEnemy = 1,
    /// The offset's x is negated while the sprite is flipped.
    Mirrored = 2,
    /// Switched off when made.
    StartsOff = 4
};

/// A sensor after the main body: shape, group, contact callback, its place from the main body's centre (for an
/// unflipped sprite) and SensorFlag bits.
struct SensorRow
{
    Shape shape;
    int group;
    kinra::PhysicObject::CollisionCallback callback;
    kinra::Vector2<float> offset;
    unsigned flags;
};

/// The way a kind's unflipped art faces.
enum class Facing
{
    Left,
    Right
};

/// The sensor that hurts the player: in the enemy hurt sensors' group with onEnemyHurtSensorContact.
SensorRow hurtSensor(const Shape& shape, const kinra::Vector2<float>& offset, unsigned flags = NoFlags);
/// A sensor meeting the player's body with the kind's own callback: in the enemy hurt sensors' group.
SensorRow playerSensor(const Shape& shape, kinra::PhysicObject::CollisionCallback callback,
                       const kinra::Vector2<float>& offset, unsigned flags = NoFlags);
/// A wall or ground sensor: in the enemy terrain sensors' group (it feels the level colliders), carrying the enemy.
SensorRow terrainSensor(const Shape& shape, kinra::PhysicObject::CollisionCallback callback,
                        const kinra::Vector2<float>& offset, unsigned flags = NoFlags);

/// Type enemy, alive, health.
void setUp(Enemy& enemy, int health);

/// Appends the main body first: a dynamic body on the row's shape with the kit's MaxSpeed, LinearDamping and
/// EnvironmentResistance (EnemyKit.cpp), no bouncing, the row's gravity, support reaction on, placed at the row's start
/// with velocity (0, 0) unless the row says otherwise, in the enemy bodies' group with the enemy as user data. Owned
/// through enemy's bodies; the pointer lives as long as the enemy.
kinra::DynamicObject* addMainBody(Enemy& enemy, const MainBody& row);

namespace detail
{
// The tables' sizes are taken by the templates below.
void addSensors(Enemy& enemy, const SensorRow* rows, std::size_t count);
void placeSensors(Entity& enemy, const SensorRow* rows, std::size_t count, std::size_t first);
std::vector<std::string> dataFiles(const char* const* files, std::size_t count);
void loadAnimations(const char* const* files, std::size_t count);
} // namespace detail

/// Appends one sensor per row, in order, each as the row says.
template <std::size_t N>
void addSensors(Enemy& enemy, const SensorRow (&rows)[N])
{
    detail::addSensors(enemy, rows, N);
}

/// Moves bodies[first + i] to the main body's centre plus rows[i]'s offset (mirrored rows on the other side while
/// the sprite is flipped), with grid re-filing; bodies missing at either end are skipped.
template <std::size_t N>
void placeSensors(Entity& enemy, const SensorRow (&rows)[N], std::size_t first = 1)
{
    detail::placeSensors(enemy, rows, N, first);
}

/// The files as the game opens them: each below the data folder.
template <std::size_t N>
std::vector<std::string> dataFiles(const char* const (&files)[N])
{
    return detail::dataFiles(files, N);
}
/// Loads each animation file (below the data folder) into group "General". The resource manager reports a file it
/// cannot load; that animation's name then shows nothing.
template <std::size_t N>
void loadAnimations(const char* const (&files)[N])
{
    detail::loadAnimations(files, N);
}

/// Whether the entity's graphic shows the animation name.
bool shows(const Entity& entity, const std::string& name);
/// Shows the animation name: only when the graphic shows another one, a new sprite from the resource manager
/// replaces it (the old one deleted) and gets flip as its horizontal flip. True when the sprite was replaced.
bool show(Entity& entity, const std::string& name, bool flip);

/// Replaces the graphic, whatever it showed, by a new sprite of the animation name with the old one's map-local place
/// and horizontal flip (the map's origin, unflipped, without an old one); the old one is deleted.
void replaceInPlace(Entity& entity, const std::string& name);

/// Turns graphic toward the left (or the right) for art that faces art unflipped; nothing without a graphic.
void face(ombel::Sprite* graphic, Facing art, bool left);
/// Whether graphic, of art facing art unflipped, faces left; false without a graphic.
bool facesLeft(const ombel::Sprite* graphic, Facing art);
/// One patrol step: facing right, step(1), offset up by offsetStep and a turn left once it reaches rightBound;
/// then, facing left (turned or not), step(-1), offset down and a turn right once it falls to leftBound.
void patrol(ombel::Sprite* graphic, Facing art, float& offset, float offsetStep, float leftBound, float rightBound,
            const std::function<void(float direction)>& step);

/// v divided by its length (the square root by the bit trick of fastSqrt); (0, 0) for a zero vector, so a
/// flyer exactly on its target moves nothing that frame.
kinra::Vector2<float> unitDirection(const kinra::Vector2<float>& v);
/// The current player's main body; null when it has none (forces and velocities meant for it are then skipped).
kinra::PhysicObject* playerBody();
/// Moves body by offset, with grid re-filing.
void moveBody(kinra::PhysicObject* body, const kinra::Vector2<float>& offset);
/// The frame's elapsed time in whole milliseconds (times 1000, truncated toward zero), for the kinds whose timers
/// count milliseconds.
int elapsedMilliseconds();

/// The hurt sensors' contact callback: the current player takes 1 damage through its invulnerability; nothing when
/// it is of another kind than the side-view hero.
int onEnemyHurtSensorContact(kinra::PhysicObject* self, kinra::PhysicObject* other);

} // namespace EnemyKit

#endif
