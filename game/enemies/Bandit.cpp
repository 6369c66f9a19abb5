#include "game/enemies/Bandit.h"

#include "Physics/DynamicObject.h"
#include "Physics/Sensor.h"
#include "game/enemies/EnemyKit.h"
#include "game/entities/EntityConstants.h"
#include "game/entities/EntityServices.h"
#include "graphics/Sprite.h"

namespace
{

/// The body: a box 45 wide and 135 high whose lower edge is a blunt point.
const kinra::Vector2<float> Pentagon[] = {
    {-22.5f, -67.5f}, {22.5f, -67.5f}, {22.5f, 55.5f}, {0.f, 67.5f}, {-22.5f, 55.5f}};
const EnemyKit::MainBody Body = {EnemyKit::polygon(Pentagon), true};

/// Bodies 1 to 4, placed from the body's centre after the decision and attack steps.
const EnemyKit::SensorRow Sensors[] = {
    // The sword's reach, in front of the bandit: on for one frame a strike.
    EnemyKit::hurtSensor(EnemyKit::box(135.f, 10.f), {60.f, 0.f}, EnemyKit::Mirrored | EnemyKit::StartsOff),
    EnemyKit::terrainSensor(EnemyKit::box(20.f, 5.f), &Bandit::onBanditGroundSensorContact, {0.f, 67.5f}),
    EnemyKit::terrainSensor(EnemyKit::box(20.f, 10.f), &Bandit::onBanditWallSensorContact, {-25.2f, 50.f}),
    EnemyKit::terrainSensor(EnemyKit::box(20.f, 10.f), &Bandit::onBanditWallSensorContact, {25.2f, 50.f}),
};

/// Loaded in this order; the first, the plain walk, is never shown.
const char* const AnimationFiles[] = {
    "Asset/Entity/Mob/Animations_bandit/marche/Bandit_Marche.anm",
    "Asset/Entity/Mob/Animations_bandit/marche_arme/Bandit_Marche_Arme.anm",
    "Asset/Entity/Mob/Animations_bandit/engage/Bandit_Engage.anm",
    "Asset/Entity/Mob/Animations_bandit/desengage/Bandit_Desengage.anm",
    "Asset/Entity/Mob/Animations_bandit/attaque_2/attaque_2.anm",
};
/// Walking with the sword drawn; also the first sprite.
const char* const WalkAnimation = "Bandit_Marche_Arme";
const char* const StrikeAnimation = "Bandit_Attaque";
const char* const SheatheAnimation = "Bandit_Desengage";
/// Drawing the sword; stopped, the resting pose.
const char* const DrawAnimation = "Bandit_Engage";
constexpr EnemyKit::Facing Art = EnemyKit::Facing::Right;

constexpr int Health = 1;
/// The player within this distance on x (strictly) engages the bandit.
constexpr float EngageDistance = 400.f;
/// Within this distance (strictly) the bandit strikes; farther it walks at the player.
constexpr float ReachDistance = 200.f;
constexpr float WalkForce = 2000.f;
constexpr float JumpSpeed = 1800.f;
/// The entity's point above the body's centre.
constexpr float SpriteLift = 30.f;
/// Seconds to draw the sword (turning toward the player), and to sheathe it.
constexpr float DrawTime = 0.28f;
constexpr float SheatheTime = 0.28f;
/// A strike comes once strikeTimer is above this.
constexpr float StrikeInterval = 0.6f;
/// strikeTimer when made: the first frame in reach strikes.
constexpr float FirstStrikeTimer = 0.7f;
constexpr float JumpInterval = 0.7f;

/// The bandit a terrain sensor carries, or null.
Bandit* carrier(const kinra::PhysicObject* sensor)
{
    if (sensor == nullptr)
        return nullptr;
    return dynamic_cast<Bandit*>(Entity::fromUserData(sensor->getUserData()));
}

} // namespace

