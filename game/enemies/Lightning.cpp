#include "game/enemies/Lightning.h"

#include "Core/DataManager.h"
#include "Physics/BoundingConvex.h"
#include "Physics/BoundingShape.h"
#include "Physics/DynamicObject.h"
#include "Physics/GeomShape.h"
#include "game/enemies/FrameCount.h"
#include "game/enemies/Pool.h"
#include "game/entities/BodyPictures.h"
#include "game/entities/EntityConstants.h"
#include "game/entities/EntityServices.h"
#include "game/entities/Player.h"
#include "graphics/Sprite.h"
#include "levelnumbers/Spells.h"

namespace
{

/// The body as made, then as struck.
constexpr float MadeWidth = 1.f;
constexpr float MadeHeight = 50.f;
constexpr float ColumnWidth = levelnumbers::spells::LightningWidth;
constexpr float ColumnHeight = levelnumbers::spells::LightningHeight;

/// The column starts centred at this height, far above the view, and falls at FallSpeed.
constexpr float StartY = -2160.f;
constexpr float MaxSpeed = 9001.f;
constexpr float FallSpeed = 6000.f;

const char* const Animation = "lightning";
/// The column lasts its animation's frames x FrameTime seconds.
constexpr float FrameTime = 0.05f;
constexpr float Depth = 100.f;

/// The electric pool a collider contact makes, its bottom on the column's bottom.
constexpr int PoolDirection = 0;
constexpr int PoolLength = 200;
constexpr float PoolHalfHeight = levelnumbers::spells::PoolHeight / 2.f;

} // namespace

Lightning::Lightning()
{
    addBody(new kinra::DynamicObject(new kinra::BoundingConvex(MadeWidth, MadeHeight)), PhysicsGroup::BossLightning,
            &Lightning::onLightningContact, true);
}

Lightning* Lightning::strike(const kinra::Vector2<float>& position)
{
    auto made = std::make_unique<Lightning>();
    Lightning* lightning = made.get();
    auto* body = static_cast<kinra::DynamicObject*>(lightning->bodies.front());
    body->setBoundingShape(new kinra::BoundingConvex(ColumnWidth, ColumnHeight));
    body->setPosition(kinra::Vector2<float>(position.x, StartY), true);
    body->setMaxSpeed(MaxSpeed);
    body->setLinearVelocity(kinra::Vector2<float>(0.f, FallSpeed));
    lightning->graphic = new ombel::Sprite(ombel::DataManager::getInstance()->getAnimation(Animation, ""));
    lightning->graphic->setRelativeOrigin(kinra::Vector2<float>(0.5f, 0.5f));
    // What hurts is what is seen: the picture lies over the column as it falls.
    lightning->graphic->setPosition(body->getPosition(), 1);
    addCharacter(std::move(made));
    return lightning;
}

void Lightning::update()
{
    age += elapsed();
    if (pendingPool)
    {
        Pool::spawn(PoolDirection, PoolLength, *pendingPool, false);
        pendingPool.reset();
    }
    const kinra::Vector2<float> centre = bodies.front()->getPosition();
    x = centre.x;
    y = centre.y;
    z = Depth;
    if (graphic != nullptr)
        graphic->setPosition(centre, 1);
    if (age >= static_cast<float>(shownFrameCount(graphic)) * FrameTime)
        alive = false;
}

void Lightning::declareBodyPictures(BodyPictures& pairs) const
{
    // Its column switched off at its first contact, it has struck: its picture plays out.
    const bool struck = !bodies.empty() && !bodies.front()->isActive();
    pairs.open(kindName(), struck ? BodyPictures::Gone : BodyPictures::None);
    for (const kinra::PhysicObject* body : bodies)
        pairs.body(body);
    pairs.picture(graphic);
}

int Lightning::onLightningContact(kinra::PhysicObject* self, kinra::PhysicObject* other)
{
    const int group = other->getPhysicGroupId();
    if (group != PhysicsGroup::PlayerBody && group != PhysicsGroup::LevelColliders)
        return 0;
    auto* lightning = dynamic_cast<Lightning*>(Entity::fromUserData(self->getUserData()));
    // A switched-off column touches nothing more, even later in the same step.
    if (lightning == nullptr || !self->isActive())
        return 0;
    self->setActive(false);
    if (group == PhysicsGroup::PlayerBody)
    {
        currentPlayer()->health -= 1;
        return 0;
    }
    kinra::BoundingShape* bounding = nullptr;
    self->getBoundingShapeTo(bounding);
    const float height =
        bounding != nullptr && bounding->getShape() != nullptr ? bounding->getShape()->getHeight() : 0.f;
    const kinra::Vector2<float> centre = self->getPosition();
    lightning->pendingPool = kinra::Vector2<float>(centre.x, centre.y + height / 2.f - PoolHalfHeight);
    return 0;
}
