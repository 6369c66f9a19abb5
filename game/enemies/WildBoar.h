#ifndef GAME_WILDBOAR_H
#define GAME_WILDBOAR_H

#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyDeath.h"

#include <string>
#include <vector>

namespace kinra
{
class PhysicObject;
}

/// The charging beast of the forest (no gravity: it keeps the height it is placed at). While the player is outside
/// its stretch of the forest it paces its patrol; inside, it aims at him, then runs at him with its hurt sensor on
/// (never off again while it lives) until its body touches anything, and, stunned, shows its hit before aiming again:
/// the player dodges a charge and strikes while it is stunned. Its snout knocks the hero back the way it faces and
/// hurts him through his invulnerability. Any hit starts its dying sequence (its Death row: it stops where it is hit,
/// its snout off). The stretch, speeds, the aim and stun times and the knockback are the constants at the top of
/// WildBoar.cpp (StretchStart, StretchEnd, Bound, AimTime, RunSpeed, StunHold, StunTime, KnockbackSpeed, SpriteOffset,
/// ...). Its picture is drawn on its body (Entity::drawnOnMainBody). Main thread only.
class WildBoar : public Enemy
{
public:
    /// Indices of bodies.
    enum BodyIndex
    {
        MainBody = 0,
        HurtSensor = 1,
        BodyCount = 2
    };

    /// At rest at its Body row's start until the level places it; loads its five animation files and shows its walk.
    WildBoar();
    ~WildBoar() override;

    /// One frame: the snout sensor placed, then the charge while the player is in the stretch, else the patrol; once
    /// hit, only the dying sequence.
    void update() override;
    /// Tinted with the dying alpha once dying, placed from the body, drawn.
    void draw() override;
    /// The patrol step: the body moved speed the way it faces.
    void think() override;
    /// The stun, the aim and the run.
    void charge();

    /// The files the constructor loads, as it spells them.
    static std::vector<std::string> assetFiles();

    /// The hurt sensor's contact callback: knocks the current player's body back the way the boar the sensor
    /// carries faces, then hurts the hero by 1 (another kind of player: not hurt).
    static int onWildBoarContact(kinra::PhysicObject* self, kinra::PhysicObject* other);

    /// Patrol progress: OffsetStep up a step walking right, down walking left.
    float patrolOffset = 0.f;
    /// Seconds since the charge began (the aim, then the run).
    float phaseTimer = 0.f;
    /// The patrol's step in px a frame.
    float speed;
    /// The boar ran into something and shows its hit.
    bool stunned = false;
    /// The flip given to a new sprite: true faces and runs right.
    bool facing = false;
    /// Seconds since the boar was stunned.
    float stunTimer = 0.f;
    /// The dying sequence, with its timer and alpha.
    EnemyDeath death;
    bool dying() const override { return death.started(); }
};

#endif
