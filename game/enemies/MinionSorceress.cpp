/*
 * Runs a summoned mage through three modes: appearing, idle and casting. Each update copies the
 * body's centre into x and y, tints the tattoos from the boss's mana, then steers, ends a finished
 * animation and turns the sprites toward the player, and only after that handles the cast delay
 * and the life span. The physics body is the source of her position; graphic, tattoos and effect
 * are three overlaid sprites that follow it. Balls she casts and she herself hold pointers to each
 * other, so whichever goes first must tell the other.
 */
#include "game/enemies/MinionSorceress.h"

#include "Core/DataManager.h"
#include "Core/InputManager.h"
#include "Core/KeyState.h"
#include "Core/Keyboard.h"
#include "Physics/BoundingConvex.h"
#include "Physics/DynamicObject.h"
#include "game/common/GeometryHelpers.h"
#include "game/enemies/Ball.h"
#include "game/enemies/BossLink.h"
#include "game/enemies/EffectSprite.h"
#include "game/enemies/FrameCount.h"
#include "game/entities/EntityConstants.h"
#include "game/entities/EntityServices.h"
#include "game/entities/Player.h"
#include "graphics/Color.h"
#include "graphics/Sprite.h"

#include <SFML/Window/Keyboard.hpp>

#include <algorithm>
#include <cmath>

namespace
{

const kinra::Vector2<float> Start(250.f, 250.f);
constexpr float Depth = 100.f;
constexpr int Health = 100;

/// The body.
constexpr float Width = 55.f;
constexpr float Height = 210.f;
constexpr float MaxSpeed = 500.f;
constexpr float Mass = 100.f;
constexpr float LinearDamping = 10.f;
constexpr float EnvironmentResistance = 0.01f;

const char* const AppearAnimation = "mage_teleportation_bis";
const char* const AppearTattoos = "tattoos_teleportation_bis";
const char* const IdleAnimation = "mage_idle";
const char* const IdleTattoos = "tattoos_idle";
const char* const CastAnimation = "mage_fireball";
const char* const CastTattoos = "tattoos_fireball";
const char* const CastEffect = "effect_fireball";

/// The appearance lasts the graphic's frames x AppearFrame, a cast its frames x CastFrame (seconds).
constexpr float AppearFrame = 0.025f;
constexpr float CastFrame = 0.1f;
/// The first cast comes (gameRand() % FirstDelays + 1) x FirstDelayStep after the appearance, the others
/// CastInterval after each cast.
constexpr int FirstDelays = 4;
constexpr float FirstDelayStep = 0.5f;
constexpr float CastInterval = 2.f;

/// No cast starts from LifeSpan on; the sorceress goes once there, unless casting and at most CastCap.
constexpr float LifeSpan = 9.f;
// By itself lifeTime stops within one frame past LifeSpan, so a value above this cap can only come
// from a hit; that is how update tells a hit, which cuts a cast short, from old age, which lets it
// finish.
constexpr float CastCap = 50.f;
/// A hit sets lifeTime here, above CastCap: gone at the next update.
constexpr float HitLifeTime = 99.9f;

/// Kept between these distances from the player, moving at Speed.
constexpr float NearDistance = 350.f;
constexpr float FarDistance = 550.f;
constexpr float Speed = 100.f;

/// Tattoo alpha: 255 x (1 - 0.8 x (1 - |mana| / FullMana)), written 255 - ManaGlow x (...) so that no mana gives
/// 51 exactly, truncated.
constexpr float OpaqueAlpha = 255.f;
constexpr float ManaGlow = 204.f;
constexpr float FullMana = 100.f;

const ombel::Color Outline(255, 0, 0, 255);

// The caller owns the returned sprite. Its origin is its middle, so giving it the body's centre
// lays the picture over the body.
ombel::Sprite* centredSprite(const char* animation)
{
    auto* sprite = new ombel::Sprite(ombel::DataManager::getInstance()->getAnimation(animation, ""));
    sprite->setRelativeOrigin(kinra::Vector2<float>(0.5f, 0.5f));
    return sprite;
}

} // namespace

