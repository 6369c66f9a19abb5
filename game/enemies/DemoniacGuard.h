#ifndef GAME_DEMONIACGUARD_H
#define GAME_DEMONIACGUARD_H

#include "Physics/Vector2.h"
#include "game/enemies/Enemy.h"

#include <string>
#include <vector>

namespace kinra
{
class DynamicObject;
}

/// How many demoniac guards have been destroyed in the process's life (each destructor adds 1); the prison reads it
/// to open its doors. Main thread only.
extern int demoniacGuardsDestroyed;

/// The prison's enemy; the prison opens its doors once enough have been destroyed. It walks left to its post
/// (targetX) and stands there; with the player near on x it walks at him and, once he is in reach, hits him at once
/// and then at a steady interval (the prison hero loses 1 health at most once per HurtInterval; other heroes are
/// not hurt). Distances, step, reach and intervals are the constants at the top of DemoniacGuard.cpp
/// (ChaseDistance, Step, SideBand, ReachX, ReachY, StrikeInterval, FirstStrikeTimer, HurtInterval; SpriteOffset is
/// taken from the body's centre). It moves by its position; its body (no hurt sensor) follows. Only the prison
/// hero's sword hurts it. Main thread only.
class DemoniacGuard : public Enemy
{
public:
    /// At the origin until the level places it; loads its three animation files and shows "GuardWalking".
    DemoniacGuard();
    /// Counts the guard in demoniacGuardsDestroyed.
    ~DemoniacGuard() override;

    /// think, then attack.
    void update() override;
    /// Walking at the player within ChaseDistance on x, else to its post or standing; the body and the sprite
    /// placed; the facing.
    void think() override;
    /// The hit while the player is in reach.
    void attack();

    /// The files the constructor loads, as it spells them.
    static std::vector<std::string> assetFiles();

    /// x of the post: the guard walks left while its x is at least targetX. Set by the level.
    float targetX = 0.f;
    /// Seconds since the last hit.
    float strikeTimer;
    /// A hit was dealt in the last attack step.
    bool struck = false;
    /// The step toward the player, |x| + |y| = 1; (0, 0) on the chase point itself.
    kinra::Vector2<float> direction;
    /// The guard's (x, y) at the start of the last attack step.
    kinra::Vector2<float> lastPosition;
    /// The body, also the only entry of bodies (owned there).
    kinra::DynamicObject* body = nullptr;
};

#endif
