#include "game/entities/Stalactite.h"

#include "Core/DataManager.h"
#include "Physics/BoundingCircle.h"
#include "Physics/BoundingConvex.h"
#include "Physics/DynamicObject.h"
#include "Physics/Sensor.h"
#include "game/entities/BodyPictures.h"
#include "game/entities/EntityConstants.h"
#include "game/entities/EntityServices.h"
#include "game/entities/Player.h"
#include "game/entities/PlayerKindRegistry.h"
#include "graphics/Sprite.h"
#include "levelnumbers/Stalactites.h"
#include "utils/Logger.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace
{

/// The kinds' shapes: a boulder's radius, the pointed kinds' triangles (offsets from the body's position) and
/// animations, and where a pointed one's picture is drawn from its body.
namespace Shapes = levelnumbers::stalactites;
constexpr float BoulderRadius = Shapes::BoulderRadius;
const kinra::Vector2<float> PointedPicture(Shapes::PointedPicture.x, Shapes::PointedPicture.y);
constexpr int FadePerFrame = 7;

/// A new copy of the kind's shape; owned by the caller.
kinra::BoundingShape* makeShape(int kind)
{
    if (kind == 1)
        return new kinra::BoundingCircle(BoulderRadius);
    const Shapes::Pointed& pointed = Shapes::PointedKinds[kind - 2];
    std::array<kinra::Vector2<float>, 3> points;
    for (std::size_t i = 0; i < points.size(); ++i)
        points[i] = kinra::Vector2<float>(pointed.points[i].x, pointed.points[i].y);
    return new kinra::BoundingConvex(points.data(), 3);
}

/// Kind 1's shake: the graphic turns by -2 degrees and the body moves 1 px left in [1.0, 1.1], (1.2, 1.3] and
/// (1.4, 1.5]; by +2 degrees and 1 px right in (1.1, 1.2], (1.3, 1.4] and (1.5, 1.6]; 0 elsewhere.
int shakeDirection(float timer)
{
    if (timer < 1.f || timer > 1.6f)
        return 0;
    if (timer <= 1.1f)
        return -1;
    if (timer <= 1.2f)
        return 1;
    if (timer <= 1.3f)
        return -1;
    if (timer <= 1.4f)
        return 1;
    if (timer <= 1.5f)
        return -1;
    return 1;
}

void setAlpha(ombel::Sprite* graphic, int alpha)
{
    graphic->sf::Sprite::setColor(sf::Color(255, 255, 255, static_cast<sf::Uint8>(alpha)));
}

} // namespace

Stalactite::Stalactite(int requestedKind, float limit, float x, float y, float z)
    : Entity(x, y, z), fallLimit(limit), kind(std::clamp(requestedKind, 1, 4))
{
    if (kind != requestedKind)
        tools::Logger::print(stdout, "Stalactite kind %d taken as %d\n", requestedKind, kind);
    ombel::DataManager* data = ombel::DataManager::getInstance();
    if (kind == 1)
    {
        graphic = new ombel::Sprite(data->getImage("Stalactite"));
    }
    else
    {
        graphic = new ombel::Sprite(data->getAnimation(Shapes::PointedKinds[kind - 2].animation, ""));
        graphic->pauseAnimation();
    }

    // A pointed kind shorter than its picture falls the rest of the way: its point ends its fall where the picture's
    // bottom row would, on the ground the level places it over.
    if (kind != 1)
        fallLimit += Shapes::PointedPicture.y - Shapes::PointedKinds[kind - 2].points[2].y;
    auto* body = new kinra::DynamicObject(makeShape(kind));
    body->gravityEnabled = false;
    addBody(body, PhysicsGroup::Stalactites);
    addBody(new kinra::Sensor(makeShape(kind)), PhysicsGroup::Stalactites, &onStalactiteContact);
    placeEntity(this, x, y, z);
    placeBodiesFromMain({kinra::Vector2<float>(0.f, 0.f)});
    const kinra::Vector2<float> centre = body->getPosition();
    startX = centre.x;
    startY = centre.y;
}

