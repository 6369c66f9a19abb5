#include "game/levels/level1/DragonSkull.h"

#include "Core/DataManager.h"
#include "Physics/BoundingShape.h"
#include "Physics/ColliderObject.h"
#include "Physics/PhysicManager.h"
#include "Physics/Sensor.h"
#include "game/enemies/Skeleton.h"
#include "game/entities/BodyPictures.h"
#include "game/entities/Entity.h"
#include "game/entities/EntityServices.h"
#include "game/entities/PhysicsGroups.h"
#include "game/levels/LevelKit.h"
#include "game/states/GameManager.h"
#include "game/states/MotherState.h"
#include "graphics/Sprite.h"
#include "levelnumbers/Level1.h"

#include <memory>
#include <vector>

namespace
{

using LevelKit::Place;

// The skull's strength at the start, and the sword contact a point costs (s).
constexpr int Strength = 23;
constexpr float HitTime = 0.5f;

// Its wall and sensor, the ramp and the step, and its picture's place and scale: the level's numbers, which the
// generator draws the pictures from.
namespace Numbers = levelnumbers::level1::skull;
const std::vector<kinra::Vector2<float>> Pentagon = LevelKit::pointsOf(Numbers::Pentagon);
const kinra::Vector2<float> Centre = LevelKit::pointOf(Numbers::Centre);
const LevelKit::Rect Ramp = Numbers::Ramp;
const LevelKit::Rect Step = Numbers::Step;

// Its picture.
const Place SkullEntity = {Numbers::Picture.x, Numbers::Picture.y, 0.f};
const kinra::Vector2<float> Origin(0.5f, 0.5f);
const char* const FirstImage = "Crane0";
/// Loaded by the level, looked up by name.
const char* const CrumbleAnimation = "Anim_Skull";
// Pictures by the strength that shows them.
struct Stage
{
    int strength;
    const char* image;
};
const Stage Stages[] = {{20, "Crane1"}, {16, "Crane2"}, {12, "Crane3"}, {8, "Crane4"}, {4, "Crane5"}};

// The skeletons: seconds between two, the timer at the start, where they come from (the corner of a 212-px picture,
// which puts their bodies' centres at y 1490), and the area that starts them (beyond this x and below this y).
constexpr float WaveInterval = 3.1f;
constexpr float WaveTimerStart = 6.f;
const Place SkeletonPlace = {9150.f, 1384.f, 0.f};
constexpr float AreaX = 10070.f;
constexpr float AreaY = 1600.f;

} // namespace

DragonSkull::DragonSkull(const MotherState* level) : waveTimer(WaveTimerStart), hits(Strength), m_level(level)
{
    collider = LevelKit::makeCollider(LevelKit::convex(Pentagon), {Centre, PhysicsGroup::LevelColliders});
    ramp = LevelKit::makeCollider(LevelKit::shapeOf(Ramp), {LevelKit::centreOf(Ramp), PhysicsGroup::LevelColliders});
    kinra::BoundingShape* rampShape = nullptr;
    ramp->getBoundingShapeTo(rampShape);
    if (rampShape != nullptr)
        rampShape->setAngle(Numbers::RampAngle);
    step = LevelKit::makeCollider(LevelKit::shapeOf(Step), {LevelKit::centreOf(Step), PhysicsGroup::LevelColliders});
    sensor = LevelKit::addTrigger(
        LevelKit::makeSensor(LevelKit::convex(Pentagon), {Centre, PhysicsGroup::FirstLevelObject, &onSkullHit, this}));
    sensor->setActive(true);

    sprite = new ombel::Sprite(ombel::DataManager::getInstance()->getImage(FirstImage));
    sprite->setPosition(kinra::Vector2<float>(SkullEntity.x, SkullEntity.y), 1);
    sprite->setRelativeOrigin(Origin);
    sprite->setScale(Numbers::Scale, Numbers::Scale);
    auto made = std::make_unique<Entity>(SkullEntity.x, SkullEntity.y, SkullEntity.z);
    made->graphic = sprite;
    entity = addObject(std::move(made));
}

DragonSkull::~DragonSkull()
{
    releaseBody(ramp);
    releaseBody(step);
    releaseBody(collider);
}

void DragonSkull::update()
{
    updateWaves();
    for (const Stage& stage : Stages)
        if (hits == stage.strength)
        {
            replacePicture(stage.image, false);
            --hits;
            return;
        }
    if (hits <= 0 && wave != 2)
    {
        replacePicture(CrumbleAnimation, true);
        wave = 2;
        kinra::PhysicManager::getInstance()->removeObject(collider, PhysicsGroup::LevelColliders, false);
    }
}

void DragonSkull::declareBodyPictures(BodyPictures& pairs) const
{
    // Crumbling, its wall gone, it is on its way out.
    pairs.add("DragonSkull", collider, entity != nullptr ? entity->graphic : nullptr,
              wave == 2 ? BodyPictures::Gone : BodyPictures::None);
    pairs.add("SkullRamp", ramp, nullptr);
    pairs.add("SkullStep", step, nullptr);
}

void DragonSkull::updateWaves()
{
    const kinra::Vector2<float> at = playerPosition();
    if (!(wave == 1 || (wave == 0 && at.x > AreaX && at.y > AreaY)))
        return;
    wave = 1;
    waveTimer += GameManager::getInstance()->frameTime;
    if (waveTimer > WaveInterval)
    {
        // Lists itself in the characters.
        auto* skeleton = new Skeleton(gameRand() % 2 == 0 ? Skeleton::Sword : Skeleton::Spear);
        placeEntity(skeleton, SkeletonPlace.x, SkeletonPlace.y, SkeletonPlace.z);
        waveTimer = 0.f;
    }
}

void DragonSkull::replacePicture(const std::string& name, bool animated)
{
    ombel::DataManager* manager = ombel::DataManager::getInstance();
    const kinra::Vector2<float> place = sprite->getPosition(1);
    auto* picture =
        animated ? new ombel::Sprite(manager->getAnimation(name, "")) : new ombel::Sprite(manager->getImage(name));
    picture->setPosition(place, 1);
    picture->setRelativeOrigin(Origin);
    picture->setScale(Numbers::Scale, Numbers::Scale);
    delete entity->graphic;
    entity->graphic = picture;
    sprite = picture;
}

int DragonSkull::onSkullHit(kinra::PhysicObject* self, kinra::PhysicObject*)
{
    auto* skull = self != nullptr ? static_cast<DragonSkull*>(self->getUserData()) : nullptr;
    if (skull == nullptr || LevelKit::currentLevel<MotherState>() != skull->m_level)
        return 0;
    skull->contactTime += elapsed();
    if (skull->contactTime >= HitTime)
    {
        --skull->hits;
        skull->contactTime = 0.f;
    }
    return 0;
}
