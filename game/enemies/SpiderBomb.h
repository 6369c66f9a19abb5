#ifndef GAME_SPIDERBOMB_H
#define GAME_SPIDERBOMB_H

#include "Physics/Vector2.h"
#include "game/enemies/Enemy.h"

#include <string>
#include <vector>

namespace kinra
{
class BoundingCircle;
class DynamicObject;
class PhysicObject;
} // namespace kinra

/// The giant spider's egg, its ranged attack during the cave's fight: thrown up, it falls under gravity and hatches
/// where it first touches a level collider, then walks at the player and explodes next to him; after the fuse it lowers
/// his health by 1 directly if he is still within the blast, and is gone, so he can run from it. Sword and arrow hits
/// take 1 each. The times, speed and distances are the constants at the top of SpiderBomb.cpp (HatchTime, WalkSpeed,
/// ExplodeDistance, FuseTime, BlastReach). Its timers count whole milliseconds. The spider hands it to the game
/// manager's characters. Main thread only.
class SpiderBomb : public Enemy
{
public:
    enum State
    {
        Egg = 0,
        Hatching = 1,
        Walking = 2,
        Exploding = 3
    };

    /// Its body's centre at position, flying at velocity (px/s); loads its three animation files and shows the egg,
    /// stopped on its first frame.
    SpiderBomb(kinra::Vector2<float> position, kinra::Vector2<float> velocity);
    ~SpiderBomb() override;

    /// One frame: facing the player, the state's step, the body's velocity, the entity on the body at depth 0.
    void update() override;
    /// The sprite centred on the body.
    void draw() override;

    /// The files the constructor loads, as it spells them.
    static std::vector<std::string> assetFiles();
    static const char* const EggAnimation;
    static const char* const WalkAnimation;
    static const char* const ExplosionAnimation;

    /// The body's contact callback: an egg touching a level collider hatches.
    static int onSpiderBombContact(kinra::PhysicObject* self, kinra::PhysicObject* other);

    /// Owned by body.
    kinra::BoundingCircle* shape = nullptr;
    /// Owned through bodies (its only entry).
    kinra::DynamicObject* body = nullptr;
    /// Milliseconds spent hatching, and exploding.
    int hatchTime = 0;
    int explodeTime = 0;
    int bombState = Egg;
    /// The sprite's horizontal flip, given to a new sprite.
    bool savedFlip = false;
};

#endif
