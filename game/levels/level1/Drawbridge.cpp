#include "game/levels/level1/Drawbridge.h"

#include "Core/DataManager.h"
#include "Physics/BoundingShape.h"
#include "Physics/ColliderObject.h"
#include "Physics/Sensor.h"
#include "game/entities/BodyPictures.h"
#include "game/entities/Entity.h"
#include "game/entities/EntityServices.h"
#include "game/entities/PhysicsGroups.h"
#include "game/levels/LevelKit.h"
#include "game/states/GameManager.h"
#include "game/states/MotherState.h"
#include "graphics/Sprite.h"
#include "levelnumbers/Level1.h"

#include <cmath>
#include <memory>

namespace
{

using LevelKit::Place;

// The plank standing, and its foot and half height as it turns, its turn per ms in degrees: the level's numbers, which
// the generator draws the banks and the pillar from.
namespace Bridge = levelnumbers::level1::drawbridge;
const LevelKit::Rect Plank = Bridge::Plank;
constexpr float HalfHeight = Bridge::Plank.height / 2.f;
constexpr float FootX = Bridge::Plank.x;
constexpr float FootY = Bridge::Plank.y + HalfHeight;
constexpr float DegreesPerMs = Bridge::DegreesPerMs;
/// The plank's entity stays on its collider's centre, where the game manager looks for it in the view; its picture,
/// as tall as the plank, turns with the collider about its own centre, so its foot (its bottom centre) stays on the
/// collider's.
const Place PlankEntity = {Plank.x, Plank.y, 0.f};
const kinra::Vector2<float> PlankOrigin(0.5f, 0.5f);
const LevelKit::Resource PlankImage = LevelKit::image("Bridge", "Asset/Item/Bloc_Plateforme.png");

// The ice block and its trigger.
constexpr float IceTriggerRadius = 30.f;
const kinra::Vector2<float> IceTriggerCentre(7690.f, 2000.f);
const Place IceBlockEntity = {7610.f, 1938.f, 0.f};
/// Loaded by another part, looked up by name.
const char* const IceBlockAnimation = "Bloc_glace";

constexpr float Pi = 3.14159f;

Entity* propEntity(const Place& place, ombel::Sprite* graphic)
{
    auto entity = std::make_unique<Entity>(place.x, place.y, place.z);
    entity->graphic = graphic;
    return addObject(std::move(entity));
}

} // namespace

Drawbridge::Drawbridge(const MotherState* level) : m_level(level)
{
    collider =
        LevelKit::makeCollider(LevelKit::shapeOf(Plank), {LevelKit::centreOf(Plank), PhysicsGroup::LevelColliders});
    iceTrigger = LevelKit::makeSensor(LevelKit::circle(IceTriggerRadius),
                                      {IceTriggerCentre, PhysicsGroup::IceBlockTrigger, &onIceBlockHit, this});

    ombel::DataManager* manager = ombel::DataManager::getInstance();
    // A missing file is reported by the resource manager; the bridge then shows nothing.
    static_cast<void>(LevelKit::load(PlankImage));
    sprite = new ombel::Sprite(manager->getImage(PlankImage.name));
    sprite->setPosition(kinra::Vector2<float>(PlankEntity.x, PlankEntity.y), 1);
    sprite->setRelativeOrigin(PlankOrigin);
    plank = propEntity(PlankEntity, sprite);

    iceBlockSprite = new ombel::Sprite(manager->getAnimation(IceBlockAnimation, ""));
    iceBlockSprite->pauseAnimation();
    iceBlock = propEntity(IceBlockEntity, iceBlockSprite);
}

Drawbridge::~Drawbridge()
{
    releaseBody(collider);
    releaseBody(iceTrigger);
}

void Drawbridge::update()
{
    if (timeMs < 0 || timeMs >= FallMs)
        return;
    timeMs += static_cast<int>(GameManager::getInstance()->frameTime * 1000.f);
    const float t = static_cast<float>(timeMs);
    const float angle = t * Pi / 4000.f + Pi / 2.f;
    const kinra::Vector2<float> centre(FootX + HalfHeight * std::cos(angle), FootY - HalfHeight * std::sin(angle));
    const float degrees = t * DegreesPerMs;
    collider->setPosition(centre, true);
    kinra::BoundingShape* shape = nullptr;
    collider->getBoundingShapeTo(shape);
    if (shape != nullptr)
        shape->setAngle(degrees);
    // The body turns by whole degrees (the physics' table truncates its angle) about its centre: the picture turns
    // with it about the same centre.
    const float turned = std::trunc(degrees);
    plank->x = centre.x;
    plank->y = centre.y;
    sprite->setRelativeOrigin(PlankOrigin);
    sprite->setPosition(kinra::Vector2<float>(plank->x, plank->y), 1);
    sprite->sf::Sprite::setRotation(turned);
}

void Drawbridge::declareBodyPictures(BodyPictures& pairs) const
{
    pairs.add("Drawbridge", collider, sprite);
}

int Drawbridge::onIceBlockHit(kinra::PhysicObject* self, kinra::PhysicObject*)
{
    auto* bridge = self != nullptr ? static_cast<Drawbridge*>(self->getUserData()) : nullptr;
    if (bridge == nullptr || LevelKit::currentLevel<MotherState>() != bridge->m_level || bridge->timeMs != -1)
        return 0;
    bridge->timeMs = 0;
    if (bridge->iceBlockSprite != nullptr)
        bridge->iceBlockSprite->resumeAnimation();
    return 0;
}
