#ifndef GAME_PLAYERJAIL_H
#define GAME_PLAYERJAIL_H

#include "game/entities/EntityJail.h"

#include <string>
#include <vector>

namespace kinra
{
class BoundingConvex;
class DynamicObject;
} // namespace kinra

/// The hero of the prison: a sword fight on a strip of floor. He steps directly by his position, sideways and
/// verticalStep up or down, kept strictly inside the floor's limits; his body (no gravity) follows him. Each attack
/// press starts the rotating attack (after drawing a sheathed sword) or, during it, queues the horizontal one, and
/// hurts every enemy in reach of the body. Below 1 health he plays his death and then asks for the prison again, so a
/// defeat retries the fight. The limits, steps, attack and death times and reach are the constants at the top of
/// PlayerJail.cpp (LeftLimit, RightLimit, TopLimit, BottomLimit, SideStep, AttackTime, DrawTime, HitReachX, HitReachY,
/// DeathTime); the animations follow AnimationRows. Made fresh for each attempt. Main thread only.
class PlayerJail : public EntityJail
{
public:
    /// A fresh hero (nothing carried over), then setup.
    PlayerJail();
    ~PlayerJail() override;

    /// The attack fields cleared, hitTimer at FirstHitTimer, the sprite on "walk_sword_down" and the body made.
    void setup();

    /// One frame: controls unless dying, the sword, the death animation once health is below 1 and the death
    /// step while it shows, then lastPosition and hitTimer.
    void update() override;
    /// A new sprite on "walk_sword_up".
    void reset() override;

    /// The pictures its table can show, by name.
    static std::vector<std::string> pictureNames();

    /// The steps inside the floor limits, the idle time with the sword drawn, walking, the animation table, the
    /// flip, then the body and the sprite on the entity.
    void updateControls();
    /// The attack press, the attacks' timers, and the press's hit on the enemies near the hero.
    void updateSword();
    /// The death animation's time; past DeathTime the items emptied, the animation paused, reset, and the
    /// current level asked for again through the loading screen.
    void die();

    /// Seconds in the death animation.
    float deathTime = 0.f;
    /// The hero's body, also the only entry of bodies (owned there).
    kinra::DynamicObject* body = nullptr;
    /// The body's shape (owned by the body).
    kinra::BoundingConvex* bodyShape = nullptr;
    /// Exactly one of the left and right actions is held this frame.
    bool walking = false;
    bool rotationAttack = false;
    bool horizontalAttack = false;
    /// Seconds each attack has run.
    float rotationTime = 0.f;
    float horizontalTime = 0.f;
    /// Seconds before a rotating attack starts when the sword was sheathed.
    float drawDelay = 0.f;
    /// Seconds since a demoniac guard last hurt the hero; the guards hurt him only from their HurtInterval on.
    float hitTimer = 2.f;
    /// Seconds standing with the sword drawn.
    float idleSwordTime = 0.f;
    bool swordOut = false;
};

#endif
