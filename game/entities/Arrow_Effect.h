#ifndef GAME_ARROW_EFFECT_H
#define GAME_ARROW_EFFECT_H

#include "game/entities/Entity.h"
#include "graphics/Color.h"

#include <cstdint>

/// A spark an arrow leaves in flight, so its path shows: the image "arroweffect" centred and turned by the arrow's
/// angle, growing and fading out over a few updates. Its one body (a circle of BodyRadius) is in no physics group: it
/// neither moves nor touches anything. The game manager's objects own it. Main thread only.
class Arrow_Effect : public Entity
{
public:
    /// At the origin until placed; angle in degrees within a turn either way, truncated to whole ones (not finite:
    /// 0).
    explicit Arrow_Effect(float angle);
    ~Arrow_Effect() override;

    /// One frame: alpha FadePerUpdate lower (down to 0), the colour (red, green, blue, alpha), scale GrowthPerUpdate
    /// larger, the picture on (x, y); the spark dies in the update that brings alpha to 0.
    void update() override;

    float scale = 0.5f;
    ombel::Color tint;
    std::int16_t alpha = 255;
    std::int32_t red = 255;
    std::int32_t green = 255;
    std::int32_t blue = 255;
    /// Whole degrees.
    std::int16_t angle = 0;
};

#endif
