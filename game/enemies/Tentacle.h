#ifndef GAME_TENTACLE_H
#define GAME_TENTACLE_H

#include "game/enemies/Enemy.h"

#include <string>
#include <vector>

/// The first level's hazard that rises out of the ground on a fixed 15.3 s cycle: hidden until 3.0 s (its body
/// hurting from construction through the first cycle), rising until 4.8 s, lashing until 13.8 s with its strike
/// zone hurting from 5.3 to 6.8 s and from 11.3 to 12.8 s, then sinking until the cycle restarts at 15.3 s. Both
/// bodies sit in the enemy hurt sensors' group, so the sword and arrows never meet it; it never moves, never
/// depends on the player and never dies (health 1, never changed). Held in GameManager::objects. Main thread only.
class Tentacle : public Enemy
{
public:
    /// Indices of bodies.
    enum BodyIndex
    {
        MainBody = 0,
        StrikeZone = 1,
        BodyCount = 2
    };

    /// Loads its four animation files, shows its rising, and places itself at (x, y, z) with placeEntity.
    Tentacle(float x, float y, float z);
    ~Tentacle() override;

    /// One frame of the cycle: the timer, the entity at the main body's centre, the strike zone and the phases.
    void update() override;

    /// The files the constructor loads, as it spells them.
    static std::vector<std::string> assetFiles();

    /// Seconds since the current cycle started.
    float cycleTime = 0.f;
    /// The lashing sprite is still to be made in this cycle.
    bool attackPending = true;
    /// The sinking sprite is still to be made in this cycle.
    bool dyingPending = true;
    /// The rising sprite is still to be made in this cycle.
    bool spawnPending = true;
};

#endif
