#include "game/levels/cave/SpiderArena.h"

#include "Physics/ColliderObject.h"
#include "Physics/Sensor.h"
#include "game/enemies/GiantSpider.h"
#include "game/entities/EntityDraw.h"
#include "game/entities/PhysicsGroups.h"
#include "game/levels/cave/CaveKit.h"
#include "graphics/Sprite.h"

#include <algorithm>

namespace
{

using LevelKit::Rect;

const Rect Sensor = {10.f, 500.f, 3600.f, 2650.f};
/// Degrees.
const float SensorAngle = 50.f;
const Rect Wall = {235.f, 45.f, 3695.f, 2857.f};
/// The wall's picture, its face stretched over the collider; the level loads it.
const char* const ArenaWallImage = "Wall_lvl1_f";
/// The picture's face (the first level's breakable wall, as wide as that wall's body): its top rows, at most this
/// many (the rows below are clear), and its middle columns, at most this many (the columns beside them are clear).
const int ArenaWallFace = 225;
const int ArenaWallFaceWidth = 45;

} // namespace

SpiderArena::SpiderArena(const MotherState* level, DeferredBodyChanges& changes) : m_level(level), m_changes(changes)
{
    m_sensor = CaveKit::makeTurnedSensor(Sensor, SensorAngle,
                                         {LevelKit::centreOf(Sensor), PhysicsGroup::Bonuses, &onSensorContact, this});
    m_wallSprite = CaveKit::imageSprite(ArenaWallImage);
    const kinra::Vector2<int> size = m_wallSprite->getDimensions();
    const int faceWidth = std::min(size.x, ArenaWallFaceWidth);
    // The clear columns left of the face, stretched as the face is, lie left of the collider.
    float clearLeft = 0.f;
    if (size.x > 0 && size.y > 0)
    {
        const float scaleX = Wall.width / static_cast<float>(faceWidth);
        m_wallSprite->setScale(scaleX, Wall.height / static_cast<float>(std::min(size.y, ArenaWallFace)));
        clearLeft = static_cast<float>((size.x - faceWidth) / 2) * scaleX;
    }
    CaveKit::placeSprite(m_wallSprite, kinra::Vector2<float>(Wall.x - Wall.width / 2.f - clearLeft,
                                                             Wall.y - Wall.height / 2.f));
}

SpiderArena::~SpiderArena()
{
    CaveKit::destroyBody(m_sensor);
    CaveKit::destroyBody(m_wall);
    CaveKit::destroyBody(m_retiredWall);
    CaveKit::destroySprite(m_wallSprite);
}

void SpiderArena::drawWall() const
{
    if (m_wall != nullptr)
        drawGraphic(m_wallSprite, "arenaWall");
}

void SpiderArena::dropRetiredWall()
{
    CaveKit::destroyBody(m_retiredWall);
}

int SpiderArena::onSensorContact(kinra::PhysicObject* self, kinra::PhysicObject* other)
{
    auto* arena = self != nullptr ? static_cast<SpiderArena*>(self->getUserData()) : nullptr;
    if (arena == nullptr || !CaveKit::isCurrent(arena->m_level))
        return 0;
    if (spiderFightState == 0)
    {
        spiderFightState = 1;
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
        arena->m_retiredWall = arena->m_wall;
        arena->m_wall = nullptr;
    }
    return 0;
}
