#ifndef GAME_EFFECTSPRITE_H
#define GAME_EFFECTSPRITE_H

#include <string>

namespace ombel
{
class Sprite;
}

/// An owned sprite with an owner-defined state and timer: the picture of a fireball, the cast overlay of the boss
/// and of a sorceress. Main thread only; not copyable.
class EffectSprite
{
public:
    /// State 0, timer 0, a new empty sprite.
    EffectSprite();
    /// Deletes the sprite.
    ~EffectSprite();

    EffectSprite(const EffectSprite&) = delete;
    EffectSprite& operator=(const EffectSprite&) = delete;

    /// The sprite becomes a new sprite of the animation name (any group), standing where the previous one was placed;
    /// the previous one is deleted.
    void setSpriteAnimation(const std::string& name);
    /// The sprite plays the animation name (any group).
    void playAnimation(const std::string& name);

    int state = 0;
    /// Seconds.
    float timer = 0.f;
    /// Owned; never null.
    ombel::Sprite* sprite;
};

#endif
