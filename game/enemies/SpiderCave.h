#ifndef GAME_SPIDERCAVE_H
#define GAME_SPIDERCAVE_H

#include "game/enemies/Enemy.h"

#include <string>
#include <vector>

/// The cave's small hanging spider (health 1, art facing right unflipped, shown facing left). It never moves and
/// hurts only through its shots: while the player is in range (at most 2000 to its left, anywhere to its right,
/// within 200 above or below, all strict) it plays its attack from 1.0 s on the shot timer and shoots to the left
/// once the timer is above 3.36 s; out of range it shows its first frame and the timer waits at 1.92 s, so the first
/// shot comes 1.44 s after the player enters the range. Its sprite is centred on its body when drawn; the entity
/// position stays where it was placed. Main thread only.
class SpiderCave : public Enemy
{
public:
    /// At (4745, 426) until the level places it; loads its animation file and shows its attack, stopped.
    SpiderCave();
    ~SpiderCave() override;

    /// One frame: shootStep while the player is in range, else the waiting pose and the timer at 1.92 s.
    void update() override;
    /// The sprite centred on the body, drawn into the main render texture.
    void draw() override;
    /// The shot timer, the attack animation stopped or playing by it, and a shot once it is above 3.36 s.
    void shootStep();

    /// The files the constructor loads, as it spells them.
    static std::vector<std::string> assetFiles();

    /// Seconds since the last shot.
    float shotTimer;
};

#endif
