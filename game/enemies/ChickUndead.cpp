#include "game/enemies/ChickUndead.h"

#include "game/enemies/EnemyKit.h"
#include "graphics/Sprite.h"

namespace
{

/// Not placed here: the level puts it with placeEntity.
const EnemyKit::MainBody Body = {EnemyKit::box(60.f, 60.f), true, false};
/// Carried 1 ahead of the body by the patrol.
const EnemyKit::SensorRow Sensors[] = {EnemyKit::hurtSensor(EnemyKit::box(60.f, 60.f), {-1.f, 0.f})};
/// Loaded by the level; the unflipped art faces left.
const char* const Animation = "ChickUndead";
constexpr float Scale = 0.2f;
/// Its sprite centred on its body, which its round figure covers.
constexpr float SpriteLift = 0.f;
/// The hurt sensor goes off; the body still collides.
const EnemyDeath::Row Death = {"ChickUndead_Dead", false, 2.2f};
constexpr float DeathScale = 0.18f;
const kinra::Vector2<float> Centred(0.5f, 0.5f);
/// A position mode: map-local.
constexpr int MapLocal = 1;

} // namespace

ChickUndead::ChickUndead() : PatrolWalker(0.f, 0.f, 0.f)
{
    EnemyKit::setUp(*this, EnemyDeath::FullHealth);
    EnemyKit::addMainBody(*this, Body);
    EnemyKit::addSensors(*this, Sensors);
    replaceAnimation(Animation);
    if (graphic != nullptr)
    {
        graphic->setRelativeOrigin(Centred);
        graphic->setScale(Scale, Scale);
    }
}

ChickUndead::~ChickUndead() = default;

std::vector<std::string> ChickUndead::pictureNames()
{
    return {Animation, Death.animation};
}

void ChickUndead::update()
{
    const bool starting = !death.started();
    const kinra::Vector2<float> where = graphic != nullptr ? graphic->getPosition(MapLocal) : kinra::Vector2<float>();
    if (death.update(*this, Death))
    {
        if (starting && death.started() && graphic != nullptr)
        {
            graphic->setScale(DeathScale, DeathScale);
            graphic->setRelativeOrigin(Centred);
            graphic->setPosition(where, MapLocal);
        }
        return;
    }
    placeSprite(SpriteLift);
    think();
}

void ChickUndead::draw()
{
    death.tint(graphic);
    Entity::draw();
}
