#ifndef GAME_PLAYERJAIL_H
#define GAME_PLAYERJAIL_H

#include "game/entities/EntityJail.h"

namespace kinra
{
class BoundingConvex;
class DynamicObject;
} // namespace kinra

/// The hero of the prison: a sword fight on a strip of floor. He steps directly by his position, 10 px a frame
/// sideways and verticalStep up or down, inside strict floor limits (x - 15 > 100, x + 15 < 3800, y > 550,
/// y < 680); his body (100 x 30, group 1, no gravity) follows him. Each attack press starts the rotating attack
/// (after 0.2 s drawing a sheathed sword) or, during it, queues the horizontal one, each lasting one second, and
/// hurts every enemy within 120 on x of the body and 40 on y of his last position. Below 1 health he plays
/// "player_death" and a second later asks for the prison again. Made fresh for each attempt. Main thread only.
class PlayerJail : public EntityJail
{
public:
    /// A fresh hero (nothing carried over), then setup.
    PlayerJail();
    ~PlayerJail() override;

    /// The attack fields cleared, hitTimer 2, the sprite on "walk_sword_down" and the body made.
    void setup();

    /// One frame: controls unless dying, the sword, the death animation once health is below 1 and the death
    /// step while it shows, then lastPosition and hitTimer.
    void update() override;
    /// A new sprite on "walk_sword_up".
    void reset() override;

    /// The steps inside the floor limits, the idle time with the sword drawn, walking, the animation table, the
    /// flip, then the body and the sprite on the entity.
    void updateControls();
    /// The attack press, the attacks' timers, and the press's hit on the enemies near the hero.
    void updateSword();
    /// The death animation's time; past one second the items emptied, the animation paused, reset, and the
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
    /// Seconds since a demoniac guard last hurt the hero; the guards hurt him only from 1 s on.
    float hitTimer = 2.f;
    /// Seconds standing with the sword drawn.
    float idleSwordTime = 0.f;
    bool swordOut = false;
};

#endif
