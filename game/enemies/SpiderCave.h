#ifndef GAME_SPIDERCAVE_H
#define GAME_SPIDERCAVE_H

#include "game/enemies/Enemy.h"

#include <string>
#include <vector>

/// The cave's small hanging spider, shown facing left. It never moves and hurts only through its shots: while the
/// player is in range (far to its left, anywhere to its right, near its height) it plays its attack as the shot timer
/// nears the interval and shoots to the left; out of range it shows its first frame and its timer waits, so the first
/// shot comes a fixed delay after the player enters the range. The range and timings are the constants at the top of
/// SpiderCave.cpp (RangeLeft, RangeHeight, FirstTimer, WaitingTimer, AttackStart, ShotInterval). Its sprite is centred
/// on its body when drawn; the entity position stays where it was placed. Main thread only.
class SpiderCave : public Enemy
{
public:
    /// At StartPosition until the level places it; loads its animation file and shows its attack, stopped.
    SpiderCave();
    ~SpiderCave() override;

    /// One frame: shootStep while the player is in range, else the waiting pose and the timer at WaitingTimer.
    void update() override;
    /// The sprite centred on the body, drawn into the main render texture.
    void draw() override;
    /// The shot timer, the attack animation stopped or playing by it, and a shot once it is above ShotInterval.
    void shootStep();

    /// The files the constructor loads, as it spells them.
    static std::vector<std::string> assetFiles();

    /// Seconds since the last shot.
    float shotTimer;
};

#endif
