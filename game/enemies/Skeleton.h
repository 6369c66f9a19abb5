#ifndef GAME_SKELETON_H
#define GAME_SKELETON_H

#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyDeath.h"

namespace kinra
{
class PhysicObject;
class Sensor;
} // namespace kinra

/// The undead foot soldier of the first side-view level, with a sword or a spear. Unaware, it walks right and jumps
/// what blocks it. It notices the player in its draw step, only from in front and within its notice box; then it
/// turns, closes in and strikes within its reach box, standing still while the strike lands; its weapon lowers the
/// player's health by 1 directly at its first contact inside the weapon's window, so one strike hurts once. Any hit
/// starts its dying sequence (its Deaths row). The boxes, the walk and jump, the strike's length and windows are
/// the constants at the top of Skeleton.cpp (NoticeAcross, ReachAcross, StrikeTime, WalkAgain, SwordWindow, ...).
/// It hands itself to the game manager's characters when made; its level loads its animations and only places it.
/// Main thread only.
class Skeleton : public Enemy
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

    enum Weapon
    {
        Sword = 1,
        Spear = 2
    };

    /// weapon is Sword or Spear (any other value makes a sword). At rest at the kit's default start until the level
    /// places it, showing its walk; appends itself to the game manager's characters, which own it from then on.
    explicit Skeleton(int weapon);
    ~Skeleton() override;

    /// One frame: the entity's position on the body (as the draw puts it), then while whole, the terrain sensors around
    /// the body, then think and attack (only attack while a strike has more than WalkAgain left, the walk paused); once
    /// hit, the dying sequence.
    void update() override;
    /// The entity on the body, noticing and facing the player, the weapon's reach in front, the dying tint, then
    /// the sprite.
    void draw() override;
    /// The walk toward the noticed player (or to the right), and the jump over a step.
    void think() override;
    /// The strike's countdown and the start of the next one.
    void attack();

    /// The animations its level loads, by weapon: walking (also the first sprite), striking, dying.
    static const char* walkAnimation(int weapon);
    static const char* strikeAnimation(int weapon);
    static const char* deathAnimation(int weapon);

    /// The weapon's contact callback: inside its window the current player loses 1 health directly and the hit is
    /// recorded.
    static int onSkeletonAttackContact(kinra::PhysicObject* self, kinra::PhysicObject* other);
    /// Sets onGround on the skeleton the sensor carries.
    static int onSkeletonGroundSensorContact(kinra::PhysicObject* self, kinra::PhysicObject* other);
    /// Sets blocked on the skeleton the sensor carries.
    static int onSkeletonWallSensorContact(kinra::PhysicObject* self, kinra::PhysicObject* other);

    /// Seconds left of the strike, from StrikeTime down.
    float attackTimer = 0.f;
    /// The strike animation is showing.
    bool attacking = false;
    /// The weapon touched the player since the last attack step.
    bool hitLanded = false;
    /// The player was noticed; written by draw.
    bool facingPlayer = false;
    /// Owned through bodies.
    kinra::Sensor* hurtSensor = nullptr;
    /// The ground sensor touched something since the flags were last cleared.
    bool onGround = false;
    /// A wall sensor touched something since the flags were last cleared.
    bool blocked = false;
    int weapon;
    /// Seconds since the last jump.
    float jumpTimer = 0.f;
    /// The dying sequence, with its timer and alpha.
    EnemyDeath death;
    bool dying() const override { return death.started(); }

private:
    /// The player's offset from the body's centre is within the box (strictly).
    bool playerWithin(float across, float upDown) const;
    /// A new sprite of the animation at the old one's place, playing, unflipped.
    void replaceSprite(const char* animation);
    bool showsWalk() const;
};

#endif
