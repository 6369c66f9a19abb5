#include "game/entities/FallingStone.h"

#include "Core/DataManager.h"
#include "Physics/BoundingConvex.h"
#include "Physics/DynamicObject.h"
#include "game/entities/EntityConstants.h"
#include "game/entities/EntityServices.h"
#include "graphics/Sprite.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace
{

constexpr int StonePictures = 12;
/// The body's share of its picture's own size; the picture is drawn at that scale, as large as the body it shows.
constexpr float BodyShare = 0.5f;
constexpr float StoneMass = 0.1f;
constexpr float StoneMaxSpeed = 600.f;
constexpr int SideSpeedRange = 300;
/// Below this a stone has left the level.
constexpr float LostBelowY = 7200.f;
/// A ground contact this young lets the stone slide on.
constexpr int SlideMs = 500;
constexpr int FadeDelayMs = 1000;
constexpr int FadeMs = 2000;
/// The player's sideways speed that sets a kick's direction; slower, the direction is random.
constexpr float KickSpeedThreshold = 50.f;
const kinra::Vector2<float> KickSpeed(300.f, -500.f);

} // namespace

FallingStone::FallingStone(kinra::Vector2<float> position, int bound, int smallest) : Entity(0.f, 0.f, 0.f)
{
    const int span = std::abs(bound - smallest);
    // Equal bounds give the smallest scale rather than a remainder by zero.
    const int extra = span == 0 ? 0 : gameRand() % span;
    scale = static_cast<float>(smallest + extra) / 100.f;

    ombel::DataManager* data = ombel::DataManager::getInstance();
    graphic = new ombel::Sprite(data->getImage("roche_mine" + std::to_string(gameRand() % StonePictures + 1)));
    graphic->setScale(BodyShare, BodyShare);
    graphic->setRelativeOrigin(kinra::Vector2<float>(0.5f, 0.5f));

    body = new kinra::DynamicObject(new kinra::BoundingConvex(static_cast<float>(graphic->getWidth()) * BodyShare,
                                                              static_cast<float>(graphic->getHeight()) * BodyShare));
    addBody(body, PhysicsGroup::FallingStones, &FallingStone::onContact, true);
    body->setPosition(position, true);
    // Drawn on its body from the first frame, before its first update.
    setPosition(position.x, position.y, BehindPlayerDepth);
    body->setMass(StoneMass);
    body->gravityEnabled = true;
    body->setMaxSpeed(StoneMaxSpeed);
    body->setLinearVelocity(
        kinra::Vector2<float>(static_cast<float>(gameRand() % SideSpeedRange - SideSpeedRange / 2), 0.f));
}

FallingStone::~FallingStone() = default;

void FallingStone::update()
{
    lifeMs += static_cast<int>(elapsed() * 1000.f);
    const kinra::Vector2<float> centre = body->getPosition();
    setPosition(centre.x, centre.y, BehindPlayerDepth);
    if (y > LostBelowY)
        alive = false;
    if (scale < 1.f && landed)
    {
        const int alpha = std::max(0, 255 - (std::max(lifeMs - FadeDelayMs, 0) * 255) / FadeMs);
        graphic->sf::Sprite::setColor(sf::Color(255, 255, 255, static_cast<sf::Uint8>(alpha)));
        if (alpha == 0)
            alive = false;
    }
}

void FallingStone::draw()
{
    graphic->setPosition(body->getPosition(), 1);
    drawGraphic(graphic, "stone");
}

int FallingStone::onContact(kinra::PhysicObject* self, kinra::PhysicObject* other)
{
    if (self == nullptr || other == nullptr)
        return 0;
    auto* stone = dynamic_cast<FallingStone*>(Entity::fromUserData(self->getUserData()));
    if (stone == nullptr)
        return 0;
    const int group = other->getPhysicGroupId();
    if (group == PhysicsGroup::LevelColliders)
    {
        if (stone->lifeMs >= SlideMs || stone->landed)
        {
            self->setLinearVelocity(kinra::Vector2<float>(0.f, self->getLinearVelocity().y));
            if (!stone->landed)
            {
                stone->landed = true;
                stone->lifeMs = 0;
            }
        }
    }
    else if (group == PhysicsGroup::PlayerBody)
    {
        const float playerSpeed = other->getLinearVelocity().x;
        float direction;
        if (std::fabs(playerSpeed) >= KickSpeedThreshold)
            direction = playerSpeed > 0.f ? 1.f : -1.f;
        else
            direction = gameRand() % 2 == 1 ? 1.f : -1.f;
        self->setLinearVelocity(kinra::Vector2<float>(direction * KickSpeed.x, KickSpeed.y));
    }
    return 0;
}
