/*
 * Runs a fireball from its cast to its impact. cast builds the ball, places its body, links it to
 * a holder and gives it to the characters list. Each update copies the body's position to the
 * entity and the sprite, then step advances the state kept in the effect, timed by the effect's
 * timer. The contact callback ends the ball by clearing alive. Ball and holder point at each
 * other, so whichever goes first must tell the other: the destructor calls ballGone, a dying
 * holder calls forgetCaster.
 */
#include "game/enemies/Ball.h"

#include "Physics/BoundingCircle.h"
#include "Physics/BoundingShape.h"
#include "Physics/DynamicObject.h"
#include "Physics/GeomShape.h"
#include "game/common/DataPaths.h"
#include "game/common/SoundPlayer.h"
#include "game/enemies/BallHolder.h"
#include "game/enemies/BossLink.h"
#include "game/enemies/EffectSprite.h"
#include "game/enemies/FrameCount.h"
#include "game/entities/BodyPictures.h"
#include "game/entities/EntityConstants.h"
#include "game/entities/EntityServices.h"
#include "game/entities/Player.h"
#include "graphics/Animation.h"
#include "graphics/Sprite.h"
#include "levelnumbers/Spells.h"

#include <string>

namespace
{

constexpr float Radius = levelnumbers::spells::FireballRadius;
constexpr float MaxSpeed = 25000.f;
constexpr float Depth = 100.f;

/// Where the cast puts the body from the caster's (x, y), by the boss's flip; where the birth holds it.
const kinra::Vector2<float> CastOffset(-60.f, -80.f);
const kinra::Vector2<float> FlippedCastOffset(0.f, -80.f);
const kinra::Vector2<float> HeldOffset(-30.f, -80.f);

const char* const BirthAnimation = "birth_fireball";
const char* const IgniteAnimation = "ignite_fireball";
const char* const FlightAnimation = "fireball";

/// The birth lasts its frames x BirthFrame + BirthExtra, the ignition its frames x IgniteFrame (seconds).
constexpr float BirthFrame = 0.05f;
constexpr float BirthExtra = 0.8f;
constexpr float IgniteFrame = 0.075f;

/// Ignition frames: with the first the ball moves toward the aim point at IgniteSpeed; with the second it is
/// launched.
constexpr int MoveFrame = 4;
constexpr int LaunchFrame = 8;
constexpr float IgniteSpeed = 300.f;
constexpr float FlightSpeed = 900.f;

/// The art faces this way; the sprite turns by the velocity's angle to it.
const kinra::Vector2<float> ArtDirection(-1.f, 0.f);

/// Sound names and files (below the data folder).
const char* const PreCast = "PreCast";
const char* const CastImpact = "CastImpact";
const char* const Loop = "Loop";
const char* const FireImpact = "FireImpact";
const char* const PreCastFile = "Audio/Boss/Spell/Fireball/PreCast.ogg";
const char* const CastImpactFile = "Audio/Boss/Spell/Fireball/FireCast.ogg";
const char* const LoopFile = "Audio/Boss/Spell/Fireball/FireLoop.ogg";
const char* const FireImpactFile = "Audio/Boss/Spell/Fireball/FireBallImpactA.ogg";

// Registers and selects in one go, so the constructor can initialise its sound members with it and
// a later play needs no loading.
std::unique_ptr<SoundPlayer> selected(const char* name, const char* file)
{
    auto player = std::make_unique<SoundPlayer>();
    player->addSound(name, dataFile(file));
    player->selectSound(name);
    return player;
}

/// The effect sprite shows name centred on the body's centre, where update places it.
void showCentred(EffectSprite& effect, const char* name)
{
    effect.setSpriteAnimation(name);
    effect.sprite->setRelativeOrigin(kinra::Vector2<float>(0.5f, 0.5f));
}

bool endsBall(int group)
{
    return group == PhysicsGroup::PlayerBody || group == PhysicsGroup::LevelColliders ||
           group == PhysicsGroup::PlayerArrows;
}

/// The current player's main body centre, plus half its shape's size with halfSize.
kinra::Vector2<float> playerPoint(bool halfSize)
{
    const Player* player = currentPlayer();
    if (!halfSize || player->bodies.empty())
        return playerPosition();
    const kinra::PhysicObject* body = player->bodies.front();
    kinra::BoundingShape* bounding = nullptr;
    body->getBoundingShapeTo(bounding);
    const kinra::GeomShape<float>* shape = bounding != nullptr ? bounding->getShape() : nullptr;
    const kinra::Vector2<float> centre = body->getPosition();
    if (shape == nullptr)
        return centre;
    // A body at (100, 50) with a 40 by 80 shape gives the aim point (120, 90).
    return kinra::Vector2<float>(centre.x + shape->getWidth() / 2.f, centre.y + shape->getHeight() / 2.f);
}

/// Velocity speed from from toward to; coinciding points leave the velocity as it is.
void aim(kinra::PhysicObject* body, const kinra::Vector2<float>& from, const kinra::Vector2<float>& to, float speed)
{
    // Two equal points have no direction that could be scaled to speed.
    if (from.x == to.x && from.y == to.y)
        return;
    body->setLinearVelocity(kinra::Vector2<float>(from, to, speed));
}

} // namespace

