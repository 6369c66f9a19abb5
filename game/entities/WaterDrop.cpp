/*
 * Runs a drop as a two-state machine on one dynamic body. Both constructors go through build,
 * which registers onContact; that callback only writes state, and the next update compares it with
 * lastState to start the splash, so the picture and the body are not changed inside the callback.
 * update then copies the body's centre into the entity, and draw relies on that copy.
 */
#include "game/entities/WaterDrop.h"

#include "Core/DataManager.h"
#include "Physics/BoundingConvex.h"
#include "Physics/DynamicObject.h"
#include "game/entities/EntityConstants.h"
#include "game/entities/EntityServices.h"
#include "graphics/Sprite.h"

#include <algorithm>

namespace
{

constexpr float DropMass = 0.1f;
constexpr int SplashMs = 450;
constexpr int OpaqueAlpha = 255;
/// Below this a drop has left the level.
constexpr float LostBelowY = 7200.f;
const char* const SplashAnimation = "impact_eau";

} // namespace

WaterDrop::WaterDrop(kinra::Vector2<float> position) : Entity(position.x, position.y, 0.f)
{
    build("goutte", position, 1000.f);
}

WaterDrop::WaterDrop(float x, float y, float z) : Entity(x, y, z)
{
    build("goutte2", kinra::Vector2<float>(x, y), 500.f);
}

void WaterDrop::build(const char* image, kinra::Vector2<float> centre, float maxSpeed)
{
    graphic = new ombel::Sprite(ombel::DataManager::getInstance()->getImage(image));
    graphic->setRelativeOrigin(kinra::Vector2<float>(0.5f, 0.5f));
    body = new kinra::DynamicObject(new kinra::BoundingConvex(static_cast<float>(graphic->getWidth()),
                                                              2.f * static_cast<float>(graphic->getHeight())));
    addBody(body, PhysicsGroup::WaterDrops, &WaterDrop::onContact, true);
    body->setPosition(centre, true);
    body->setMass(DropMass);
    body->gravityEnabled = true;
    body->setMaxSpeed(maxSpeed);
}

WaterDrop::~WaterDrop() = default;

void WaterDrop::update()
{
    const int dtMs = static_cast<int>(elapsed() * 1000.f);
    // True once per change: further contacts write 1 over 1, so they do not restart the splash.
    if (state != lastState)
    {
        if (state == 1)
        {
            // The same timer turns from counting up to counting down. The branch for state 1 runs
            // in this same update, so a 16 ms frame already leaves 434.
            timerMs = SplashMs;
            replaceAnimation(SplashAnimation);
            // The splash stands on the point of impact.
            graphic->setRelativeOrigin(kinra::Vector2<float>(0.5f, 1.f));
            // Without these two lines the body would go on falling and take the splash with it,
            // since the picture follows the body.
            body->gravityEnabled = false;
            body->setLinearVelocity(kinra::Vector2<float>(0.f, 0.f));
        }
        lastState = state;
    }
    if (state == 0)
    {
        timerMs += dtMs;
        // After 100 ms the alpha is 100; the minimum holds it at 255 later, where the cast to
        // eight bits would otherwise wrap.
        graphic->sf::Sprite::setColor(sf::Color(255, 255, 255, static_cast<sf::Uint8>(std::min(timerMs, OpaqueAlpha))));
    }
    else if (state == 1)
    {
        timerMs -= dtMs;
        if (timerMs <= 0)
            alive = false;
    }
    const kinra::Vector2<float> centre = body->getPosition();
    setPosition(centre.x, centre.y, BehindPlayerDepth);
    if (y > LostBelowY)
        alive = false;
}

void WaterDrop::draw()
{
    graphic->setPosition(kinra::Vector2<float>(x, y), 1);
    drawGraphic(graphic, "drop");
}

int WaterDrop::onContact(kinra::PhysicObject* self, kinra::PhysicObject* other)
{
    if (self == nullptr || other == nullptr)
        return 0;
    if (auto* drop = dynamic_cast<WaterDrop*>(Entity::fromUserData(self->getUserData())))
        drop->state = 1;
    return 0;
}
