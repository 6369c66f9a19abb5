#ifndef GAME_BANDIT_H
#define GAME_BANDIT_H

#include "game/enemies/Enemy.h"

#include <string>
#include <vector>

namespace kinra
{
class PhysicObject;
class Sensor;
} // namespace kinra

/// The sword-carrying walker of the side-view levels. When the player comes within engaging distance on x it draws
/// its sword, turning toward him, then walks at him; in reach it strikes, its hurt sensor in front of it on for one
/// frame at once and then at a steady interval. When he leaves it sheathes and rests, its resting pose stopped. It
/// jumps the steps its wall and ground sensors meet, never while resting. Distances, force, times and intervals are
/// the constants at the top of Bandit.cpp (EngageDistance, ReachDistance, WalkForce, DrawTime, SheatheTime,
/// StrikeInterval, FirstStrikeTimer, JumpInterval). Until it first rests its
/// animations stay stopped. Main thread only.
class Bandit : public Enemy
{
public:
    /// Indices of bodies.
    enum BodyIndex
    {
        MainBody = 0,
        HurtSensor = 1,
        GroundSensor = 2,
        LeftWallSensor = 3,
        RightWallSensor = 4,
        BodyCount = 5
    };

    /// At rest at the kit's default start until the level places it; loads its five animation files and shows its walk.
    Bandit();
    ~Bandit() override;

    /// One frame: the walk stopped while frozen, think, attack, then the entity SpriteLift above the body's centre
    /// and the sensors around the body.
    void update() override;
    /// Engaging, walking, sheathing and resting by the player's distance on x, then the jump over a step.
    void think() override;
    /// The strike while the player is within reach.
    void attack();

    /// The files the constructor loads, as it spells them.
    static std::vector<std::string> assetFiles();

    /// The ground sensor's contact callback: sets onGround on the bandit the sensor carries.
    static int onBanditGroundSensorContact(kinra::PhysicObject* self, kinra::PhysicObject* other);
    /// The wall sensors' contact callback: sets blocked on the bandit the sensor carries.
    static int onBanditWallSensorContact(kinra::PhysicObject* self, kinra::PhysicObject* other);

    /// Seconds since the last strike.
    float strikeTimer;
    /// The player is within reach this frame.
    bool attacking = false;
    /// The hurt sensor was switched on in the last attack step.
    bool struck = false;
    /// Owned through bodies.
    kinra::Sensor* hurtSensor = nullptr;
    /// The ground sensor touched something since the flags were last cleared.
    bool onGround = false;
    /// A wall sensor touched something since the flags were last cleared.
    bool blocked = false;
    /// The flip given to a new sprite: true faces left.
    bool facing = false;
    /// Seconds since the last jump.
    float jumpTimer = 0.f;
    /// Seconds since the player came within engaging distance.
    float engageTimer = 0.f;
    /// Seconds since the sheathing began.
    float disengageTimer = 0.f;
    /// The animation is stopped at the start of every update until the resting pose resumes.
    bool frozen = true;
};

#endif