Ball::Ball()
    : effect(std::make_unique<EffectSprite>()), impactSound(std::make_unique<SoundPlayer>()),
      preCastSound(selected(PreCast, PreCastFile)), castSound(selected(CastImpact, CastImpactFile)),
      loopSound(selected(Loop, LoopFile))
{
    showCentred(*effect, BirthAnimation);
    loopSound->sound.setLoop(true);
    preCastSound->play();
    auto* body = new kinra::DynamicObject(new kinra::BoundingCircle(Radius));
    body->collisionCallback = &Ball::onBallContact;
    // The contact callback receives only bodies; this pointer leads it back to the ball.
    body->setUserData(this);
    bodies.push_back(body);
}

Ball::~Ball()
{
    // Null when the caster was no BallHolder or has already called forgetCaster, so a holder that
    // is gone is not called.
    if (m_holder != nullptr)
        m_holder->ballGone(this);
    for (SoundPlayer* player : {impactSound.get(), preCastSound.get(), castSound.get(), loopSound.get()})
        player->stop();
}

Ball* Ball::cast(Character* caster)
{
    if (caster == nullptr)
        return nullptr;
    // The unique_ptr frees the ball if a step before the hand-over throws; the raw pointer stays
    // usable after the move because the object itself does not move.
    auto made = std::make_unique<Ball>();
    Ball* ball = made.get();
    auto* body = static_cast<kinra::DynamicObject*>(ball->bodies.front());
    body->setLinearVelocity(kinra::Vector2<float>(0.f, 0.f));
    const kinra::Vector2<float> at(caster->x, caster->y);
    // For a caster at (500, 300) the body starts at (440, 220), or at (500, 220) when flipped. The
    // first birth step of a bound ball then moves it to (470, 220).
    body->setPosition(at + (BossLink::read().flipped ? FlippedCastOffset : CastOffset), true);
    body->setPhysicGroupId(PhysicsGroup::BossFireballs);
    body->setMaxSpeed(MaxSpeed);
    ball->effect->sprite->setPosition(at, 1);
    ball->caster = caster;
    if (auto* holder = dynamic_cast<BallHolder*>(caster))
    {
        ball->m_holder = holder;
        holder->ballCast(ball);
    }
    addCharacter(std::move(made));
    return ball;
}

void Ball::update()
{
    const kinra::Vector2<float> centre = bodies.front()->getPosition();
    x = centre.x;
    y = centre.y;
    z = Depth;
    // Reached when a dying holder releases its current ball before the launch frame; step is then
    // skipped as well.
    if (!casterBound && !launched)
        alive = false;
    effect->sprite->setPosition(centre, 1);
    if (casterBound || launched)
        step();
}

void Ball::draw()
{
    drawGraphic(effect->sprite, "ball");
}

void Ball::declareBodyPictures(BodyPictures& pairs) const
{
    if (openPair(pairs))
        pairs.picture(effect != nullptr ? effect->sprite : nullptr);
}

