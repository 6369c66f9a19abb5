#include "game/entities/Arrow_Effect.h"

#include "Core/DataManager.h"
#include "Physics/BoundingCircle.h"
#include "Physics/DynamicObject.h"
#include "graphics/Sprite.h"

#include <cmath>

namespace
{

constexpr float BodyRadius = 1.f;
constexpr int FadePerUpdate = 15;
constexpr float GrowthPerUpdate = 0.08f;

} // namespace

Arrow_Effect::Arrow_Effect(float degrees)
    : Entity(0.f, 0.f, 0.f), angle(static_cast<std::int16_t>(std::isfinite(degrees) ? std::trunc(degrees) : 0.f))
{
    // In no group: never filed in the world, only moved by placeEntity and drawn with the collision shapes.
    bodies.push_back(new kinra::DynamicObject(new kinra::BoundingCircle(BodyRadius)));
    graphic = new ombel::Sprite();
    graphic->setRelativeOrigin(kinra::Vector2<float>(0.5f, 0.5f));
    graphic->setImage(ombel::DataManager::getInstance()->getImage("arroweffect", "General"), false);
    graphic->setRotation(static_cast<float>(angle));
}

Arrow_Effect::~Arrow_Effect() = default;

void Arrow_Effect::update()
{
    if (alpha > 0)
        alpha = static_cast<std::int16_t>(alpha - FadePerUpdate);
    // The channels only: a whole ombel::Color made and copied each frame costs more than the spark's other work.
    static_cast<sf::Color&>(tint) = sf::Color(static_cast<sf::Uint8>(red), static_cast<sf::Uint8>(green),
                                              static_cast<sf::Uint8>(blue), static_cast<sf::Uint8>(alpha & 0xff));
    graphic->sf::Sprite::setColor(tint);
    scale += GrowthPerUpdate;
    graphic->setScale(scale, scale);
    graphic->setPosition(kinra::Vector2<float>(x, y), 1);
    if (alpha == 0)
        alive = false;
}
