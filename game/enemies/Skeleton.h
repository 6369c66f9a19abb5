#ifndef GAME_SKELETON_H
#define GAME_SKELETON_H

#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyDeath.h"

namespace kinra
{
class PhysicObject;
class Sensor;
} // namespace kinra

/// The undead foot soldier of the first side-view level, with a sword or a spear (health 100, art facing left
/// unflipped). Unaware it walks right with a force and jumps what blocks it, at most once every 0.7 s. It notices
/// the player in its draw step, only from in front and within 300 across and 160 up or down; then it turns
/// toward the player, walks up to within 105 across and strikes within 105 across and 140 up or down. A strike
/// runs 2.2 s on its timer: no walking or jumping for the first 1.2 s, its weapon lowering the player's health by
/// 1 directly at the first contact of its window (sword 0.7 to 1.2 s, spear 1.0 to 1.2 s), the next strike 1 s
/// after it ends. Any hit starts its dying sequence (the weapon off, the corpse falling, fading from 1.6 s, gone
/// after 2.2 s). It hands itself to the game manager's characters when made; its level loads its animations and
/// only places it. Main thread only.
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

    /// weapon is Sword or Spear (any other value makes a sword). At rest at (700, -200) until the level places
    /// it, showing its walk; appends itself to the game manager's characters, which own it from then on.
    explicit Skeleton(int weapon);
    ~Skeleton() override;

    /// One frame: while whole, the terrain sensors around the body, then think and attack (only attack in the
    /// first 1.2 s of a strike, the walk paused); once hit, the dying sequence.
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

    /// Seconds left of the strike, from 2.2 down.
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

private:
    /// The player's offset from the body's centre is within the box (strictly).
    bool playerWithin(float across, float upDown) const;
    /// A new sprite of the animation at the old one's place, playing, unflipped.
    void replaceSprite(const char* animation);
    bool showsWalk() const;
};

#endif
