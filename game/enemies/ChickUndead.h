#ifndef GAME_CHICKUNDEAD_H
#define GAME_CHICKUNDEAD_H

#include "game/enemies/EnemyDeath.h"
#include "game/enemies/PatrolWalker.h"

#include <string>
#include <vector>

/// A patrolling walker of the first level that dies slowly: any hit starts its dying sequence (its Death row; it stops
/// where it was hit, its hurt sensor off while its body still collides). Its size and scales are the constants at the
/// top of ChickUndead.cpp. Its animations are loaded by the level; the unflipped art faces left. Main thread only.
class ChickUndead : public PatrolWalker
{
public:
    /// Where the physics object is made until the level places it (placeEntity).
    ChickUndead();
    ~ChickUndead() override;

    /// While whole, the sprite placed then the patrol step; once hit, a frame of its dying.
    void update() override;
    /// Tinted white with the dying alpha once dying, then drawn as any entity.
    void draw() override;

    /// The pictures its table can show, by name.
    static std::vector<std::string> pictureNames();

    /// Its dying: the timer and alpha.
    EnemyDeath death;
    bool dying() const override { return death.started(); }
};

#endif
