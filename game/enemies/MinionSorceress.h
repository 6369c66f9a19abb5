#ifndef GAME_MINIONSORCERESS_H
#define GAME_MINIONSORCERESS_H

#include "Physics/PhysicObject.h"
#include "game/enemies/BallHolder.h"
#include "game/entities/Character.h"

#include <memory>
#include <string>
#include <vector>

class Ball;
class EffectSprite;

namespace ombel
{
class Sprite;
}

/// The short-lived copy of the mage the boss summons to harry the player: it appears, keeps
/// its distance from the player, casts fireballs at intervals, and vanishes once its life span is over (after
/// finishing a cast) or at the update after a sword or arrow contact. The timings, distances and body are the
/// constants at the top of MinionSorceress.cpp (AppearFrame, CastFrame, FirstDelays, FirstDelayStep, CastInterval,
/// LifeSpan, NearDistance, FarDistance, Width, ...). A non-player character: its health is never read. Its body, in
/// the sorceresses' group, carries it as user data. The boss appends it to the characters list and places its
/// body. Main thread only.
class MinionSorceress : public Character, public BallHolder
{
public:
    enum Mode
    {
        Idle = 2,
        Casting = 4,
        Appearing = 7
    };

    /// At Start, appearing, the first cast delay drawn from gameRand.
    MinionSorceress();
    /// Unbinds the current ball (which dies unless launched) and makes every other ball naming her forget her.
    ~MinionSorceress() override;

    void update() override;
    /// The graphic, the tattoos, the effect; the body outlined in red while Numpad9 is held.
    void draw() override;

    /// At Speed away from the player within NearDistance, toward him from FarDistance, still between and at
    /// distance 0.
    void keepDistance();
    /// Ends the appearance or the cast when its animation has run.
    void updateAnimation();
    /// Flips the three sprites when the player is to the right.
    void facePlayer();

    /// Records ball as the current one and among those naming her.
    void ballCast(Ball* ball) override;
    /// Drops ball from her balls, and as the current one.
    void ballGone(Ball* ball) override;

    /// The pictures its table can show, by name: its own, its tattoos' and its cast's effect.
    static std::vector<std::string> pictureNames();

    /// On a sword sensor or an arrow: the sorceress's lifeTime becomes HitLifeTime, so it vanishes at its next update.
    static int onMinionSorceressContact(kinra::PhysicObject* self, kinra::PhysicObject* other);

    /// Seconds in the current appearance or cast.
    float animTime = 0.f;
    /// Mode.
    int mode = Appearing;
    /// Owned; never null. Tinted by the boss's mana.
    std::unique_ptr<ombel::Sprite> tattoos;
    /// Owned; never null. The cast overlay.
    std::unique_ptr<EffectSprite> effect;
    /// Seconds since made; stops rising at LifeSpan.
    float lifeTime = 0.f;
    /// Seconds before the next cast.
    float castDelay = 0.f;
    /// Not owned: the last ball cast, until it is deleted.
    Ball* currentBall = nullptr;
    /// Not owned: every ball naming her as caster (the current one too); each leaves the list when deleted.
    std::vector<Ball*> balls;
    /// The appearance has finished.
    bool active = false;

private:
    /// The graphic, tattoos and effect of the idle mode, on the body's centre.
    void showIdle();
};

#endif
