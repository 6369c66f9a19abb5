/*
 * Runs short-lived pictures that either ride a physics body or step by their own velocity, a
 * choice the constructor records in hasBody and update and draw follow. An end is only signalled
 * here: onContact sets lifetime to 0, and the next update turns that into alive = false. Fading
 * and the floor line clear alive directly.
 */
#include "game/entities/Particule.h"

#include "Core/DataManager.h"
#include "Physics/BoundingConvex.h"
#include "Physics/DynamicObject.h"
#include "game/entities/EntityConstants.h"
#include "game/entities/EntityServices.h"
#include "game/entities/Player.h"
#include "game/entities/PlayerKindRegistry.h"
#include "graphics/Sprite.h"

namespace
{

/// What a water jet leaves of the player's speed.
const kinra::Vector2<float> PlayerKnockVelocity(0.f, 50.f);

} // namespace

Particule::Particule(const std::string& imageName, bool animated, float lifetime, int group, float vx, float vy,
                     float vz)
    : Entity(0.f, 0.f, 0.f), lifetime(lifetime), hasBody(true), velocity{vx, vy, vz}
{
    // Must come first: the body takes its width and height from graphic.
    makeGraphic(imageName, animated);
    auto* body = new kinra::DynamicObject(
        new kinra::BoundingConvex(static_cast<float>(graphic->getWidth()), static_cast<float>(graphic->getHeight())));
    addBody(body, group, nullptr, true);
}

Particule::Particule(const std::string& imageName, bool animated, float lifetime, float vx, float vy, float vz,
                     bool fading, int floorY)
    : Entity(0.f, 0.f, 0.f), fading(fading), lifetime(lifetime), hasBody(false), velocity{vx, vy, vz},
      floorY(static_cast<float>(floorY))
{
    makeGraphic(imageName, animated);
}

Particule::~Particule() = default;

void Particule::makeGraphic(const std::string& imageName, bool animated)
{
    ombel::DataManager* data = ombel::DataManager::getInstance();
    graphic =
        animated ? new ombel::Sprite(data->getAnimation(imageName, "")) : new ombel::Sprite(data->getImage(imageName));
    graphic->setRelativeOrigin(kinra::Vector2<float>(0.5f, 0.5f));
    // An animation leaves m_stillSize at 0 x 0, which sends update to the setPosition call without
    // a size.
    m_still = !animated;
    if (m_still)
        m_stillSize = graphic->getDimensions();
}

void Particule::update()
{
    // A body form whose bodies list is empty falls through to the velocity step.
    if (hasBody && !bodies.empty())
    {
        const kinra::Vector2<float> centre = bodies.front()->getPosition();
        setPosition(centre.x, centre.y, z);
        // The picture turns about its centre: it is centred on the body, where the body acts.
        graphic->setPosition(centre, 1);
    }
    else if (m_stillSize.x != 0 || m_stillSize.y != 0)
    {
        setPosition(x + velocity[0], y + velocity[1], z + velocity[2], m_stillSize);
    }
    else
    {
        setPosition(x + velocity[0], y + velocity[1], z + velocity[2]);
        if (m_still)
            m_stillSize = graphic->getDimensions();
    }
    if (fading)
    {
        // Computed as int so that it can fall below 0 instead of wrapping. From 255 the fade takes
        // 128 to 255 updates; colour needs an alpha above 0 beforehand, or the first update ends
        // the particule.
        const int alpha = static_cast<int>(colour.a) - (gameRand() % 2 + 1);
        // The last alpha is kept on purpose of draw, which shows alpha 0 as opaque white.
        if (alpha <= 0)
            alive = false;
        else
            colour.a = static_cast<sf::Uint8>(alpha);
    }
    if (floorY != 0.f && y > floorY)
        alive = false;
    lifetime -= elapsed();
    if (lifetime <= 0.f)
        alive = false;
}

void Particule::draw()
{
    if (hasBody && !bodies.empty())
        graphic->setPosition(bodies.front()->getPosition(), 1);
    graphic->sf::Sprite::setColor(colour.a == 0 ? sf::Color::White : colour);
    drawGraphicInView(graphic, "particule");
}

int Particule::onContact(kinra::PhysicObject* self, kinra::PhysicObject* other)
{
    if (self == nullptr || other == nullptr)
        return 0;
    // Null when the user datum belongs to another kind of entity; then only the callback is
    // cleared.
    auto* particule = dynamic_cast<Particule*>(Entity::fromUserData(self->getUserData()));
    const int group = other->getPhysicGroupId();
    if (particule != nullptr)
    {
        if (group == PhysicsGroup::PlayerBody)
        {
            Player* player = currentPlayer();
            // Replaces both components: a velocity of (120, -200) becomes (0, 50).
            if (player != nullptr && !player->bodies.empty())
                player->bodies.front()->setLinearVelocity(PlayerKnockVelocity);
            particule->lifetime = 0.f;
        }
        else if (group == PhysicsGroup::LevelColliders)
        {
            particule->lifetime = 0.f;
        }
        // Contact with any other group only sets this; lifetime then runs on as before.
        particule->hit = true;
    }
    self->collisionCallback = nullptr;
    return 0;
}
