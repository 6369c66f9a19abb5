#ifndef GAME_CHARACTER_H
#define GAME_CHARACTER_H

#include "game/entities/Entity.h"

/// An entity that can be hurt: its hit points (what 0 and below mean is each kind's).
class Character : public Entity
{
public:
    Character(float x, float y, float z);
    ~Character() override;

    int health = 0;
};

#endif
