#ifndef GAME_TENTACLE_H
#define GAME_TENTACLE_H

#include "game/enemies/Enemy.h"

#include <string>
#include <vector>

/// The first level's hazard that rises out of the ground on a fixed cycle, so the player learns its rhythm and
/// passes between its strikes: hidden, rising, lashing with its strike zone hurting in two windows, then sinking
/// until the cycle restarts; its body hurts from construction on. It shows its lash exactly while its strike zone is
/// on, and stands raised (its rising picture) between its lashes. The phase times are RiseStart, LashStart,
/// SinkStart and CycleEnd, the strike windows StrikeOn and StrikeOff, at the top of Tentacle.cpp. Both bodies sit
/// in the enemy hurt sensors' group, so the sword and arrows never meet it; it never moves, never depends on the
/// player and never dies (its health is never changed). Held in GameManager::objects. Main thread only.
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
    /// The lashing phase has not begun in this cycle.
    bool attackPending = true;
    /// The sinking sprite is still to be made in this cycle.
    bool dyingPending = true;
    /// The rising sprite is still to be made in this cycle.
    bool spawnPending = true;
};

#endif
