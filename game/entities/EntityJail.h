#ifndef GAME_ENTITYJAIL_H
#define GAME_ENTITYJAIL_H

#include "Physics/Vector2.h"
#include "game/entities/Player.h"

/// The prison hero's shared part: where he faces, where he stood at the end of the previous frame (the demoniac
/// guards reach him by it) and his vertical step. A fresh player (3 hit points, 10 arrows). Main thread only.
class EntityJail : public Player
{
public:
    EntityJail();
    ~EntityJail() override;

    /// The last horizontal step went left; the sprite is flipped while set.
    bool facingLeft = false;
    /// The entity's (x, y) at the end of the previous update.
    kinra::Vector2<float> lastPosition;
    /// Pixels per vertical step.
    float verticalStep = 5.f;
};

#endif
