#include "game/enemies/Rat.h"

#include "Physics/PhysicObject.h"
#include "game/enemies/EnemyKit.h"
#include "game/entities/EntityServices.h"
#include "graphics/Sprite.h"

namespace
{

const EnemyKit::MainBody Body = {EnemyKit::box(100.f, 50.f), true, true, kinra::Vector2<float>(757.f, -424.f)};

/// Body 1, on from the start; carried by the patrol and put on the body's centre by the charge.
const EnemyKit::SensorRow Sensors[] = {
    EnemyKit::hurtSensor(EnemyKit::box(100.f, 50.f), {0.f, 0.f}),
};

/// Loaded in this order; the fail and running animations are never shown.
const char* const AnimationFiles[] = {
    "Asset/Entity/Mob/Animations_rat/rat_walk/rat_walking.anm",
    "Asset/Entity/Mob/Animations_rat/rat_warcry/rat_warcry.anm",
    "Asset/Entity/Mob/Animations_rat/rat_hit/rat_hit.anm",
    "Asset/Entity/Mob/Animations_rat/rat_fail/rat_fail.anm",
    "Asset/Entity/Mob/Animations_rat/rat_running/rat_running.anm",
    "Asset/Entity/Mob/Animations_rat/rat_dying/rat_dying.anm",
};
/// The patrol; also the first sprite.
const char* const WalkAnimation = "rat_walking";
const char* const WarCryAnimation = "rat_warcry";
const char* const ChargeAnimation = "rat_hit";
constexpr EnemyKit::Facing Art = EnemyKit::Facing::Left;

constexpr int Health = EnemyDeath::FullHealth;
/// It stops where it is hit, its body and hurt sensor off.
const EnemyDeath::Row Death = {"rat_dying", true, 2.2f};
/// The death sprite's scale and relative origin.
constexpr float DeathScale = 0.9f;
const kinra::Vector2<float> DeathOrigin(0.3f, 0.3f);

/// The player within this distance on x (strictly) starts the war cry.
constexpr float ChargeDistance = 300.f;
constexpr float WalkSpeed = 1.f;
/// patrolOffset changes by this a step; walking right turns at RightBound or more, left at LeftBound or less.
constexpr float OffsetStep = 5.f;
constexpr float RightBound = 200.f;
constexpr float LeftBound = -400.f;
/// The war cry lasts until this; the leap lies strictly between it and LeapEnd; the charge begins after LeapEnd.
constexpr float WarCryTime = 1.f;
constexpr float LeapEnd = 1.2f;
/// The war cry turns and the leap aims only with the player farther than this on x.
constexpr float AimDistance = 130.f;
const kinra::Vector2<float> LeapLeft(-1000.f, -500.f);
const kinra::Vector2<float> LeapRight(1000.f, -500.f);
/// The charge pushes only with the player farther than this on x.
constexpr float PushDistance = 70.f;
constexpr float PushForce = 2500.f;
/// The sprite's top-left from the body's centre.
const kinra::Vector2<float> SpriteOffset(-70.f, -50.f);

/// A sprite position mode: map-local.
constexpr int MapLocal = 1;

} // namespace

Rat::Rat() : Enemy(0.f, 0.f, 0.f), walkSpeed(WalkSpeed)
{
    EnemyKit::setUp(*this, Health);
    drawnOnMainBody = true;
    EnemyKit::addMainBody(*this, Body);
    EnemyKit::addSensors(*this, Sensors);
    EnemyKit::loadAnimations(AnimationFiles);
    replaceAnimation(WalkAnimation);
}

Rat::~Rat() = default;

std::vector<std::string> Rat::assetFiles()
{
    return EnemyKit::dataFiles(AnimationFiles);
}

void Rat::update()
{
    const bool wasDying = death.started();
    if (death.update(*this, Death))
    {
        if (!wasDying)
        {
            graphic->setScale(DeathScale, DeathScale);
            graphic->setRelativeOrigin(DeathOrigin);
        }
        return;
    }
    const float dx = bodies[MainBody]->getPosition().x - playerPosition().x;
    if (-ChargeDistance < dx && dx < ChargeDistance)
        charge(dx);
    else
    {
        think();
        chargeTimer = 0.f;
    }
}

void Rat::draw()
{
    bodies[HurtSensor]->setPosition(bodies[MainBody]->getPosition(), true);
    death.tint(graphic);
    if (graphic != nullptr)
        graphic->setPosition(bodies[MainBody]->getPosition() + SpriteOffset, MapLocal);
    drawGraphic(graphic);
}

void Rat::think()
{
    kinra::PhysicObject* body = bodies[MainBody];
    kinra::PhysicObject* sensor = bodies[HurtSensor];
    body->setLinearVelocity(kinra::Vector2<float>(0.f, 0.f));
    sensor->setLinearVelocity(kinra::Vector2<float>(0.f, 0.f));
    setAnimation(WalkAnimation);
    walkSpeed = WalkSpeed;
    EnemyKit::patrol(graphic, Art, patrolOffset, OffsetStep, LeftBound, RightBound,
                     [&](float direction)
                     {
                         EnemyKit::moveBody(body, kinra::Vector2<float>(direction * walkSpeed, 0.f));
                         sensor->setPosition(body->getPosition() + kinra::Vector2<float>(direction * walkSpeed, 0.f),
                                             true);
                     });
}

void Rat::charge(float dx)
{
    kinra::PhysicObject* body = bodies[MainBody];
    kinra::PhysicObject* sensor = bodies[HurtSensor];
    patrolOffset = 0.f;
    if (chargeTimer < WarCryTime)
    {
        setAnimation(WarCryAnimation);
        walkSpeed = 0.f;
        charging = false;
        if (dx > AimDistance)
            EnemyKit::face(graphic, Art, true);
        else if (dx < -AimDistance)
            EnemyKit::face(graphic, Art, false);
    }
    if (WarCryTime < chargeTimer && chargeTimer < LeapEnd)
    {
        if (dx > AimDistance)
            body->setLinearVelocity(LeapLeft);
        else if (dx < -AimDistance)
            body->setLinearVelocity(LeapRight);
    }
    else if (chargeTimer > LeapEnd)
        charging = true;

    if (charging)
    {
        sensor->setActive(true);
        facing = graphic->isFlipX();
        EnemyKit::show(*this, ChargeAnimation, facing);
        graphic->setFlipX(facing);
        if (dx > PushDistance)
        {
            body->addForce(kinra::Vector2<float>(-PushForce, 0.f));
            EnemyKit::face(graphic, Art, true);
        }
        else if (dx < -PushDistance)
        {
            body->addForce(kinra::Vector2<float>(PushForce, 0.f));
            EnemyKit::face(graphic, Art, false);
        }
    }
    else
        sensor->setActive(false);
    chargeTimer += elapsed();
    sensor->setPosition(body->getPosition(), true);
}
