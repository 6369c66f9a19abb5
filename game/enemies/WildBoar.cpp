#include "game/enemies/WildBoar.h"

#include "Physics/PhysicObject.h"
#include "game/enemies/EnemyKit.h"
#include "game/entities/EntityServices.h"
#include "graphics/Sprite.h"

namespace
{

const EnemyKit::MainBody Body = {EnemyKit::box(150.f, 100.f), false, true, kinra::Vector2<float>(4745.f, 426.f)};

/// Body 1, the snout, off until the first run and never off again while it lives; placed first thing in every whole
/// update.
const EnemyKit::SensorRow Sensors[] = {
    EnemyKit::playerSensor(EnemyKit::box(20.f, 100.f), &WildBoar::onWildBoarContact, {-90.f, 0.f},
                           EnemyKit::CarriesEnemy | EnemyKit::Mirrored | EnemyKit::StartsOff),
};

/// Loaded in this order.
const char* const AnimationFiles[] = {
    "Asset/Entity/Mob/Animations_Boar/Boar_walk/Boar_walking.anm",
    "Asset/Entity/Mob/Animations_Boar/Boar_charge/Boar_charge.anm",
    "Asset/Entity/Mob/Animations_Boar/Boar_run_loop/Boar_course.anm",
    "Asset/Entity/Mob/Animations_Boar/Boar_hit_and_recovers/Boar_hit.anm",
    "Asset/Entity/Mob/Animations_Boar/Boar_death/Boar_death.anm",
};
/// The patrol; also the first sprite.
const char* const WalkAnimation = "Boar_walking";
/// Standing and aiming.
const char* const AimAnimation = "Boar_charge";
const char* const RunAnimation = "Boar_course";
const char* const StunAnimation = "Boar_hit";
constexpr EnemyKit::Facing Art = EnemyKit::Facing::Left;

constexpr int Health = EnemyDeath::FullHealth;
/// It stops where it is hit, its body and snout off.
const EnemyDeath::Row Death = {"boar_death", true, 2.2f};

/// The player's x within these (both included) makes the boar charge.
constexpr float StretchStart = 4180.f;
constexpr float StretchEnd = 5500.f;
constexpr float WalkSpeed = 3.f;
/// patrolOffset changes by this a step; walking right turns at Bound or more, left at -Bound or less.
constexpr float OffsetStep = 5.f;
constexpr float Bound = 500.f;
/// Seconds of aim before the run.
constexpr float AimTime = 0.5f;
constexpr float RunSpeed = 1000.f;
/// Seconds the stun holds the first frame, and its whole length.
constexpr float StunHold = 0.4f;
constexpr float StunTime = 1.4f;
/// The speed the snout gives the hero, the way the boar faces.
constexpr float KnockbackSpeed = 5000.f;
/// The sprite's top-left from the body's centre.
const kinra::Vector2<float> SpriteOffset(-150.f, -100.f);

/// A sprite position mode: map-local.
constexpr int MapLocal = 1;

} // namespace

WildBoar::WildBoar() : Enemy(0.f, 0.f, 0.f), speed(WalkSpeed)
{
    EnemyKit::setUp(*this, Health);
    drawnOnMainBody = true;
    EnemyKit::addMainBody(*this, Body);
    EnemyKit::addSensors(*this, Sensors);
    EnemyKit::loadAnimations(AnimationFiles);
    replaceAnimation(WalkAnimation);
}

WildBoar::~WildBoar() = default;

std::vector<std::string> WildBoar::assetFiles()
{
    return EnemyKit::dataFiles(AnimationFiles);
}

void WildBoar::update()
{
    if (death.update(*this, Death))
        return;
    EnemyKit::placeSensors(*this, Sensors);
    const float playerX = playerPosition().x;
    if (StretchStart <= playerX && playerX <= StretchEnd)
    {
        graphic->setFlipX(facing);
        charge();
        return;
    }
    bodies[MainBody]->setLinearVelocity(kinra::Vector2<float>(0.f, 0.f));
    phaseTimer = 0.f;
    speed = WalkSpeed;
    think();
}

void WildBoar::draw()
{
    death.tint(graphic);
    if (graphic != nullptr)
        graphic->setPosition(bodies[MainBody]->getPosition() + SpriteOffset, MapLocal);
    drawGraphic(graphic);
}

void WildBoar::think()
{
    kinra::PhysicObject* body = bodies[MainBody];
    setAnimation(WalkAnimation);
    EnemyKit::patrol(graphic, Art, patrolOffset, OffsetStep, -Bound, Bound, [&](float direction)
                     { EnemyKit::moveBody(body, kinra::Vector2<float>(direction * speed, 0.f)); });
}

void WildBoar::charge()
{
    kinra::PhysicObject* body = bodies[MainBody];
    patrolOffset = 0.f;
    if (stunned)
    {
        stunTimer += elapsed();
        if (stunTimer < StunHold)
        {
            EnemyKit::show(*this, StunAnimation, facing);
            graphic->setFlipX(facing);
            graphic->stopAnimation();
        }
        if (StunHold < stunTimer && stunTimer < StunTime)
            graphic->resumeAnimation();
    }
    if (stunTimer >= StunTime)
    {
        stunned = false;
        stunTimer = 0.f;
    }
    if (stunned)
        return;

    if (phaseTimer <= AimTime)
    {
        speed = 0.f;
        EnemyKit::show(*this, AimAnimation, facing);
        graphic->setFlipX(facing);
        const float boarX = body->getPosition().x;
        const float playerX = playerPosition().x;
        if (boarX < playerX)
            EnemyKit::face(graphic, Art, false);
        else if (boarX > playerX)
            EnemyKit::face(graphic, Art, true);
        facing = graphic->isFlipX();
    }
    else
    {
        speed = WalkSpeed;
        EnemyKit::show(*this, RunAnimation, facing);
        graphic->setFlipX(facing);
        if (body->getContactCount() > 0)
        {
            stunned = true;
            phaseTimer = 0.f;
        }
        body->setLinearVelocity(kinra::Vector2<float>(graphic->isFlipX() ? RunSpeed : -RunSpeed, 0.f));
        bodies[HurtSensor]->setActive(true);
    }
    phaseTimer += elapsed();
}

int WildBoar::onWildBoarContact(kinra::PhysicObject* self, kinra::PhysicObject*)
{
    const auto* boar = self != nullptr ? dynamic_cast<WildBoar*>(Entity::fromUserData(self->getUserData())) : nullptr;
    if (boar == nullptr)
        return 0;
    if (kinra::PhysicObject* player = EnemyKit::playerBody())
    {
        const bool right = boar->graphic != nullptr && boar->graphic->isFlipX();
        player->setLinearVelocity(kinra::Vector2<float>(right ? KnockbackSpeed : -KnockbackSpeed, 0.f));
    }
    hurtPlayer(1);
    return 0;
}
