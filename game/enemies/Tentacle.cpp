#include "game/enemies/Tentacle.h"

#include "Physics/DynamicObject.h"
#include "game/enemies/EnemyKit.h"
#include "game/entities/EntityServices.h"
#include "game/entities/PhysicsGroups.h"
#include "graphics/Sprite.h"

namespace
{

/// The main body: a dynamic body with its defaults (no gravity), hurting like a hurt sensor.
const EnemyKit::Shape BodyShape = EnemyKit::box(50.f, 250.f);
/// The strike zone, left of the body; placed once, off until the first lash.
const EnemyKit::SensorRow Sensors[] = {
    EnemyKit::hurtSensor(EnemyKit::box(80.f, 180.f), {-80.f, 0.f}, EnemyKit::CarriesEnemy | EnemyKit::StartsOff),
};

/// Loaded in this order; the empty one is shown by no phase.
const char* const AnimationFiles[] = {
    "Asset/Entity/Mob/Animations_tentacule/spawn_tentacule/Tentacule_Spawn.anm",
    "Asset/Entity/Mob/Animations_tentacule/Death_tentacule/Tentacule_Dying.anm",
    "Asset/Entity/Mob/Animations_tentacule/attack_tentacule/Tentacule_Attack.anm",
    "Asset/Entity/Mob/Animations_tentacule/Tentacule_Vide.anm",
};
/// Rising; also the first sprite.
const char* const SpawnAnimation = "Tentacule_Spawn";
const char* const AttackAnimation = "Tentacule_Attack";
const char* const DyingAnimation = "Tentacule_Dying";

constexpr int Health = 1;
/// Behind the player.
constexpr float Depth = 101.f;

// The cycle, in seconds since it started.
constexpr float RiseStart = 3.0f;
constexpr float LashStart = 4.8f;
constexpr float SinkStart = 13.8f;
/// Past the cycle's end; never reached.
constexpr float SinkEnd = 15.8f;
constexpr float CycleEnd = 15.3f;

/// A time span, from included; to included or not as the row says.
struct Window
{
    float from;
    float to;
    bool toIncluded;

    bool holds(float t) const { return from <= t && (toIncluded ? t <= to : t < to); }
};
/// The strike zone is switched on within these, off within the next ones, and left as it is at other times.
const Window StrikeOn[] = {{5.3f, 6.8f, false}, {11.3f, 12.8f, false}};
const Window StrikeOff[] = {{6.8f, 7.1f, true}, {12.8f, 13.1f, true}};

bool within(const Window (&windows)[2], float t)
{
    return windows[0].holds(t) || windows[1].holds(t);
}

/// Replaces the graphic by a new sprite of name, centred where the entity stands, unless it shows it; then keeps it
/// playing.
void show(Entity& entity, const char* name)
{
    if (entity.graphic == nullptr || entity.graphic->getAnimationName() != name)
    {
        entity.replaceAnimation(name);
        entity.setPosition(entity.x, entity.y, entity.z);
    }
    if (entity.graphic != nullptr)
        entity.graphic->resumeAnimation();
}

/// Replaces the graphic by a new sprite of name, once a cycle, then keeps it playing.
void playOnce(Entity& entity, const char* name, bool& pending)
{
    if (pending)
    {
        entity.replaceAnimation(name);
        pending = false;
    }
    if (entity.graphic != nullptr)
        entity.graphic->resumeAnimation();
}

} // namespace

Tentacle::Tentacle(float x, float y, float z) : Enemy(0.f, 0.f, 0.f)
{
    EnemyKit::setUp(*this, Health);
    EnemyKit::loadAnimations(AnimationFiles);
    replaceAnimation(SpawnAnimation);
    auto* body = new kinra::DynamicObject(EnemyKit::makeShape(BodyShape));
    addBody(body, PhysicsGroup::EnemyHurtSensors, &EnemyKit::onEnemyHurtSensorContact, true);
    body->setActive(true);
    placeEntity(this, x, y, z);
    EnemyKit::addSensors(*this, Sensors);
    EnemyKit::placeSensors(*this, Sensors);
}

Tentacle::~Tentacle() = default;

std::vector<std::string> Tentacle::assetFiles()
{
    return EnemyKit::dataFiles(AnimationFiles);
}

void Tentacle::update()
{
    cycleTime += elapsed();
    const float t = cycleTime;
    const kinra::Vector2<float> centre = bodies[MainBody]->getPosition();
    setPosition(centre.x, centre.y, Depth);

    if (within(StrikeOn, t))
        bodies[StrikeZone]->setActive(true);
    else if (within(StrikeOff, t))
        bodies[StrikeZone]->setActive(false);

    if (RiseStart <= t && t < LashStart)
    {
        bodies[MainBody]->setActive(true);
        playOnce(*this, SpawnAnimation, spawnPending);
    }
    if (LashStart <= t && t < SinkStart)
    {
        // It lashes over its strike zone while the zone is on, and stands raised between its lashes.
        attackPending = false;
        show(*this, bodies[StrikeZone]->isActive() ? AttackAnimation : SpawnAnimation);
    }
    if (SinkStart <= t && t < SinkEnd)
        playOnce(*this, DyingAnimation, dyingPending);

    if (t >= CycleEnd)
    {
        bodies[StrikeZone]->setActive(false);
        bodies[MainBody]->setActive(false);
        cycleTime = 0.f;
        attackPending = true;
        dyingPending = true;
        spawnPending = true;
    }
}