void Ball::step()
{
    kinra::PhysicObject* body = bodies.front();
    ombel::Sprite* sprite = effect->sprite;
    // Turns the sprite along the current velocity, so it must run after aim. Flight does not call
    // it again: update refreshes only the position, and the angle set at the launch stays.
    const auto turn = [body, sprite]()
    {
        const kinra::Vector2<float> velocity = body->getLinearVelocity();
        const float angle = velocity.getAngle(ArtDirection);
        sprite->setRelativeOrigin(kinra::Vector2<float>(0.5f, 0.5f));
        sprite->setPosition(body->getPosition(), 1);
        sprite->setRotation(velocity.y >= 0.f ? -angle : angle);
    };
    switch (effect->state)
    {
        case Birth:
            // Set anew on every step, so the ball follows a caster that moves during the birth.
            if (caster != nullptr && casterBound)
                body->setPosition(casterPoint() + HeldOffset, true);
            effect->timer += elapsed();
            // With 12 frames the birth lasts 12 x 0.05 + 0.8 = 1.4 seconds. The timer goes back to
            // 0 at the change of state because the ignition counts on the same one.
            if (effect->timer >= static_cast<float>(shownFrameCount(sprite)) * BirthFrame + BirthExtra)
            {
                effect->state = Ignite;
                effect->timer = 0.f;
                showCentred(*effect, IgniteAnimation);
                castSound->play();
            }
            break;
        case Ignite:
        {
            const ombel::Animation* animation = sprite->getAnimation();
            const bool moves = animation != nullptr && animation->getFrames().count(MoveFrame) != 0;
            // Aimed again on each such step, so the drift follows a moving player. The direction
            // runs from the caster's point, not from the ball, while the caster is bound.
            if (moves)
                aim(body, casterPoint(), playerPoint(true), IgniteSpeed);
            // From here on losing the caster no longer kills the ball, since update lets a
            // launched one continue.
            if (animation != nullptr && animation->getFrames().count(LaunchFrame) != 0)
                launched = true;
            // Testing moves first also covers a null animation and a missing frame before the
            // pause is asked for.
            if (moves && animation->getFramePause(MoveFrame) != 0)
                turn();
            effect->timer += elapsed();
            // With 12 frames the ignition lasts 12 x 0.075 = 0.9 seconds.
            if (effect->timer >= static_cast<float>(shownFrameCount(sprite)) * IgniteFrame)
            {
                effect->timer = 0.f;
                effect->state = Flight;
                effect->playAnimation(FlightAnimation);
                loopSound->play();
                // The last aim: step sets no velocity in flight, so the ball does not follow a
                // player who moves away. If both points coincide, the drift velocity from the
                // ignition remains.
                aim(body, casterCentre(), playerPoint(false), FlightSpeed);
                turn();
            }
            break;
        }
        // Flight needs no work here; the body moves by its velocity until a contact ends the ball.
        default:
            break;
    }
}

// A ball that is not the current one keeps casterBound and goes on through its phases from its own
// centre. The current one, if not yet launched, dies at its next update.
void Ball::forgetCaster(bool current)
{
    caster = nullptr;
    m_holder = nullptr;
    if (current)
        casterBound = false;
}

kinra::Vector2<float> Ball::casterPoint() const
{
    // Both tests are needed: forgetCaster(false) leaves casterBound true with a null caster.
    if (caster != nullptr && casterBound)
        return kinra::Vector2<float>(caster->x, caster->y);
    return bodies.front()->getPosition();
}

kinra::Vector2<float> Ball::casterCentre() const
{
    if (caster != nullptr && casterBound && !caster->bodies.empty())
        return caster->bodies.front()->getPosition();
    return bodies.front()->getPosition();
}

int Ball::onBallContact(kinra::PhysicObject* self, kinra::PhysicObject* other)
{
    const int group = other->getPhysicGroupId();
    if (auto* ball = dynamic_cast<Ball*>(Entity::fromUserData(self->getUserData())))
    {
        // Registering the same name again only overwrites its entry, and once the file is decoded
        // the cache spares a second decoding.
        ball->impactSound->addSound(FireImpact, dataFile(FireImpactFile));
        ball->impactSound->selectSound(FireImpact);
        if (endsBall(group))
        {
            ball->impactSound->play();
            ball->loopSound->stop();
            // Only marks the ball as dead; deleting it here would also delete the body whose
            // callback is still running.
            ball->alive = false;
        }
    }
    if (group == PhysicsGroup::PlayerBody)
        currentPlayer()->health -= 1;
    return 0;
}
