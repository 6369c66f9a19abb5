#ifndef GAME_BEE_H
#define GAME_BEE_H

#include "Physics/Vector2.h"
#include "game/enemies/Enemy.h"

#include <optional>
#include <string>
#include <vector>

/// The flying patroller of the forest level (no gravity). It patrols left and right; with the player near on x and
/// itself high enough it hunts, hovering on a wave, otherwise it rises back to its patrol line (the height the level
/// placed it at), no higher. When its dive has recharged it dives at the player with its hurt sensor on until it
/// reaches him. Distances, steps, bounds, the dive interval and the wave are the constants at the top of Bee.cpp
/// (PatrolStep, PatrolRightEnd, HuntDistance, HuntLowest, RiseStep, DiveInterval, DiveStep, StopX, StopY, ...). Moves
/// its body directly, so its speed follows the frame rate. Main thread only.
class Bee : public Enemy
{
public:
    /// Indices of bodies.
    enum BodyIndex
    {
        MainBody = 0,
        HurtSensor = 1,
        BodyCount = 2
    };

    /// At rest at the kit's default start until the level places it; loads its animation file and shows it scaled
    /// SpriteScale.
    Bee();
    ~Bee() override;

    /// One frame: the patrol line taken at the first, think, dive, the entity SpriteShift right of the body's centre,
    /// then toPlayer and playerDirection.
    void update() override;
    /// The wave while hunting, then the patrol.
    void think() override;
    /// The dive at the player (its hurt sensor carried along), the hunting test and the rise to the patrol line.
    void dive();

    /// The files the constructor loads, as it spells them.
    static std::vector<std::string> assetFiles();

    /// Patrol counter, changed by PatrolCount an update.
    float patrolOffset = 0.f;
    /// Seconds since the last dive ended.
    float diveTimer;
    /// The player is near enough to be dived at.
    bool hunting = false;
    /// Milliseconds of the hovering wave.
    float waveClock = 0.f;
    /// The player's position minus the bee's, as of the last update.
    kinra::Vector2<float> toPlayer;
    /// toPlayer made unit length; (0, 0) when it is zero.
    kinra::Vector2<float> playerDirection;
    /// The height its body patrols at: where it was at its first update (the level places it before); it rises no
    /// higher. None before the first update.
    std::optional<float> patrolLine;
};

#endif
