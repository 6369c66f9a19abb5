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

/// The charging beast of the forest (health 100, art facing left unflipped, no gravity: it keeps the height it is
/// placed at). While the player's x is outside 4180 to 5500 (ends included) it paces 3 px a frame, turning at
/// patrolOffset +-500. Inside, it aims at the player for 0.5 s, then runs at 1000 px/s with its hurt sensor on
/// (never off again) until its body touches anything; stunned, it holds the first frame of "Boar_hit" for 0.4 s,
/// plays it until 1.4 s and aims again. Its snout knocks the hero back 5000 px/s the way it faces and hurts him
/// through his invulnerability. Any hit starts its dying sequence ("boar_death", the body off, fading from 1.6 s,
/// gone after 2.2 s). Its sprite is drawn at the body's centre less (150, 100). Main thread only.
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

    /// At rest at (4745, 426) until the level places it; loads its five animation files and shows its walk.
    WildBoar();
    ~WildBoar() override;

    /// One frame: the snout sensor placed, then the charge while the player is in the stretch, else the patrol;
    /// once hit, only the dying sequence.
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

    /// Patrol progress: +5 a step walking right, -5 walking left.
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
};

#endif
