#ifndef GAME_CHARACTER_H
#define GAME_CHARACTER_H

#include "game/entities/Entity.h"

/// An entity that can be hurt: its hit points (what 0 and below mean is each kind's).
class Character : public Entity
{
public:
    Character(float x, float y, float z);
    ~Character() override;

    /// Whether it has started its dying sequence: its figure falls and fades on a body that no longer fights. The
    /// kinds that die through EnemyDeath say so; the others die at once.
    virtual bool dying() const { return false; }

    int health = 0;
};

#endif
