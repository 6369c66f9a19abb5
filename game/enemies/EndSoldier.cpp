#include "game/enemies/EndSoldier.h"

#include "Physics/PhysicObject.h"
#include "game/enemies/CaveLedgeSource.h"
#include "game/enemies/EnemyKit.h"
#include "game/entities/EntityServices.h"
#include "graphics/Sprite.h"

namespace
{

const EnemyKit::MainBody Body = {EnemyKit::box(50.f, 120.f), true, true, kinra::Vector2<float>(757.f, -424.f)};

/// Body 1, on the body's centre when made; off until the first strike, then on until a jump.
const EnemyKit::SensorRow Sensors[] = {
    EnemyKit::hurtSensor(EnemyKit::circle(10.f), {0.f, 0.f}, EnemyKit::CarriesEnemy | EnemyKit::StartsOff),
};

/// Loaded in this order; the engage and disengage animations are never shown.
const char* const AnimationFiles[] = {
    "Asset/Entity/Mob/EndSoldier/EndSoldierMovement/EndSoldierMovement.anm",
    "Asset/Entity/Mob/EndSoldier/EndSoldierAttack/EndSoldierAttack.anm",
    "Asset/Entity/Mob/EndSoldier/EndSoldierJump/EndSoldierJump.anm",
    "Asset/Entity/Mob/EndSoldier/EndSoldierStanding/EndSoldierStanding.anm",
    "Asset/Entity/Mob/EndSoldier/EndSoldierEngage/EndSoldierEngage.anm",
    "Asset/Entity/Mob/EndSoldier/EndSoldierDesengage/EndSoldierDesengage.anm",
};
const char* const WalkAnimation = "EndSoldierMovement";
const char* const StrikeAnimation = "EndSoldierAttack";
const char* const JumpAnimation = "EndSoldierJump";
/// The first sprite.
const char* const StandAnimation = "EndSoldierStanding";

constexpr int Health = 2;
constexpr float WalkStep = 3.f;
/// The player farther than this on x turns the soldier; nearer, its facing stays.
constexpr float TurnDistance = 70.f;
/// Within this distance on x (strictly) it strikes.
constexpr float ReachDistance = 100.f;
/// It walks while its x is strictly within this distance of the ledge's centre.
constexpr float LedgeHalfSpan = 205.f;
/// Off the span it jumps once lower than this above the ledge's centre.
constexpr float AboveLedge = 100.f;
/// The sprite's place from the body's centre, facing left (unflipped) and facing right.
const kinra::Vector2<float> SpriteLeft(-150.f, -100.f);
const kinra::Vector2<float> SpriteRight(-50.f, -100.f);
/// The hurt sensor's distance ahead of the body while walking right and while striking, and its drop.
constexpr float WalkReachRight = 150.f;
constexpr float StrikeReach = 115.f;
constexpr float SensorDrop = 2.f;
/// The jump's velocity, back left or forward right.
const kinra::Vector2<float> JumpLeft(-1500.f, -2000.f);
const kinra::Vector2<float> JumpRight(2200.f, -2000.f);

/// A sprite position mode: map-local.
constexpr int MapLocal = 1;

} // namespace

EndSoldier::EndSoldier() : Enemy(0.f, 0.f, 0.f), walkStep(WalkStep)
{
    EnemyKit::setUp(*this, Health);
    EnemyKit::addMainBody(*this, Body);
    EnemyKit::addSensors(*this, Sensors);
    EnemyKit::placeSensors(*this, Sensors);
    drawnOnMainBody = true;
    EnemyKit::loadAnimations(AnimationFiles);
    replaceAnimation(StandAnimation);
}

EndSoldier::~EndSoldier() = default;

std::vector<std::string> EndSoldier::assetFiles()
{
    return EnemyKit::dataFiles(AnimationFiles);
}

void EndSoldier::update()
{
    const kinra::Vector2<float> centre = bodies[MainBody]->getPosition();
    const float dx = centre.x - playerPosition().x;
    if (graphic != nullptr)
    {
        if (dx > TurnDistance)
            graphic->setFlipX(false);
        else if (dx <= -TurnDistance)
            graphic->setFlipX(true);
        facing = graphic->isFlipX();
    }
    placeSprite();
    // Turned since its last strike, it still shows the strike: the sensor lies under it, on the side it faces.
    if (EnemyKit::shows(*this, StrikeAnimation) && bodies[HurtSensor]->isActive())
        placeHurtSensor(StrikeReach, StrikeReach);

    if (-ReachDistance < dx && dx < ReachDistance)
    {
        strike();
        return;
    }
    const CaveLedgeSource* source = currentLedgeSource();
    const kinra::PhysicObject* ledge = source != nullptr ? source->ledgeCollider() : nullptr;
    if (ledge == nullptr)
        return;
    const kinra::Vector2<float> ledgeCentre = ledge->getPosition();
    if (-LedgeHalfSpan < centre.x - ledgeCentre.x && centre.x - ledgeCentre.x < LedgeHalfSpan)
        think();
    else if (centre.y > ledgeCentre.y - AboveLedge && !EnemyKit::shows(*this, JumpAnimation))
        jump();
}

void EndSoldier::think()
{
    // The new sprite takes the old one's place: the update placed it before this step.
    if (!EnemyKit::shows(*this, WalkAnimation))
        EnemyKit::replaceInPlace(*this, WalkAnimation);
    graphic->setFlipX(facing);
    kinra::PhysicObject* body = bodies[MainBody];
    EnemyKit::moveBody(body, kinra::Vector2<float>(facing ? walkStep : -walkStep, 0.f));
    placeHurtSensor(WalkReachRight, StrikeReach);
}

void EndSoldier::strike()
{
    walkStep = 0.f;
    bodies[HurtSensor]->setActive(true);
    EnemyKit::show(*this, StrikeAnimation, facing);
    graphic->setFlipX(facing);
    placeSprite();
    placeHurtSensor(StrikeReach, StrikeReach);
}

void EndSoldier::jump()
{
    bodies[HurtSensor]->setActive(false);
    EnemyKit::replaceInPlace(*this, JumpAnimation);
    graphic->setFlipX(facing);
    bodies[MainBody]->setLinearVelocity(facing ? JumpRight : JumpLeft);
}

void EndSoldier::placeSprite()
{
    if (graphic != nullptr)
        graphic->setPosition(bodies[MainBody]->getPosition() + (facing ? SpriteRight : SpriteLeft), MapLocal);
}

void EndSoldier::placeHurtSensor(float rightReach, float leftReach)
{
    const kinra::Vector2<float> offset(facing ? rightReach : -leftReach, SensorDrop);
    bodies[HurtSensor]->setPosition(bodies[MainBody]->getPosition() + offset, true);
}
