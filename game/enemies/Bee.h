#ifndef GAME_BEE_H
#define GAME_BEE_H

#include "Physics/Vector2.h"
#include "game/enemies/Enemy.h"

#include <string>
#include <vector>

/// The flying patroller of the forest level (health 1, art facing left unflipped, no gravity). It patrols left
/// and right 3 a frame; with the player within 200 on x and itself at y 1600 or above it hunts, hovering on a
/// wave, otherwise it rises 6 a frame. Once 7 s have passed since its last dive it dives at the player 10 a frame
/// with its hurt sensor on, until its centre is within 35 on x and 70 on y of the player's. Moves its body
/// directly, so its speed follows the frame rate. Main thread only.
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

    /// At rest at (700, -200) until the level places it; loads its animation file and shows it scaled 0.6.
    Bee();
    ~Bee() override;

    /// One frame: think, dive, the entity 25 right of the body's centre, then toPlayer and playerDirection.
    void update() override;
    /// The wave while hunting, then the patrol.
    void think() override;
    /// The dive at the player, the hunting test and the rise.
    void dive();

    /// The files the constructor loads, as it spells them.
    static std::vector<std::string> assetFiles();

    /// Patrol counter, changed by 5 an update.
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
};

#endif
