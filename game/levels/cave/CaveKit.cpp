/*
 * Small helpers that make, place, move and release the bodies and sprites of the cave's
 * mechanisms. Raw pointers go out to the caller, and the destroy helpers take them by reference so
 * they can be nulled afterwards. The sprite helpers accept null, while moveBody needs a real body.
 */
#include "game/levels/cave/CaveKit.h"

#include "Core/DataManager.h"
#include "Physics/BoundingConvex.h"
#include "Physics/ColliderObject.h"
#include "Physics/DynamicObject.h"
#include "Physics/Sensor.h"
#include "game/entities/EntityServices.h"
#include "game/entities/Player.h"
#include "game/entities/PlayerKindRegistry.h"
#include "graphics/AnimationControl.h"
#include "graphics/Sprite.h"

namespace
{

/// A body on a turned rectangle, placed and filed like LevelKit's.
template <typename Body>
Body* makeTurned(const LevelKit::Rect& rect, float angle, const LevelKit::BodyPlace& place)
{
    // The angle is set on the shape before the body is built from it, and the body is filed last,
    // so it enters its group already turned.
    auto* shape = new kinra::BoundingConvex(rect.width, rect.height);
    shape->setAngle(angle);
    auto* body = new Body(shape);
    LevelKit::place(*body, place);
    return body;
}

} // namespace

kinra::Sensor* CaveKit::makeTurnedSensor(const LevelKit::Rect& rect, float angle, const LevelKit::BodyPlace& place)
{
    return makeTurned<kinra::Sensor>(rect, angle, place);
}

kinra::ColliderObject* CaveKit::makeTurnedCollider(const LevelKit::Rect& rect, float angle,
                                                   const LevelKit::BodyPlace& place)
{
    return makeTurned<kinra::ColliderObject>(rect, angle, place);
}

kinra::ColliderObject* CaveKit::makeLooseWall(const LevelKit::Rect& rect)
{
    auto* wall = new kinra::ColliderObject(EnemyKit::makeShape(LevelKit::shapeOf(rect)));
    // The wall is in no group yet, so it passes false here, where moveBody passes true to go
    // through the grid.
    wall->setPosition(LevelKit::centreOf(rect), false);
    return wall;
}

ombel::Sprite* CaveKit::imageSprite(const char* name)
{
    return new ombel::Sprite(ombel::DataManager::getInstance()->getImage(name));
}

ombel::Sprite* CaveKit::animationSprite(const char* name)
{
    ombel::Animation* animation = ombel::DataManager::getInstance()->getAnimation(name, "");
    // The result is never null, so a caller may use it untested, as CavePlanks does when it pauses
    // the animation straight away.
    return animation != nullptr ? new ombel::Sprite(animation) : new ombel::Sprite();
}

void CaveKit::placeSprite(ombel::Sprite* sprite, kinra::Vector2<float> position)
{
    if (sprite != nullptr)
        sprite->setPosition(position, 1);
}

void CaveKit::showFrame(ombel::Sprite* sprite, int frame)
{
    ombel::AnimationControl* control = sprite != nullptr ? sprite->getAnimationControl() : nullptr;
    // A frame already showing is left alone, so calling this on every update costs little.
    if (control == nullptr || control->getCurrentFrame() == frame)
        return;
    sprite->setAnimationFrame(frame);
    // The control is asked again because it may not have taken the frame; the image changes only
    // if it did. Setting it here makes the frame visible even while the animation is paused.
    if (control->getCurrentFrame() == frame)
        sprite->setImage(control->getCurrentFrameImage());
}

void CaveKit::destroySprite(ombel::Sprite*& sprite)
{
    delete sprite;
    sprite = nullptr;
}

void CaveKit::moveBody(kinra::PhysicObject* body, kinra::Vector2<float> delta)
{
    body->setPosition(body->getPosition() + delta, true);
}

void CaveKit::setPlayerGravity(bool on)
{
    // Only the player's first body is switched, and only if it is a DynamicObject.
    Player* player = currentPlayer();
    if (player == nullptr || player->bodies.empty())
        return;
    if (auto* body = dynamic_cast<kinra::DynamicObject*>(player->bodies.front()))
        body->gravityEnabled = on;
}

bool CaveKit::isCurrent(const MotherState* level)
{
    // The null test matters when there is no current state either: two nulls would otherwise
    // compare equal.
    return level != nullptr && currentState() == level;
}
