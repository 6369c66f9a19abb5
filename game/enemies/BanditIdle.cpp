#include "game/enemies/BanditIdle.h"

#include "Core/DataManager.h"
#include "Physics/DynamicObject.h"
#include "game/common/DataPaths.h"
#include "game/enemies/EnemyKit.h"
#include "game/entities/EntityConstants.h"
#include "game/entities/EntityServices.h"
#include "graphics/Sprite.h"

namespace
{

/// Not placed by the kit: the constructor puts it at its position. No gravity; nothing moves it.
const EnemyKit::MainBody Body = {EnemyKit::box(35.f, 135.f), false, false};
/// Where the hurt sensor is made, from the body; from the first update it is at SensorOffset (mirrored while
/// facing left) from the entity's position: the strike reaches from 42.5 above the ground the body rests on to
/// 32.5 below it.
const kinra::Vector2<float> MadeSensorOffset(150.f, 150.f);
const kinra::Vector2<float> SensorOffset(80.f, 62.5f);
const EnemyKit::SensorRow Sensors[] = {
    {EnemyKit::box(50.f, 75.f), PhysicsGroup::EnemyHurtSensors, &BanditIdle::onBanditIdleContact, MadeSensorOffset,
     EnemyKit::NoFlags},
};

const char* const AnimationFiles[] = {
    "Asset/Entity/Character/Enemy/Bandit_Tente/atk/atk.anm",
    "Asset/Entity/Character/Enemy/Bandit_Tente/desengage/desengage.anm",
    "Asset/Entity/Character/Enemy/Bandit_Tente/engage/engage.anm",
};
/// The first, still sprite, loaded under IdleImage.
const char* const IdleImageFile = "Asset/Entity/Character/Enemy/Bandit_Tente/engage/engage_00000.png";
const char* const IdleImage = "Bandit_Tente_Idle";
const char* const StrikeAnimation = "Bandit_Tente_Atk";
const char* const DrawAnimation = "Bandit_Tente_Engage";
const char* const SheatheAnimation = "Bandit_Tente_Desengage";
constexpr EnemyKit::Facing Art = EnemyKit::Facing::Right;

constexpr int Health = 50;
/// Health a hit costs the player.
constexpr int Damage = 2;
/// The player within this distance on x (strictly) is struck, within EngageDistance faced with the weapon drawn.
constexpr float ReachDistance = 200.f;
constexpr float EngageDistance = 400.f;
/// Seconds a strike lasts; the hurt sensor is on while the count-down lies strictly inside the window.
constexpr float StrikeTime = 5.24f;
constexpr float HurtWindowLow = 2.8f;
constexpr float HurtWindowHigh = 3.6f;
/// Seconds to draw or sheathe the weapon.
constexpr float DrawTime = 0.92f;
/// A position mode: map-local.
constexpr int MapLocal = 1;

bool within(float dx, float distance)
{
    return -distance < dx && dx < distance;
}

} // namespace

BanditIdle::BanditIdle(float x, float y, float z) : Enemy(x, y, z)
{
    EnemyKit::setUp(*this, Health);
    kinra::DynamicObject* body = EnemyKit::addMainBody(*this, Body);
    body->collisionCallback = &onBanditIdleContact;
    body->setPosition(kinra::Vector2<float>(x, y), true);
    EnemyKit::addSensors(*this, Sensors);
    EnemyKit::placeSensors(*this, Sensors);
    EnemyKit::loadAnimations(AnimationFiles);
    ombel::DataManager* data = ombel::DataManager::getInstance();
    static_cast<void>(data->loadImage(IdleImage, dataFile(IdleImageFile), nullptr, false, "General"));
    delete graphic;
    graphic = new ombel::Sprite(data->getImage(IdleImage));
    EnemyKit::face(graphic, Art, facing);
}

BanditIdle::~BanditIdle() = default;

std::vector<std::string> BanditIdle::assetFiles()
{
    std::vector<std::string> files = EnemyKit::dataFiles(AnimationFiles);
    files.push_back(dataFile(IdleImageFile));
    return files;
}

void BanditIdle::update()
{
    cooldown -= elapsed();
    const float dx = bodies[MainBody]->getPosition().x - playerPosition().x;
    if (cooldown <= 0.f)
    {
        facing = dx > 0.f;
        if (within(dx, ReachDistance))
            strike();
        else if (within(dx, EngageDistance))
            engage();
        else
            disengage();
    }
    if (EnemyKit::shows(*this, StrikeAnimation) && cooldown <= 0.f && within(dx, ReachDistance))
    {
        replaceAnimation(StrikeAnimation);
        cooldown = StrikeTime;
    }
    else if (within(dx, EngageDistance) && cooldown <= 0.f && EnemyKit::shows(*this, StrikeAnimation))
    {
        disengage();
    }
    bodies[HurtSensor]->setActive(EnemyKit::shows(*this, StrikeAnimation) && HurtWindowLow < cooldown &&
                                  cooldown < HurtWindowHigh);
    const float side = facing ? -SensorOffset.x : SensorOffset.x;
    bodies[HurtSensor]->setPosition(kinra::Vector2<float>(x + side, y + SensorOffset.y), true);
}

void BanditIdle::draw()
{
    if (graphic != nullptr)
    {
        graphic->setRelativeOrigin(kinra::Vector2<float>(0.5f, 0.5f));
        graphic->setPosition(bodies[MainBody]->getPosition(), MapLocal);
        EnemyKit::face(graphic, Art, facing);
    }
    Entity::draw();
}

void BanditIdle::strike()
{
    if (EnemyKit::shows(*this, StrikeAnimation) || EnemyKit::shows(*this, SheatheAnimation))
        return;
    replaceAnimation(StrikeAnimation);
    cooldown = StrikeTime;
}

void BanditIdle::engage()
{
    if (EnemyKit::shows(*this, DrawAnimation) || EnemyKit::shows(*this, StrikeAnimation))
        return;
    replaceAnimation(DrawAnimation);
    cooldown = DrawTime;
}

void BanditIdle::disengage()
{
    if (EnemyKit::shows(*this, SheatheAnimation))
        return;
    replaceAnimation(SheatheAnimation);
    cooldown = DrawTime;
}

int BanditIdle::onBanditIdleContact(kinra::PhysicObject* self, kinra::PhysicObject* other)
{
    if (self != nullptr && other != nullptr && self->getPhysicGroupId() == PhysicsGroup::EnemyHurtSensors &&
        other->getPhysicGroupId() == PhysicsGroup::PlayerBody)
        hurtPlayer(Damage);
    return 0;
}
