/*
 * Runs a lift whose bodies and pictures are moved separately. start marks the ride and asks for
 * the walls to join a physics group; update counts the delay down, shifts platform and walls
 * together, and takes the walls out of the group on arrival. update moves bodies only, so
 * placeSprites has to run after it for the pictures to follow. m_riding and m_arrived hold the
 * state between these calls.
 */
#include "game/levels/cave/CaveElevator.h"

#include "Physics/ColliderObject.h"
#include "Physics/PhysicGroup.h"
#include "Physics/PhysicManager.h"
#include "game/entities/BodyPictures.h"
#include "game/entities/EntityServices.h"
#include "game/entities/PhysicsGroups.h"
#include "game/levels/cave/CaveKit.h"
#include "graphics/Sprite.h"
#include "levelnumbers/Level2Cave.h"

namespace
{

using Vec = kinra::Vector2<float>;
using LevelKit::centreOf;
using LevelKit::Rect;
using LevelKit::shapeOf;

const Rect Platform = {408.f, 40.f, 5943.f, 3535.f};
/// The walls riding beside the platform: levelnumbers::cave::elevator.
const auto& Walls = levelnumbers::cave::elevator::Walls;
const float StartDelay = 2.f;
const float ArrivalY = 1655.f;
const float RisePerFrame = 1.f;
const Vec SpriteOffset(648.f, 2105.f);
const char* const PlatformImage = "Plateforme";
const char* const ChainImage = "PlateformeChaine";
/// A wall's picture, as large as its body, is drawn over it.
const char* const WallImage = "PlateformeParoi";

} // namespace

CaveElevator::CaveElevator() : m_delay(StartDelay)
{
    m_platform = LevelKit::makeCollider(shapeOf(Platform), {centreOf(Platform), PhysicsGroup::LevelColliders});
    for (std::size_t i = 0; i < m_walls.size(); ++i)
        m_walls[i] = CaveKit::makeLooseWall(Walls[i]);
    m_platformSprite = CaveKit::imageSprite(PlatformImage);
    m_chainSprite = CaveKit::imageSprite(ChainImage);
    for (ombel::Sprite*& sprite : m_wallSprites)
        sprite = CaveKit::imageSprite(WallImage);
    // Comes last because it reads the positions of the bodies and sets the sprites made above.
    placeSprites();
}

CaveElevator::~CaveElevator()
{
    CaveKit::destroyBody(m_platform);
    for (kinra::ColliderObject*& wall : m_walls)
        CaveKit::destroyBody(wall);
    CaveKit::destroySprite(m_platformSprite);
    CaveKit::destroySprite(m_chainSprite);
    for (ombel::Sprite*& sprite : m_wallSprites)
        CaveKit::destroySprite(sprite);
}

// The ride counts as started at once, but the walls become solid, and so get drawn, only when
// changes is carried out. The delay therefore runs from this call, not from that moment.
bool CaveElevator::start(DeferredBodyChanges& changes)
{
    if (m_riding || m_arrived)
        return false;
    m_riding = true;
    for (kinra::ColliderObject* wall : m_walls)
        changes.add(wall, PhysicsGroup::CavePuzzle);
    return true;
}

void CaveElevator::update()
{
    if (!m_riding)
        return;
    // The frame that uses up the delay moves nothing: with 0.01 s left, a frame of 0.016 s stores
    // 0, and the rise begins on the next update.
    if (m_delay > 0.f)
    {
        m_delay -= elapsed();
        if (m_delay < 0.f)
            m_delay = 0.f;
    }
    else
    {
        // The step is 1 unit per call, not scaled by elapsed(). Platform and walls must take the
        // same step to keep their spacing.
        CaveKit::moveBody(m_platform, Vec(0.f, -RisePerFrame));
        for (kinra::ColliderObject* wall : m_walls)
            CaveKit::moveBody(wall, Vec(0.f, -RisePerFrame));
    }
    // y shrinks on the way up, so the ride lasts while the platform's centre is still greater than
    // 1655.
    if (m_platform->getPosition().y > ArrivalY)
        return;
    m_riding = false;
    m_arrived = true;
    // The walls leave their group, which stays registered; the elevator deletes them.
    for (kinra::ColliderObject* wall : m_walls)
    {
        kinra::PhysicGroup* group = kinra::PhysicManager::getInstance()->getGroup(wall->getPhysicGroupId());
        // A wall is removed only if its group really holds it under its id, so a wall that never
        // joined, or another body with that id, is left alone.
        if (group != nullptr && group->getObject(wall->getPhysicObjectId()) == wall)
            group->removeObject(wall, false);
    }
}

void CaveElevator::placeSprites()
{
    // Both pictures share one offset from the platform's centre to their corner: at a centre y of
    // 1655 the corner is at 1655 - 2105 = -450.
    const Vec centre = m_platform->getPosition();
    CaveKit::placeSprite(m_platformSprite, centre - SpriteOffset);
    CaveKit::placeSprite(m_chainSprite, centre - SpriteOffset);
    for (std::size_t i = 0; i < m_walls.size(); ++i)
        CaveKit::placeSprite(m_wallSprites[i],
                             m_walls[i]->getPosition() - Vec(Walls[i].width / 2.f, Walls[i].height / 2.f));
}

bool CaveElevator::wallsSolid() const
{
    // The first wall answers for both, since start adds them together and update removes them
    // together. Without a physics world the answer is false.
    const kinra::ColliderObject* wall = m_walls.front();
    kinra::PhysicManager* world = kinra::PhysicManager::getExistingInstance();
    kinra::PhysicGroup* group = world != nullptr ? world->getGroup(wall->getPhysicGroupId()) : nullptr;
    return group != nullptr && group->getObject(wall->getPhysicObjectId()) == wall;
}

void CaveElevator::drawWalls() const
{
    if (!wallsSolid())
        return;
    for (const ombel::Sprite* sprite : m_wallSprites)
        drawGraphic(sprite, "elevatorWall");
}

void CaveElevator::declareBodyPictures(BodyPictures& pairs) const
{
    pairs.add("CaveElevator", m_platform, m_platformSprite);
    for (std::size_t i = 0; i < m_walls.size(); ++i)
        pairs.add("CaveElevatorSide", m_walls[i], m_wallSprites[i]);
}

void CaveElevator::drawPlatform() const
{
    drawGraphic(m_platformSprite, "platform");
}

void CaveElevator::drawChain() const
{
    drawGraphic(m_chainSprite, "chain");
}
