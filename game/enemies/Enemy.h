#ifndef GAME_ENEMY_H
#define GAME_ENEMY_H

#include "game/entities/Character.h"

/// A character that fights the player: type enemy, a main body in the enemy bodies' group first in its bodies, the
/// sensor that hurts the player second, then the kind's other sensors, and one sprite. Each kind fills these in its
/// own constructor with the shared pieces of EnemyKit.h (which tells how a kind is made). The game manager updates
/// it once a frame (not while the player's input is locked), draws it, and deletes it once its health is below 1.
/// Main thread only.
class Enemy : public Character
{
public:
    using Character::Character;

    /// The kind's decision step of the frame; nothing here. A kind's update calls it when the kind has one.
    virtual void think();
};

#endif
