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

/// The prison's enemy (health 1, art facing left unflipped). It walks left 7 a frame to its post (targetX) and
/// stands there; with the player within 300 on x it walks at him (7 a frame scaled by direction, sideways only
/// beyond 60 on x) and, within 90 on x of his body and 20 on y of his last position, hits him on the first frame in
/// reach and then every 0.6 s (1 health at most once a second, on the prison hero only). It moves by its position;
/// its body (100 x 30, group 39, no hurt sensor) follows and its sprite hangs 230 left of and 160 above the body's
/// centre. Only the prison hero's sword hurts it. Main thread only.
class DemoniacGuard : public Enemy
{
public:
    /// At the origin until the level places it; loads its three animation files and shows "GuardWalking".
    DemoniacGuard();
    /// Counts the guard in demoniacGuardsDestroyed.
    ~DemoniacGuard() override;

    /// think, then attack.
    void update() override;
    /// Walking at the player within 300 on x, else to its post or standing; the body and the sprite placed; the
    /// facing.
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