Stalactite::~Stalactite() = default;

void Stalactite::update()
{
    const float dy = bodies.front()->getPosition().y - startY;
    setAlpha(graphic, baseAlpha);
    placeBodiesFromMain({kinra::Vector2<float>(0.f, 0.f)});
    if (kind == 1)
        updateBoulder(dy);
    else
        updatePointed(dy);
    // The update's own moves (the shake, the stop at the fall's end, the return to the start) carry the sensor too.
    placeBodiesFromMain({kinra::Vector2<float>(0.f, 0.f)});
    graphic->setRelativeOrigin(kinra::Vector2<float>(0.5f, 0.5f));
}

void Stalactite::updateBoulder(float dy)
{
    auto* body = static_cast<kinra::DynamicObject*>(bodies.front());
    if (const int direction = shakeDirection(timer))
    {
        graphic->rotate(2.f * static_cast<float>(direction));
        body->setPosition(body->getPosition() + kinra::Vector2<float>(static_cast<float>(direction), 0.f), true);
    }
    if (timer >= 1.7f)
        body->gravityEnabled = true;
    if (dy >= fallLimit)
    {
        body->gravityEnabled = false;
        body->setLinearVelocity(kinra::Vector2<float>(0.f, 0.f));
        stopAtLimit(*body);
        setAlpha(graphic, std::max(0, baseAlpha - FadePerFrame * restFrames));
        ++restFrames;
    }
    if (timer >= 2.6f)
    {
        body->setPosition(kinra::Vector2<float>(startX, startY), true);
        timer = 0.f;
        baseAlpha = 255;
        restFrames = 0;
        // Uneven frames give the shake's intervals unequal turns: each cycle starts upright.
        graphic->setRotation(0.f);
    }
    const kinra::Vector2<float> centre = body->getPosition();
    setPosition(centre.x + BoulderRadius, centre.y + BoulderRadius, 0.f);
    timer += elapsed();
}

void Stalactite::updatePointed(float dy)
{
    kinra::PhysicObject* body = bodies.front();
    const kinra::Vector2<float> centre = body->getPosition();
    const Player* player = currentPlayer();
    // Whole pixels, truncated.
    const float px = std::trunc(player->x);
    const float py = std::trunc(player->y);
    if (body->isActive() && px - centre.x >= 0.f && px - centre.x <= 20.f && py - centre.y > 0.f &&
        py - centre.y < 500.f)
        triggered = true;
    if (triggered)
        timer += elapsed();
    if (timer >= 0.25f)
        static_cast<kinra::DynamicObject*>(body)->gravityEnabled = true;
    if (dy >= fallLimit)
    {
        body->setActive(false);
        bodies[1]->setActive(false);
        graphic->resumeAnimation();
        stopAtLimit(*body);
    }
    const kinra::Vector2<float> shown = body->getPosition();
    setPosition(shown.x + PointedPicture.x, shown.y + PointedPicture.y, 0.f);
}

void Stalactite::stopAtLimit(kinra::PhysicObject& body) const
{
    const kinra::Vector2<float> centre = body.getPosition();
    body.setPosition(kinra::Vector2<float>(centre.x, startY + fallLimit), true);
}

void Stalactite::draw()
{
    if (kind == 1 || timer <= 1.f)
        Entity::draw();
}

void Stalactite::declareBodyPictures(BodyPictures& pairs) const
{
    const bool shattered = kind != 1 && !bodies.front()->isActive();
    if (openPair(pairs, shattered ? BodyPictures::Gone : BodyPictures::None))
        pairs.picture(graphic);
}

int Stalactite::onStalactiteContact(kinra::PhysicObject* self, kinra::PhysicObject* other)
{
    // Only the hero's body: a player arrow crossing the sensor leaves it armed.
    if (self == nullptr || other == nullptr || other->getPhysicGroupId() != PhysicsGroup::PlayerBody)
        return 0;
    hurtPlayer(1);
    self->setActive(false);
    return 0;
}
