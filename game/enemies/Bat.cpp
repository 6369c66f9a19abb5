#include "game/enemies/Bat.h"

#include "Physics/PhysicObject.h"
#include "game/enemies/EnemyKit.h"
#include "game/entities/EntityServices.h"
#include "game/entities/Player.h"
#include "graphics/Sprite.h"

#include <cmath>

namespace
{

const EnemyKit::MainBody Body = {EnemyKit::circle(15.f), false};

/// Body 1, put on the body's centre each update.
const EnemyKit::SensorRow Sensors[] = {
    EnemyKit::hurtSensor(EnemyKit::circle(15.f), {0.f, 0.f}, EnemyKit::CarriesEnemy),
};

constexpr EnemyKit::Facing Art = EnemyKit::Facing::Right;

constexpr int Health = EnemyDeath::FullHealth;
/// It stops where it is hit, its body and hurt sensor off.
const EnemyDeath::Row Death = {"bat_death", true, 2.f};

/// Seconds between the end of a dive and the next.
constexpr float DiveInterval = 3.f;
constexpr float DiveStep = 8.f;
/// A dive ends within these distances of the player (inclusive).
constexpr float StopX = 35.f;
constexpr float StopY = 70.f;
/// The bat hunts with the player within this distance on both axes (strict).
constexpr float HuntDistance = 200.f;
constexpr float HomeStep = 5.f;
/// The bat flies home only while farther than this from home on both axes.
constexpr float HomeReach = 5.f;

/// The wave: waveClock advances 1000 a second; the body goes down WaveHeight * cos(waveClock / WavePeriod).
constexpr float ClockRate = 1000.f;
constexpr float WaveHeight = 2.5f;
constexpr float WavePeriod = 300.f;

} // namespace

const char* const Bat::FlyAnimation = "chauve_souris";
const char* const Bat::DeathAnimation = Death.animation;

Bat::Bat()
    : Enemy(0.f, 0.f, 0.f), home(0.f, 0.f), toPlayer(0.f, 0.f), playerDirection(0.f, 0.f), toHome(0.f, 0.f),
      homeDirection(0.f, 0.f)
{
    EnemyKit::setUp(*this, Health);
    EnemyKit::addMainBody(*this, Body);
    EnemyKit::addSensors(*this, Sensors);
    home = bodies[MainBody]->getPosition();
    replaceAnimation(FlyAnimation);
}

Bat::~Bat() = default;

void Bat::update()
{
    if (death.update(*this, Death))
        return;
    steer();
    const kinra::Vector2<float> centre = bodies[MainBody]->getPosition();
    setPosition(centre.x, centre.y, 0.f);
    bodies[HurtSensor]->setPosition(centre, true);
    const Entity* player = currentPlayerAs<Entity>();
    toPlayer = player != nullptr ? kinra::Vector2<float>(player->x - x, player->y - y) : kinra::Vector2<float>(0.f, 0.f);
    playerDirection = EnemyKit::unitDirection(toPlayer);
    toHome = home - kinra::Vector2<float>(x, y);
    homeDirection = EnemyKit::unitDirection(toHome);
}

void Bat::draw()
{
    death.tint(graphic);
    Entity::draw();
}

void Bat::steer()
{
    kinra::PhysicObject* body = bodies[MainBody];
    const kinra::Vector2<float> player = playerPosition();
    const kinra::Vector2<float> centre = body->getPosition();
    const float dx = centre.x - player.x;
    const float dy = centre.y - player.y;
    waveClock += elapsed() * ClockRate;
    if (diveTimer < DiveInterval)
        hunting = false;
    else
    {
        if (std::fabs(dx) <= StopX && std::fabs(dy) <= StopY)
        {
            hunting = false;
            diveTimer = 0.f;
        }
        if (hunting)
        {
            if (dx != 0.f)
                EnemyKit::face(graphic, Art, dx > 0.f);
            EnemyKit::moveBody(body, playerDirection * DiveStep);
            bodies[HurtSensor]->setActive(true);
        }
        if (-HuntDistance < dx && dx < HuntDistance && -HuntDistance < dy && dy < HuntDistance)
            hunting = true;
    }
    const kinra::Vector2<float> here = body->getPosition();
    if (!hunting && std::fabs(here.x - home.x) > HomeReach && std::fabs(here.y - home.y) > HomeReach)
    {
        EnemyKit::moveBody(body, homeDirection * HomeStep);
        EnemyKit::face(graphic, Art, here.x > home.x);
    }
    EnemyKit::moveBody(body, kinra::Vector2<float>(0.f, WaveHeight * std::cos(waveClock / WavePeriod)));
    diveTimer += elapsed();
}
