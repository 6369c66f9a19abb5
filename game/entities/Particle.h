#ifndef GAME_PARTICLE_H
#define GAME_PARTICLE_H

#include "Physics/Vector2.h"

#include <cstdint>

/// One particle of a Particles emitter, owned by it.
struct Particle
{
    kinra::Vector2<float> position;
    /// Unit length when made, or zero; gravity bends it.
    kinra::Vector2<float> direction;
    /// Tint, 0 to 255.
    float red = 255.f;
    float green = 255.f;
    float blue = 255.f;
    /// Starts at 255; its low byte is the alpha; the particle goes once it is below 0.
    std::int16_t life = 255;
    /// Distance per update, before the random step.
    float speed = 0.f;
    /// Sprite rotation in degrees, from the direction.
    float rotation = 0.f;
    bool gravityOn = false;
    /// Added to the direction's y every update while gravityOn.
    float gravity = 0.f;
    /// The step is damped by the frame time.
    bool slowdown = false;
    /// The colour fade reached its target.
    bool fadeDone = false;
};

#endif
