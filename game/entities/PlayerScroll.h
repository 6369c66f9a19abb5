#ifndef GAME_PLAYERSCROLL_H
#define GAME_PLAYERSCROLL_H

#include "game/entities/Player.h"
#include "game/entities/PlayerScrollMotion.h"

#include <list>
#include <string>
#include <vector>

class SoundPlayer;
struct PlayerActions;

namespace kinra
{
class BoundingConvex;
class DynamicObject;
class PhysicObject;
} // namespace kinra

/// The side-scrolling hero: a hexagon body with seven ground, corner and wall sensors feeding a contact state,
/// two sword sensors, a bow, and damage with one second of invulnerability. The callbacks act on the current
/// player when it is of this kind, and on nothing otherwise. Main thread only.
class PlayerScroll : public Player, public PlayerScrollMotion
{
public:
    /// Indices of bodies.
    enum BodyIndex
    {
        MainBody = 0,
        GroundSensor = 1,
        SweepSensor = 8,
        ThrustSensor = 9,
        BodyCount = 10
    };

    /// 3 hit points and 10 arrows.
    PlayerScroll();
    /// other's hit points and arrows.
    explicit PlayerScroll(const Player& other);
    ~PlayerScroll() override;

    /// One frame: the controller (not while dying), the A key (bow and 10 arrows), sword, bow, graphic and sensors
    /// on the body, invulnerability time, time out of every camera zone (none without a level section), the death
    /// once health is gone or after more than OutOfZoneLimit out of zone (not while paused), then the death sequence.
    void update() override;
    /// One frame of "player_death": a black veil over the whole view darkening for DeathDuration, then the restart of
    /// the current level through the loading screen (items emptied, reset).
    void updateDeath();
    /// After a death: idle, "walk_sword_down", 10 arrows, 3 hit points, no vertical speeds, gravity (0, 5300).
    void reset() override;
    /// Also in the air with no contact timed, no corner or cling, and no vertical speed history.
    void settle() override;

    /// Loses amount hit points unless hit less than 1 s ago; plays the hurt sound while alive, the dying sound
    /// at exactly 0.
    void takeDamage(int amount) override;
    void updateSword();
    void updateBow();
    /// Shows "player_death" and stops the world's gravity.
    void playDeathAnimation();
    /// Whether the death has begun: its time runs, or the graphic shows "player_death" before the first update.
    bool isDying() const;
    /// The mean of recentVerticalSpeeds; NaN for an empty list, so that every comparison with it is false.
    float averageVerticalSpeed() const;

    /// The files init reads, as it spells them: the animations in load order, the still image, the two sounds.
    static std::vector<std::string> assetFiles();

    /// The shared sound players, made on first use and owned by the class until releaseSounds.
    static SoundPlayer& hurtSound();
    static SoundPlayer& dyingSound();
    /// Deletes the shared sound players (the program's exit, once no player is left); the next use makes new ones.
    static void releaseSounds();

    // Contact callbacks of the sensors (own body, other body); they act on the current player.
    static int onPlayerGroundSensorContact(kinra::PhysicObject* self, kinra::PhysicObject* other);
    static int onPlayerLeftCornerContact(kinra::PhysicObject* self, kinra::PhysicObject* other);
    static int onPlayerRightCornerContact(kinra::PhysicObject* self, kinra::PhysicObject* other);
    static int onPlayerLeftUpperSensorContact(kinra::PhysicObject* self, kinra::PhysicObject* other);
    static int onPlayerRightUpperSensorContact(kinra::PhysicObject* self, kinra::PhysicObject* other);
    static int onPlayerLeftLowerSensorContact(kinra::PhysicObject* self, kinra::PhysicObject* other);
    static int onPlayerRightLowerSensorContact(kinra::PhysicObject* self, kinra::PhysicObject* other);
    /// Costs the touched Character 1 hit point, except in the groups the sword spares.
    static int onSwordContact(kinra::PhysicObject* self, kinra::PhysicObject* other);

    /// Owned through bodies.
    kinra::DynamicObject* body = nullptr;
    /// Owned by body.
    kinra::BoundingConvex* bodyShape = nullptr;
    bool facingLeft = false;
    bool moving = false;
    int contactState = InAir;
    float contactTimer = 0.f;
    float clingTimer = 0.f;
    bool hasDoubleJump = false;
    bool leftCornerContact = false;
    bool rightCornerContact = false;
    float timeSinceRoll = 9.f;
    bool standing = true;
    float rollTime = 0.f;
    bool levelFlag = false;
    bool firstStrike = false;
    bool secondStrike = false;
    float firstStrikeTime = 0.f;
    float secondStrikeTime = 0.f;
    float shootCooldown = 0.f;
    float strikeWindUp = 0.f;
    float swordIdleTime = 0.f;
    bool swordDrawn = false;
    float bowDrawTime = -1.f;
    float bowWalkFireTime = 0.f;
    int actionState = Idle;
    /// The body's vertical speed of the last frames, oldest first, at most 5.
    std::list<float> recentVerticalSpeeds;
    float timeSinceImpact = 9.f;
    float timeSinceJump = 9.f;
    float timeSinceDoubleJump = 9.f;
    float fallTime = 9.f;
    float deathTime = 0.f;
    float timeSinceSlide = 9.f;
    float deathPosition[3] = {0.f, 0.f, 0.f};
    float stuckTimer = 0.f;
    float invulnerabilityTimer = 2.f;
    bool hasSword = false;
    float outOfZoneTime = 0.f;

private:
    void init();

    // The controller, update's first step: the action bytes of the frame into forces, jumps, rolls, clings and
    // climbs, then the animation choice and the finish. One fixed order: sword idle time; moving and actionState
    // back to idle; jump, slide, roll and stuck timers; fall time; at rest held up by a lower edge, the ground's
    // contact time; edge-slide forces of both corner flags; speed history; climbing while the level switched gravity
    // off (a roll under way ends as the climb begins: the hero climbs at his full height), else the roll (half height,
    // 35 px down, 0.6 s); the jumps; the wall cling (1.0 s, gravity off, then spent at -1); the pushes (right last, so
    // it wins); gravity back on outside a cling; the still image "PlayerStick" while clinging, else the animation
    // choice; the finish.
    void control();
    /// When every contact holding the body up presses on one of its two lower edges (between a lower corner and the
    /// bottom point, where no sensor lies: a ledge's corner under the slanted underside), the contact time and the
    /// ground state as the ground sensor's touch gives them.
    void restOnLowerEdges();
    void climbOrRoll(const PlayerActions& keys, bool stuck);
    void jump();
    void cling();
    void push(const PlayerActions& keys);
    /// Shows the chosen row's animation and applies its effects; nothing when no row holds.
    void chooseAnimation(const PlayerActions& keys);
    /// Bow-walk-fire time, animation speed, facing, gravity and resistance.
    void finishControl();
    /// Moves the body's centre down by dy.
    void shiftBody(float dy);
    /// The end of a roll: the body's full height back, 35 px up, standing.
    void endRoll();
    /// The shared wall-sensor rule: partner state, wall state, own state, direction byte.
    static void wallContact(int partner, int wall, int own, bool direction);
};

/// The current player as the side-view hero, or null when another kind is current.
PlayerScroll* currentScrollPlayer();

#endif