Bandit::Bandit() : Enemy(0.f, 0.f, 0.f), strikeTimer(FirstStrikeTimer)
{
    EnemyKit::setUp(*this, Health);
    EnemyKit::addMainBody(*this, Body);
    EnemyKit::addSensors(*this, Sensors);
    hurtSensor = static_cast<kinra::Sensor*>(bodies[HurtSensor]);
    EnemyKit::loadAnimations(AnimationFiles);
    replaceAnimation(WalkAnimation);
}

Bandit::~Bandit() = default;

std::vector<std::string> Bandit::assetFiles()
{
    return EnemyKit::dataFiles(AnimationFiles);
}

void Bandit::update()
{
    if (frozen && graphic != nullptr)
        graphic->stopAnimation();
    think();
    attack();
    const kinra::Vector2<float> centre = bodies[MainBody]->getPosition();
    setPosition(centre.x, centre.y - SpriteLift, 0.f);
    EnemyKit::placeSensors(*this, Sensors);
}

void Bandit::think()
{
    const float dx = bodies[MainBody]->getPosition().x - playerPosition().x;
    if (-EngageDistance < dx && dx < EngageDistance)
    {
        engageTimer += elapsed();
        if (engageTimer < DrawTime)
        {
            if (EnemyKit::shows(*this, DrawAnimation))
            {
                frozen = false;
                graphic->resumeAnimation();
            }
            if (graphic != nullptr)
            {
                graphic->setFlipX(facing);
                if (dx != 0.f)
                    EnemyKit::face(graphic, Art, dx > 0.f);
                facing = graphic->isFlipX();
            }
        }
        else if (!attacking)
        {
            EnemyKit::show(*this, WalkAnimation, facing);
            if (dx > ReachDistance)
            {
                bodies[MainBody]->addForce(kinra::Vector2<float>(-WalkForce, 0.f));
                EnemyKit::face(graphic, Art, true);
            }
            else if (dx < -ReachDistance)
            {
                bodies[MainBody]->addForce(kinra::Vector2<float>(WalkForce, 0.f));
                EnemyKit::face(graphic, Art, false);
            }
        }
    }
    else
    {
        if (EnemyKit::shows(*this, WalkAnimation) || EnemyKit::shows(*this, StrikeAnimation))
        {
            disengageTimer = 0.f;
            EnemyKit::show(*this, SheatheAnimation, facing);
        }
        if (EnemyKit::shows(*this, SheatheAnimation))
        {
            disengageTimer += elapsed();
            if (disengageTimer > SheatheTime)
            {
                EnemyKit::show(*this, DrawAnimation, facing);
                graphic->stopAnimation();
            }
        }
        engageTimer = 0.f;
    }

    if (jumpTimer >= JumpInterval && onGround && blocked && !EnemyKit::shows(*this, DrawAnimation))
    {
        bodies[MainBody]->setLinearVelocity(kinra::Vector2<float>(0.f, -JumpSpeed));
        jumpTimer = 0.f;
        onGround = false;
        blocked = false;
    }
    if (jumpTimer < JumpInterval)
    {
        onGround = false;
        blocked = false;
    }
    if (!struck)
        jumpTimer += elapsed();
}

void Bandit::attack()
{
    const float dx = bodies[MainBody]->getPosition().x - playerPosition().x;
    if (!(-ReachDistance < dx && dx < ReachDistance))
    {
        hurtSensor->setActive(false);
        attacking = false;
        return;
    }
    attacking = true;
    EnemyKit::show(*this, StrikeAnimation, facing);
    struck = true;
    if (strikeTimer <= StrikeInterval)
    {
        struck = false;
        hurtSensor->setActive(false);
    }
    if (struck)
    {
        engageTimer = 0.f;
        hurtSensor->setActive(true);
        strikeTimer = 0.f;
    }
    strikeTimer += elapsed();
}

int Bandit::onBanditGroundSensorContact(kinra::PhysicObject* self, kinra::PhysicObject*)
{
    if (Bandit* bandit = carrier(self))
        bandit->onGround = true;
    return 0;
}

int Bandit::onBanditWallSensorContact(kinra::PhysicObject* self, kinra::PhysicObject*)
{
    if (Bandit* bandit = carrier(self))
        bandit->blocked = true;
    return 0;
}
