#include "game/enemies/Bee.h"

#include "Physics/PhysicObject.h"
#include "game/enemies/EnemyKit.h"
#include "game/entities/EntityServices.h"
#include "game/entities/Player.h"
#include "graphics/Sprite.h"

#include <algorithm>
#include <cmath>

namespace
{

const EnemyKit::MainBody Body = {EnemyKit::circle(30.f), false};

/// Body 1, put beside the body by the patrol, carried with it by the dive.
const EnemyKit::SensorRow Sensors[] = {
    EnemyKit::hurtSensor(EnemyKit::circle(30.f), {0.f, 0.f}, EnemyKit::StartsOff),
};

const char* const AnimationFiles[] = {
    "Asset/Entity/Mob/Mob_Volant/mob_volant.anm",
};
const char* const FlyAnimation = "mob_volant";
constexpr float SpriteScale = 0.6f;
constexpr EnemyKit::Facing Art = EnemyKit::Facing::Left;

constexpr int Health = 1;
/// The entity's point right of the body's centre.
constexpr float SpriteShift = 25.f;
/// diveTimer when made: the first dive can come 6.3 s later.
constexpr float FirstDiveTimer = 0.7f;
/// Seconds between the end of a dive and the next.
constexpr float DiveInterval = 7.f;

constexpr float PatrolStep = 3.f;
/// The hurt sensor's place beside the body, on the side the bee moves to.
constexpr float PatrolSensorShift = 3.f;
constexpr float PatrolCount = 5.f;
/// Moving right, the bee turns once patrolOffset reaches this; moving left, once it falls to PatrolLeftEnd.
constexpr float PatrolRightEnd = 500.f;
constexpr float PatrolLeftEnd = -300.f;

/// The wave: waveClock advances 1000 a second; the body goes down WaveHeight * cos(waveClock / WavePeriod).
constexpr float ClockRate = 1000.f;
constexpr float WaveHeight = 2.5f;
constexpr float WavePeriod = 300.f;

constexpr float DiveStep = 10.f;
/// A dive ends within these distances of the player (inclusive).
constexpr float StopX = 35.f;
constexpr float StopY = 70.f;
/// The bee hunts with the player within this distance on x (strict) and itself at this y or above.
constexpr float HuntDistance = 200.f;
constexpr float HuntLowest = 1600.f;
/// Not hunting, it rises this much a frame while below its patrol line.
constexpr float RiseStep = 6.f;

} // namespace

Bee::Bee() : Enemy(0.f, 0.f, 0.f), diveTimer(FirstDiveTimer), toPlayer(0.f, 0.f), playerDirection(0.f, 0.f)
{
    EnemyKit::setUp(*this, Health);
    EnemyKit::addMainBody(*this, Body);
    EnemyKit::addSensors(*this, Sensors);
    EnemyKit::loadAnimations(AnimationFiles);
    replaceAnimation(FlyAnimation);
    if (graphic != nullptr)
    {
        graphic->setFlipX(false);
        graphic->setScale(SpriteScale, SpriteScale);
    }
}

Bee::~Bee() = default;

std::vector<std::string> Bee::assetFiles()
{
    return EnemyKit::dataFiles(AnimationFiles);
}

void Bee::update()
{
    if (!patrolLine)
        patrolLine = bodies[MainBody]->getPosition().y;
    think();
    dive();
    const kinra::Vector2<float> centre = bodies[MainBody]->getPosition();
    setPosition(centre.x + SpriteShift, centre.y, 0.f);
    const Entity* player = currentPlayerAs<Entity>();
    toPlayer = player != nullptr ? kinra::Vector2<float>(player->x - x, player->y - y) : kinra::Vector2<float>(0.f, 0.f);
    playerDirection = EnemyKit::unitDirection(toPlayer);
}

void Bee::think()
{
    kinra::PhysicObject* body = bodies[MainBody];
    kinra::PhysicObject* sensor = bodies[HurtSensor];
    waveClock += elapsed() * ClockRate;
    if (hunting)
        EnemyKit::moveBody(body, kinra::Vector2<float>(0.f, WaveHeight * std::cos(waveClock / WavePeriod)));

    if (EnemyKit::facesLeft(graphic, Art) == false && graphic != nullptr)
    {
        EnemyKit::moveBody(body, kinra::Vector2<float>(PatrolStep, 0.f));
        sensor->setPosition(body->getPosition() + kinra::Vector2<float>(PatrolSensorShift, 0.f), true);
        patrolOffset += PatrolCount;
        if (patrolOffset >= PatrolRightEnd)
            EnemyKit::face(graphic, Art, true);
    }
    if (EnemyKit::facesLeft(graphic, Art) || graphic == nullptr)
    {
        EnemyKit::moveBody(body, kinra::Vector2<float>(-PatrolStep, 0.f));
        sensor->setPosition(body->getPosition() + kinra::Vector2<float>(-PatrolSensorShift, 0.f), true);
        patrolOffset -= PatrolCount;
        if (patrolOffset <= PatrolLeftEnd)
            EnemyKit::face(graphic, Art, false);
    }
}

void Bee::dive()
{
    kinra::PhysicObject* body = bodies[MainBody];
    kinra::PhysicObject* sensor = bodies[HurtSensor];
    const kinra::Vector2<float> centre = body->getPosition();
    const kinra::Vector2<float> player = playerPosition();
    const float dx = centre.x - player.x;
    const float dy = centre.y - player.y;
    if (diveTimer >= DiveInterval)
    {
        if (std::fabs(dx) <= StopX && std::fabs(dy) <= StopY)
        {
            diveTimer = 0.f;
            hunting = false;
            sensor->setActive(false);
        }
        if (hunting)
        {
            // The hurt sensor dives with the body, beside it where the patrol put it.
            EnemyKit::moveBody(body, playerDirection * DiveStep);
            EnemyKit::moveBody(sensor, playerDirection * DiveStep);
            sensor->setActive(true);
        }
        if (dx != 0.f)
            EnemyKit::face(graphic, Art, dx > 0.f);
    }
    if (centre.y <= HuntLowest && -HuntDistance < dx && dx < HuntDistance)
        hunting = true;
    if (!hunting)
    {
        // Back up to its patrol line, no higher.
        const float below = body->getPosition().y - patrolLine.value_or(body->getPosition().y);
        if (below > 0.f)
            EnemyKit::moveBody(body, kinra::Vector2<float>(0.f, -std::min(RiseStep, below)));
        sensor->setActive(false);
    }
    diveTimer += elapsed();
}
