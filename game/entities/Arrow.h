#ifndef GAME_ARROW_H
#define GAME_ARROW_H

#include "Physics/Vector2.h"
#include "game/entities/Entity.h"

/// A projectile flying in a straight line at 1000 px/s: the image "arrow" on one body of its shooter's group.
class Arrow : public Entity
{
public:
    /// At (x, y, z) toward direction (normalised; a zero vector stays zero), its body in group.
    Arrow(float x, float y, float z, kinra::Vector2<float> direction, int group);
    ~Arrow() override;

    bool hit = false;
    bool stuck = false;
    float lifetime = 2.f;
    /// Flight direction in degrees.
    float angle = 0.f;
    bool mazeArrow = false;
    /// Pixels per second.
    kinra::Vector2<float> velocity;
};

#endif