MinionSorceress::MinionSorceress()
    : Character(Start.x, Start.y, 0.f), tattoos(centredSprite(AppearTattoos)), effect(std::make_unique<EffectSprite>()),
      castDelay(static_cast<float>(gameRand() % FirstDelays + 1) * FirstDelayStep)
{
    type = EntityType::NonPlayer;
    alive = true;
    health = Health;
    graphic = centredSprite(AppearAnimation);
    auto* body = new kinra::DynamicObject(new kinra::BoundingConvex(Width, Height));
    body->setPosition(Start, true);
    body->setMaxSpeed(MaxSpeed);
    // With no gravity, the velocity keepDistance sets is free to carry her up and down as well as
    // sideways, and a zero velocity leaves her hanging in place.
    body->gravityEnabled = false;
    body->setMass(Mass);
    body->linearDamping = LinearDamping;
    body->setEnvironmentResistance(EnvironmentResistance);
    addBody(body, PhysicsGroup::BossMinion, &MinionSorceress::onMinionSorceressContact, true);
}

MinionSorceress::~MinionSorceress()
{
    // The balls outlive her, so each must drop its pointer to her here. forgetCaster must not lead
    // back to ballGone, because erasing from the list would invalidate this loop.
    for (Ball* ball : balls)
        ball->forgetCaster(ball == currentBall);
    balls.clear();
    currentBall = nullptr;
}

std::vector<std::string> MinionSorceress::pictureNames()
{
    // Covers each animation name used in this file; a new one has to be added here too.
    return {AppearAnimation, AppearTattoos, IdleAnimation, IdleTattoos, CastAnimation, CastTattoos, CastEffect};
}

void MinionSorceress::ballCast(Ball* ball)
{
    currentBall = ball;
    balls.push_back(ball);
}

void MinionSorceress::ballGone(Ball* ball)
{
    // A ball that is not in the list changes nothing. When an older ball goes, the newer current
    // one stays bound.
    balls.erase(std::remove(balls.begin(), balls.end(), ball), balls.end());
    if (currentBall == ball)
        currentBall = nullptr;
}

void MinionSorceress::update()
{
    const kinra::Vector2<float> centre = bodies.front()->getPosition();
    x = centre.x;
    y = centre.y;
    z = Depth;
    graphic->setPosition(centre, 1);
    tattoos->setPosition(centre, 1);
    if (mode != Idle)
        effect->sprite->setPosition(centre, 1);

    const float mana = BossLink::read().mana;
    // A mana of 100 gives 255, 50 gives 255 - 204 x 0.5 = 153, and 0 gives 51. Beyond 100 either
    // way the result passes 255, so it is clamped before the cast to a byte.
    const int alpha = static_cast<int>(OpaqueAlpha - ManaGlow * (1.f - std::fabs(mana) / FullMana));
    tattoos->setColor(sf::Color(255, 255, 255, static_cast<sf::Uint8>(std::clamp(alpha, 0, 255))));

    keepDistance();
    // Comes before facePlayer because showIdle may replace all three sprites, and the new ones
    // need their flip in this same update.
    updateAnimation();
    facePlayer();

    const float dt = elapsed();
    if (active)
    {
        // The delay does not run during the appearance. It does run on during a cast, but
        // updateAnimation resets it when the cast ends, so CastInterval counts from the end of a
        // cast, not its start.
        castDelay -= dt;
        if (mode == Idle && castDelay <= 0.f && lifeTime < LifeSpan)
        {
            mode = Casting;
            ombel::DataManager* data = ombel::DataManager::getInstance();
            graphic->playAnimation(data->getAnimation(CastAnimation, ""));
            tattoos->playAnimation(data->getAnimation(CastTattoos, ""));
            effect->playAnimation(CastEffect);
            effect->sprite->setRelativeOrigin(kinra::Vector2<float>(0.5f, 0.5f));
            Ball::cast(this);
        }
    }
    if (lifeTime < LifeSpan)
        lifeTime += dt;
    // From 9 on (lifeTime stops rising there, and may land on it exactly).
    if (lifeTime >= LifeSpan && (mode != Casting || lifeTime > CastCap))
        alive = false;
}

