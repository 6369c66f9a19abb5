/*
 * Builds enemies from constant tables and gives their per-frame code shared helpers. A kind's
 * constructor runs setUp, then addMainBody, then addSensors; that order matters because later code
 * takes the first body as the main one and places sensors relative to it. During play the sprite's
 * horizontal flip is the single record of which way an enemy faces: face writes it, while
 * facesLeft, patrol and placeSensors read it.
 */
#include "game/enemies/EnemyKit.h"

#include "Core/DataManager.h"
#include "Physics/BoundingCircle.h"
#include "Physics/BoundingConvex.h"
#include "Physics/DynamicObject.h"
#include "Physics/Sensor.h"
#include "game/common/DataPaths.h"
#include "game/common/GeometryHelpers.h"
#include "game/enemies/Enemy.h"
#include "game/entities/EntityConstants.h"
#include "game/entities/EntityServices.h"
#include "game/entities/Player.h"
#include "graphics/Sprite.h"

namespace EnemyKit
{

namespace
{

constexpr float MaxSpeed = 4000.f;
/// A sprite position mode: map-local.
constexpr int MapLocal = 1;
constexpr float LinearDamping = 0.25f;
constexpr float EnvironmentResistance = 0.1f;

} // namespace

Shape box(float width, float height)
{
    return Shape{Shape::Kind::Box, width, height, 0.f, nullptr, 0};
}

Shape circle(float radius)
{
    return Shape{Shape::Kind::Circle, 0.f, 0.f, radius, nullptr, 0};
}

kinra::BoundingShape* makeShape(const Shape& shape)
{
    switch (shape.kind)
    {
        case Shape::Kind::Circle:
            return new kinra::BoundingCircle(shape.radius);
        case Shape::Kind::Polygon:
            return new kinra::BoundingConvex(shape.points, shape.count);
        case Shape::Kind::Box:
            break;
    }
    // Box leaves the switch to end here, so a kind outside the enum would also get a box of the
    // row's width and height.
    return new kinra::BoundingConvex(shape.width, shape.height);
}

SensorRow hurtSensor(const Shape& shape, const kinra::Vector2<float>& offset, unsigned flags)
{
    return playerSensor(shape, &onEnemyHurtSensorContact, offset, flags);
}

SensorRow playerSensor(const Shape& shape, kinra::PhysicObject::CollisionCallback callback,
                       const kinra::Vector2<float>& offset, unsigned flags)
{
    return SensorRow{shape, PhysicsGroup::EnemyHurtSensors, callback, offset, flags};
}

SensorRow terrainSensor(const Shape& shape, kinra::PhysicObject::CollisionCallback callback,
                        const kinra::Vector2<float>& offset, unsigned flags)
{
    // CarriesEnemy is added whatever the caller passes, so a terrain callback can reach its enemy
    // through the sensor's user data.
    return SensorRow{shape, PhysicsGroup::EnemyTerrainSensors, callback, offset, flags | CarriesEnemy};
}

void setUp(Enemy& enemy, int health)
{
    enemy.type = EntityType::Enemy;
    enemy.alive = true;
    enemy.health = health;
}

kinra::DynamicObject* addMainBody(Enemy& enemy, const MainBody& row)
{
    auto* body = new kinra::DynamicObject(makeShape(row.shape));
    if (row.placed)
    {
        body->setPosition(row.start, true);
        body->setLinearVelocity(kinra::Vector2<float>(0.f, 0.f));
    }
    body->setMaxSpeed(MaxSpeed);
    body->bouncingCoef = 0.f;
    body->linearDamping = LinearDamping;
    body->gravityEnabled = row.gravity;
    body->setApplySupportReaction(true);
    body->setEnvironmentResistance(EnvironmentResistance);
    // Must come before any sensor is added: placeSensors starts at index 1 by default and measures
    // from the main body.
    enemy.addBody(body, PhysicsGroup::EnemyBodies, nullptr, true);
    return body;
}

namespace detail
{

void addSensors(Enemy& enemy, const SensorRow* rows, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
    {
        const SensorRow& row = rows[i];
        auto* sensor = new kinra::Sensor(makeShape(row.shape));
        sensor->setActive((row.flags & StartsOff) == 0);
        enemy.addBody(sensor, row.group, row.callback, (row.flags & CarriesEnemy) != 0);
    }
}

void placeSensors(Entity& enemy, const SensorRow* rows, std::size_t count, std::size_t first)
{
    const bool flipped = enemy.graphic != nullptr && enemy.graphic->isFlipX();
    std::vector<kinra::Vector2<float>> offsets;
    offsets.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
    {
        // With the sprite flipped, a Mirrored row at (40, 10) lands at (-40, 10); a row without
        // the flag keeps its side.
        const bool mirror = flipped && (rows[i].flags & Mirrored) != 0;
        offsets.emplace_back(mirror ? -rows[i].offset.x : rows[i].offset.x, rows[i].offset.y);
    }
    enemy.placeBodiesFromMain(offsets, first);
}

std::vector<std::string> dataFiles(const char* const* files, std::size_t count)
{
    std::vector<std::string> paths;
    for (std::size_t i = 0; i < count; ++i)
        paths.push_back(dataFile(files[i]));
    return paths;
}

void loadAnimations(const char* const* files, std::size_t count)
{
    ombel::DataManager* data = ombel::DataManager::getInstance();
    for (const std::string& path : dataFiles(files, count))
        static_cast<void>(data->loadAnimation(path, "General"));
}

} // namespace detail

bool shows(const Entity& entity, const std::string& name)
{
    return entity.graphic != nullptr && entity.graphic->getAnimationName() == name;
}

bool show(Entity& entity, const std::string& name, bool flip)
{
    // Returning early lets a running animation go on when this is called every frame. The flip is
    // not applied then, so turning under the same animation needs face.
    if (shows(entity, name))
        return false;
    entity.replaceAnimation(name);
    entity.graphic->setFlipX(flip);
    return true;
}

void replaceInPlace(Entity& entity, const std::string& name)
{
    // Place and flip are copied first, since the old sprite is gone after replaceAnimation.
    const kinra::Vector2<float> where =
        entity.graphic != nullptr ? entity.graphic->getPosition(MapLocal) : kinra::Vector2<float>(0.f, 0.f);
    const bool flip = entity.graphic != nullptr && entity.graphic->isFlipX();
    entity.replaceAnimation(name);
    entity.graphic->setPosition(where, MapLocal);
    entity.graphic->setFlipX(flip);
}

void face(ombel::Sprite* graphic, Facing art, bool left)
{
    // Art drawn facing right is flipped to look left; art drawn facing left is flipped to look
    // right.
    if (graphic != nullptr)
        graphic->setFlipX(left == (art == Facing::Right));
}

bool facesLeft(const ombel::Sprite* graphic, Facing art)
{
    return graphic != nullptr && graphic->isFlipX() == (art == Facing::Right);
}

void patrol(ombel::Sprite* graphic, Facing art, float& offset, float offsetStep, float leftBound, float rightBound,
            const std::function<void(float direction)>& step)
{
    // Two separate tests, not an else, so a frame that turns left takes both steps: with offset 9,
    // offsetStep 1 and rightBound 10, it goes to 10, turns, and returns to 9. A turn right at
    // leftBound waits for the next call. Without a graphic, facesLeft is false and only the right
    // step runs.
    if (!facesLeft(graphic, art))
    {
        step(1.f);
        offset += offsetStep;
        if (offset >= rightBound)
            face(graphic, art, true);
    }
    if (facesLeft(graphic, art))
    {
        step(-1.f);
        offset -= offsetStep;
        if (offset <= leftBound)
            face(graphic, art, false);
    }
}

int onEnemyHurtSensorContact(kinra::PhysicObject*, kinra::PhysicObject*)
{
    // Only the player's body meets the hurt sensors' group.
    hurtPlayer(1);
    return 0;
}

kinra::Vector2<float> unitDirection(const kinra::Vector2<float>& v)
{
    const float length = fastSqrt(v.x * v.x + v.y * v.y);
    // Written as a negation so that a NaN length also gives (0, 0) instead of spreading through
    // the division.
    if (!(length > 0.f))
        return kinra::Vector2<float>(0.f, 0.f);
    return kinra::Vector2<float>(v.x / length, v.y / length);
}

kinra::PhysicObject* playerBody()
{
    Player* player = currentPlayer();
    return player != nullptr && !player->bodies.empty() ? player->bodies.front() : nullptr;
}

void moveBody(kinra::PhysicObject* body, const kinra::Vector2<float>& offset)
{
    body->setPosition(body->getPosition() + offset, true);
}

int elapsedMilliseconds()
{
    // The fraction is dropped each frame, not carried over: 0.0167 s counts as 16, and a frame
    // shorter than 1 ms counts as 0.
    return static_cast<int>(elapsed() * 1000.f);
}

} // namespace EnemyKit
