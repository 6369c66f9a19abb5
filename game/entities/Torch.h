#ifndef GAME_TORCH_H
#define GAME_TORCH_H

#include "game/entities/Entity.h"

/// A burning torch: the animation "Torch" (which the level loads first), never moving; the level tints and places
/// it. Main thread only.
class Torch : public Entity
{
public:
    Torch();
    ~Torch() override;

    /// Nothing: the picture stays where setPosition put it.
    void update() override;
    void draw() override;
};

#endif
