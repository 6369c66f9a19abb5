#ifndef GAME_RAT_H
#define GAME_RAT_H

#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyDeath.h"

#include <string>
#include <vector>

/// The large rat of the forest (health 100, art facing left unflipped). With the player 300 or more away on x it
/// paces 1 a frame, turning at patrolOffset +200 and -400. With the player nearer it gives a war cry facing the
/// player for 1 s, leaps at the player strictly between 1.0 and 1.2 s, then charges with its hurt sensor on, pushed
/// toward the player each frame while more than 70 away; leaving and coming back starts over. Any hit starts its
/// dying sequence ("rat_dying" scaled 0.9 about (0.3, 0.3), the body off, the hurt sensor left as it was, fading
/// from 1.6 s, gone after 2.2 s). Its sprite is drawn at the body's centre less (70, 50). Main thread only.
class Rat : public Enemy
{
public:
    /// Indices of bodies.
    enum BodyIndex
    {
        MainBody = 0,
        HurtSensor = 1,
        BodyCount = 2
    };

    /// At rest at (757, -424) until the level places it; loads its six animation files and shows its walk.
    Rat();
    ~Rat() override;

    /// One frame: the charge while the player is within 300 on x, else the patrol; once hit, the dying sequence.
    void update() override;
    /// Tinted with the dying alpha once dying, placed from the body, drawn.
    void draw() override;
    /// The patrol step.
    void think() override;
    /// The war cry, leap and charge, dx being the rat's x less the player's.
    void charge(float dx);

    /// The files the constructor loads, as it spells them.
    static std::vector<std::string> assetFiles();

    /// Patrol progress: +5 a step walking right, -5 walking left.
    float patrolOffset = 0.f;
    /// Seconds since the player came within 300.
    float chargeTimer = 0.f;
    /// The patrol's step; 0 from a war cry to the next patrol step.
    float walkSpeed;
    /// The charge has begun.
    bool charging = false;
    /// The sprite's flip kept while charging: true faces right.
    bool facing = false;
    /// The dying sequence, with its timer and alpha.
    EnemyDeath death;
};

#endif