void MinionSorceress::draw()
{
    graphic->resumeAnimation();
    drawGraphic(graphic, "sorceress");
    tattoos->resumeAnimation();
    drawGraphic(tattoos.get(), "tattoos");
    drawGraphic(effect->sprite, "effect");
    const ombel::Keyboard* keyboard = ombel::InputManager::getInstance()->getKeyboard(0);
    if (keyboard != nullptr && keyboard->getKeyState(sf::Keyboard::Numpad9) == ombel::KeyState::Held)
        drawPhysicShape(bodies.front(), bodies.front()->getAngle(), Outline);
}

void MinionSorceress::keepDistance()
{
    const Player* player = currentPlayer();
    const kinra::Vector2<float> away(x - player->x, y - player->y);
    const float distance = std::sqrt(away.x * away.x + away.y * away.y);
    // Dividing by distance makes the speed the same at any range. With the player 200 to her left,
    // away is (200, 0) and the velocity (100, 0), a retreat; at 600 it is (-100, 0), an approach.
    // Between the two limits it stays zero, which keeps her from jittering around a single
    // distance.
    kinra::Vector2<float> velocity(0.f, 0.f);
    // At distance 0 there is no direction: the sorceress stands.
    if (distance > 0.f && distance <= NearDistance)
        velocity = away * (Speed / distance);
    else if (distance >= FarDistance)
        velocity = away * (-Speed / distance);
    bodies.front()->setLinearVelocity(velocity);
}

void MinionSorceress::updateAnimation()
{
    effect->sprite->setPosition(kinra::Vector2<float>(x, y), 1);
    if (mode == Appearing)
    {
        animTime += elapsed();
        // The length follows the picture shown: 20 frames would take 0.5 seconds here, while 12
        // frames of a cast would take 1.2. Both branches zero animTime on ending, so the next cast
        // starts its count from 0.
        if (animTime >= AppearFrame * static_cast<float>(shownFrameCount(graphic)))
        {
            animTime = 0.f;
            showIdle();
            active = true;
            mode = Idle;
        }
    }
    else if (mode == Casting)
    {
        animTime += elapsed();
        if (animTime >= CastFrame * static_cast<float>(shownFrameCount(graphic)))
        {
            animTime = 0.f;
            mode = Idle;
            showIdle();
            castDelay = CastInterval;
        }
    }
}

void MinionSorceress::showIdle()
{
    const kinra::Vector2<float> centre = bodies.front()->getPosition();
    // The old graphic is freed here, so a pointer to it kept from before this call is no longer
    // valid. The new sprites start without a position and are placed at once, as update has
    // already done its placing.
    delete graphic;
    graphic = centredSprite(IdleAnimation);
    graphic->setPosition(centre, 1);
    tattoos.reset(centredSprite(IdleTattoos));
    tattoos->setPosition(centre, 1);
    effect = std::make_unique<EffectSprite>();
}

void MinionSorceress::facePlayer()
{
    const bool flip = x < currentPlayer()->x;
    graphic->setFlipX(flip);
    tattoos->setFlipX(flip);
    effect->sprite->setFlipX(flip);
}

int MinionSorceress::onMinionSorceressContact(kinra::PhysicObject* self, kinra::PhysicObject* other)
{
    const int group = other->getPhysicGroupId();
    if (group != PhysicsGroup::PlayerSword && group != PhysicsGroup::PlayerArrows)
        return 0;
    // Only the timer is written during the contact; update later clears alive. Repeated contacts
    // store the same value, so they do no more than one.
    if (auto* sorceress = dynamic_cast<MinionSorceress*>(Entity::fromUserData(self->getUserData())))
        sorceress->lifeTime = HitLifeTime;
    return 0;
}
