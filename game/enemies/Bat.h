#ifndef GAME_BAT_H
#define GAME_BAT_H

#include "Physics/Vector2.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyDeath.h"

#include <string>

/// The flying enemy of the first level (no gravity). It bobs on a wave at its home; when its dive has recharged and
/// the player comes near, it dives at him until it reaches him, then flies home, so it strikes in bursts the player
/// can time. Its hurt sensor, on from the start, follows the body. Any hit starts its dying sequence (its Death
/// row: it stops where it is hit and hurts no more). Distances, steps, the dive interval and the wave are the constants
/// at the top of Bat.cpp (DiveInterval, DiveStep, StopX, StopY, HuntDistance, HomeStep, HomeReach, WaveHeight, ...).
/// Moves its body directly, so its speed follows the frame rate. Its animations are loaded by the level. Main thread
/// only.
class Bat : public Enemy
{
public:
    /// Indices of bodies.
    enum BodyIndex
    {
        MainBody = 0,
        HurtSensor = 1,
        BodyCount = 2
    };

    /// At rest at the kit's default start until the level places it, home at that centre; shows "chauve_souris".
    Bat();
    ~Bat() override;

    /// One frame: while whole, steer, then the entity and the hurt sensor on the body's centre and the directions
    /// refreshed; once hit, the dying sequence.
    void update() override;
    /// Tinted with the dying alpha once dying, then drawn as any entity.
    void draw() override;
    /// The dive at the player, the flight home, the wave.
    void steer();

    /// The animation the level loads for it.
    static const char* const FlyAnimation;
    static const char* const DeathAnimation;

    /// Seconds since the last dive ended.
    float diveTimer = 0.f;
    /// The player is near enough to be dived at.
    bool hunting = false;
    /// The point the bat flies back to; the level writes the body's centre there after placing it.
    kinra::Vector2<float> home;
    /// Milliseconds of the hovering wave.
    float waveClock = 0.f;
    /// The player's position minus the bat's, and home minus the bat's position, as of the last update; with
    /// their unit directions ((0, 0) when zero).
    kinra::Vector2<float> toPlayer;
    kinra::Vector2<float> playerDirection;
    kinra::Vector2<float> toHome;
    kinra::Vector2<float> homeDirection;
    /// The dying sequence, with its timer and alpha.
    EnemyDeath death;
    bool dying() const override { return death.started(); }
};

#endif
