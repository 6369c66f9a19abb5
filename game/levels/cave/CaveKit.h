#ifndef GAME_CAVEKIT_H
#define GAME_CAVEKIT_H

#include "Physics/Vector2.h"
#include "game/entities/Entity.h"
#include "game/levels/LevelKit.h"

namespace kinra
{
class ColliderObject;
class PhysicObject;
class Sensor;
} // namespace kinra

namespace ombel
{
class Sprite;
}

class MotherState;

/// What the cave's mechanisms share: turned and loose bodies, their sprites, and the test that their level is the
/// screen being played. Main thread only.
namespace CaveKit
{

/// A new sensor on rect turned by angle degrees, placed and filed as LevelKit::makeSensor does. Owned by the
/// caller (release it with destroyBody).
kinra::Sensor* makeTurnedSensor(const LevelKit::Rect& rect, float angle, const LevelKit::BodyPlace& place);
/// A new wall on rect turned by angle degrees, as makeTurnedSensor.
kinra::ColliderObject* makeTurnedCollider(const LevelKit::Rect& rect, float angle, const LevelKit::BodyPlace& place);
/// A new wall on rect in no group yet: it joins one through DeferredBodyChanges. Owned by the caller.
kinra::ColliderObject* makeLooseWall(const LevelKit::Rect& rect);

/// A new sprite of the loaded image name (an empty sprite when it is not loaded). Owned by the caller.
ombel::Sprite* imageSprite(const char* name);
/// A new sprite of the loaded animation name (an empty sprite when it is not loaded). Owned by the caller.
ombel::Sprite* animationSprite(const char* name);
/// Places sprite's top left corner at position; nothing for null.
void placeSprite(ombel::Sprite* sprite, kinra::Vector2<float> position);
/// Shows frame of sprite's current animation at once, playing or paused; nothing for null, without an animation or
/// for a frame it does not hold.
void showFrame(ombel::Sprite* sprite, int frame);
/// Deletes sprite and forgets it.
void destroySprite(ombel::Sprite*& sprite);
/// Takes body out of its group and the grid, deletes it and forgets it; nothing for null.
template <typename Body>
void destroyBody(Body*& body)
{
    releaseBody(body);
    body = nullptr;
}
/// Moves body by delta, through the grid.
void moveBody(kinra::PhysicObject* body, kinra::Vector2<float> delta);
/// Switches the current player's gravity; nothing without a player body.
void setPlayerGravity(bool on);

/// Whether level is the screen being played: contact callbacks that move a mechanism act only then, not while
/// the pause menu has put the level aside (the physics world steps on).
bool isCurrent(const MotherState* level);

} // namespace CaveKit

#endif
