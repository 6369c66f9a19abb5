#ifndef GAME_CHICKUNDEAD_H
#define GAME_CHICKUNDEAD_H

#include "game/enemies/EnemyDeath.h"
#include "game/enemies/PatrolWalker.h"

/// A patrolling walker of the first level, 60 by 60, of 100 health: any hit starts its dying (it stops where it
/// was hit, its hurt sensor off, "ChickUndead_Dead" shown, fading from 1.6 s, removed after 2.2 s). Its
/// animations are loaded by the level; the unflipped art faces left. Main thread only.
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

    /// Its dying: the timer and alpha.
    EnemyDeath death;
};

#endif
