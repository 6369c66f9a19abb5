/*
 * Closes and reopens the arena's entrance from one contact callback, steered by the shared
 * spiderFightState: 0 becomes 1 here, while 2 is only read. A wall passes through two pointers,
 * m_wall while it stands and m_retiredWall while it waits to be deleted. Each group change goes
 * through m_changes, so the queue has to run between the callback and dropRetiredWall.
 */
#include "game/levels/cave/SpiderArena.h"

#include "Physics/ColliderObject.h"
#include "Physics/Sensor.h"
#include "game/enemies/GiantSpider.h"
#include "game/entities/BodyPictures.h"
#include "game/entities/EntityDraw.h"
#include "game/entities/PhysicsGroups.h"
#include "game/levels/cave/CaveKit.h"
#include "graphics/Sprite.h"

namespace
{

using LevelKit::Rect;

const Rect Sensor = {10.f, 500.f, 3600.f, 2650.f};
/// Degrees.
const float SensorAngle = 50.f;
/// The wall, drawn over its collider; the level loads its picture.
const Rect Wall = {235.f, 45.f, 3695.f, 2857.f};

} // namespace

SpiderArena::SpiderArena(const MotherState* level, DeferredBodyChanges& changes) : m_level(level), m_changes(changes)
{
    m_sensor = CaveKit::makeTurnedSensor(Sensor, SensorAngle,
                                         {LevelKit::centreOf(Sensor), PhysicsGroup::Bonuses, &onSensorContact, this});
    m_wallSprite = LevelKit::stoneWallOver(Wall);
}

SpiderArena::~SpiderArena()
{
    CaveKit::destroyBody(m_sensor);
    CaveKit::destroyBody(m_wall);
    CaveKit::destroyBody(m_retiredWall);
}

void SpiderArena::drawWall() const
{
    // The picture lives as long as the arena, so m_wall alone decides whether it is drawn.
    if (m_wall != nullptr)
        drawGraphic(m_wallSprite.get(), "arenaWall");
}

void SpiderArena::declareBodyPictures(BodyPictures& pairs) const
{
    pairs.add("SpiderArenaWall", m_wall, m_wallSprite.get());
}

void SpiderArena::dropRetiredWall()
{
    // Called before the queue has run, this would leave the queue holding a pointer to a deleted
    // wall.
    CaveKit::destroyBody(m_retiredWall);
}

int SpiderArena::onSensorContact(kinra::PhysicObject* self, kinra::PhysicObject* other)
{
    auto* arena = self != nullptr ? static_cast<SpiderArena*>(self->getUserData()) : nullptr;
    if (arena == nullptr || !CaveKit::isCurrent(arena->m_level))
        return 0;
    // Any body's contact starts the fight, while opening the arena again asks for the hero's body
    // group. In state 1 a contact does nothing.
    if (spiderFightState == 0)
    {
        spiderFightState = 1;
        // Keeps a wall that still stands from being overwritten, and so lost, if the state has
        // gone back to 0.
        if (arena->m_wall == nullptr)
        {
            arena->m_wall = CaveKit::makeLooseWall(Wall);
            arena->m_changes.add(arena->m_wall, PhysicsGroup::LevelColliders);
        }
    }
    else if (spiderFightState == 2 && other != nullptr && other->getPhysicGroupId() == PhysicsGroup::PlayerBody &&
             arena->m_wall != nullptr)
    {
        arena->m_changes.remove(arena->m_wall);
        // Deleted once out of its group, in the next update.
        CaveKit::destroyBody(arena->m_retiredWall);
        // The slot holds one wall, which is why an earlier one is destroyed first instead of being
        // overwritten.
        arena->m_retiredWall = arena->m_wall;
        // Clearing this marks the arena as open and keeps further contacts from retiring the same
        // wall twice.
        arena->m_wall = nullptr;
        // Undrawn from now on, it stops the hero no more while it waits to leave its group.
        arena->m_retiredWall->setActive(false);
    }
    return 0;
}
