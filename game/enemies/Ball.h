#ifndef GAME_BALL_H
#define GAME_BALL_H

#include "Physics/PhysicObject.h"
#include "Physics/Vector2.h"
#include "game/enemies/Spell.h"

#include <memory>

class BallHolder;
class Character;
class EffectSprite;
class SoundPlayer;

/// The fireball of the boss and of the sorceresses. Born held above its caster, it ignites, drifting toward the
/// player's aim point, then flies at the player until it touches him (1 damage), a level collider or an arrow; the slow
/// birth and ignition give the player time to see it coming. The phases' lengths, frames and speeds are the constants
/// at the top of Ball.cpp (BirthFrame, BirthExtra, IgniteFrame, MoveFrame, LaunchFrame, IgniteSpeed, FlightSpeed). Its
/// body, a circle in the fireballs' group, carries the ball as user data. A ball whose caster is gone uses its own
/// centre wherever the caster's would be used; one still in its birth stays where it is. Main thread only.
class Ball : public Spell
{
public:
    /// The effect's states.
    enum State
    {
        Birth = 0,
        Ignite = 1,
        Flight = 2
    };

    /// At rest, not in a group yet, showing "birth_fireball"; its three sounds selected, "PreCast" playing.
    Ball();
    /// Leaves its holder's balls, then stops and deletes its sounds and its effect, then the body.
    ~Ball() override;

    /// Makes a ball held above caster (not null; the boss or a sorceress, which must outlive it or tell it
    /// through forgetCaster), in the fireballs' group, handed to the characters list which owns it. A caster that
    /// is a BallHolder records it as its current ball. Returns it (owned by the list).
    static Ball* cast(Character* caster);

    /// Position from the body, the effect placed on it, then step while bound to a caster or launched; a ball
    /// neither bound nor launched dies.
    void update() override;
    /// The effect sprite.
    void draw() override;
    /// Its body, shown by its effect sprite.
    void declareBodyPictures(BodyPictures& pairs) const override;
    /// The state's work: birth, ignite, flight.
    void step();

    /// Called by a dying holder: forgets it as caster; current tells whether it held this ball as its current
    /// one, which also clears casterBound.
    void forgetCaster(bool current);

    /// The contact callback of its body: on the player, a level collider or an arrow, the impact sound plays, the
    /// loop stops and the ball dies; the player loses 1 health on contact.
    static int onBallContact(kinra::PhysicObject* self, kinra::PhysicObject* other);

    /// The point the ball is held at, or moves from: the caster's (x, y) while it has one and is bound to it,
    /// else its own body centre.
    kinra::Vector2<float> casterPoint() const;
    /// The caster's main body centre while it has one and is bound to it, else its own body centre.
    kinra::Vector2<float> casterCentre() const;

    /// Owned; the picture and its state (State) and state timer.
    std::unique_ptr<EffectSprite> effect;
    /// Owned. "FireImpact", selected at each contact.
    std::unique_ptr<SoundPlayer> impactSound;
    /// Owned: "PreCast" (plays when made), "CastImpact" (at ignition), "Loop" (looping, in flight).
    std::unique_ptr<SoundPlayer> preCastSound;
    std::unique_ptr<SoundPlayer> castSound;
    std::unique_ptr<SoundPlayer> loopSound;
    /// Not owned; null until cast and once a sorceress caster is gone.
    Character* caster = nullptr;
    /// The caster still holds the ball (cleared by a sorceress dying while this is her current ball).
    bool casterBound = true;
    /// The ball no longer needs its caster.
    bool launched = false;

private:
    /// The caster when it is a BallHolder, told when the ball is deleted.
    BallHolder* m_holder = nullptr;
};

#endif
