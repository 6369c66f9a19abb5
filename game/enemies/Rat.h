#ifndef GAME_RAT_H
#define GAME_RAT_H

#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyDeath.h"

#include <string>
#include <vector>

/// The large rat of the forest. While the player is far it paces its patrol; when he comes near it gives a war cry
/// facing him, leaps at him, then charges with its hurt sensor on, pushed toward him each frame until it is on him;
/// his leaving and coming back starts the cry over, so the rat always warns before it charges. Any hit starts its
/// dying sequence (its Death row: it stops where it is hit and hurts no more). Distances, bounds, the cry's and
/// leap's timing and the forces are the constants at the top of Rat.cpp (ChargeDistance, RightBound, LeftBound,
/// WarCryTime, LeapEnd, PushDistance, SpriteOffset, ...). Its picture is drawn on its body (Entity::drawnOnMainBody).
/// Main thread only.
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

    /// At rest at its Body row's start until the level places it; loads its six animation files and shows its walk.
    Rat();
    ~Rat() override;

    /// One frame: the charge while the player is within ChargeDistance on x, else the patrol; once hit, the dying
    /// sequence.
    void update() override;
    /// Tinted with the dying alpha once dying, placed from the body, drawn. The hurt sensor is first put on the body
    /// where the last physics step left it, so that it lies where the rat is drawn.
    void draw() override;
    /// The patrol step.
    void think() override;
    /// The war cry, leap and charge, dx being the rat's x less the player's.
    void charge(float dx);

    /// The files the constructor loads, as it spells them.
    static std::vector<std::string> assetFiles();

    /// Patrol progress: OffsetStep up a step walking right, down walking left.
    float patrolOffset = 0.f;
    /// Seconds since the player came within ChargeDistance.
    float chargeTimer = 0.f;
    /// The patrol's step; 0 from a war cry to the next patrol step.
    float walkSpeed;
    /// The charge has begun.
    bool charging = false;
    /// The sprite's flip kept while charging: true faces right.
    bool facing = false;
    /// The dying sequence, with its timer and alpha.
    EnemyDeath death;
    bool dying() const override { return death.started(); }
};

#endif
