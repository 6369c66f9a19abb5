#include "game/enemies/CrystalDragon.h"

#include "game/enemies/EnemyKit.h"
#include "graphics/Sprite.h"

namespace
{

/// Not placed here: the level puts it with placeEntity.
const EnemyKit::MainBody Body = {EnemyKit::box(70.f, 70.f), true, false};
/// Carried 1 ahead of the body by the patrol.
const EnemyKit::SensorRow Sensors[] = {EnemyKit::hurtSensor(EnemyKit::box(70.f, 70.f), {-1.f, 0.f})};
/// Loaded by the level; the unflipped art faces left.
const char* const Animation = "CrystalDragon";
constexpr float Scale = 0.6f;
/// Its sprite's point above its body's centre.
constexpr float SpriteLift = 20.f;
constexpr int Health = 1;

} // namespace

CrystalDragon::CrystalDragon() : PatrolWalker(0.f, 0.f, 0.f)
{
    EnemyKit::setUp(*this, Health);
    EnemyKit::addMainBody(*this, Body);
    EnemyKit::addSensors(*this, Sensors);
    replaceAnimation(Animation);
    if (graphic != nullptr)
    {
        graphic->setRelativeOrigin(kinra::Vector2<float>(0.5f, 0.5f));
        graphic->setScale(Scale, Scale);
    }
}

CrystalDragon::~CrystalDragon() = default;

std::vector<std::string> CrystalDragon::pictureNames()
{
    return {Animation};
}

void CrystalDragon::update()
{
    placeSprite(SpriteLift);
    think();
}
