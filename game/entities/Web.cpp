/*
 * Flies a circular body at a fixed velocity and ends the entity at its first contact. update
 * copies the body's centre into the entity, and onWebContact finds the web again through the user
 * datum set in the constructor. The callback clears alive and deletes nothing, so the body still
 * exists while its contact is being handled.
 */
#include "game/entities/Web.h"

#include "Physics/BoundingCircle.h"
#include "Physics/DynamicObject.h"
#include "game/common/GeometryHelpers.h"
#include "game/entities/BodyPictures.h"
#include "game/entities/EntityConstants.h"
#include "game/entities/EntityServices.h"
#include "game/entities/PlayerScroll.h"
#include "graphics/Color.h"

namespace
{

constexpr float Radius = 20.f;
/// Seconds the hero is held.
constexpr float HoldTime = 2.f;

} // namespace

Web::Web(kinra::Vector2<float> position, kinra::Vector2<float> flight)
    : Entity(position.x, position.y, 0.f), velocity(flight)
{
    shape = new kinra::BoundingCircle(Radius);
    body = new kinra::DynamicObject(shape);
    body->setUserData(this);
    body->collisionCallback = &onWebContact;
    body->setPhysicGroupId(PhysicsGroup::SpiderWebs);
    body->setPosition(position, true);
    body->setLinearVelocity(velocity);
}

Web::~Web()
{
    // shape goes with the body that owns it, so it is only set to null; deleting it here too would
    // free it twice.
    releaseBody(body);
    body = nullptr;
    shape = nullptr;
}

void Web::update()
{
    // Repeated each frame so that a change of the body's speed since the last one does not last.
    body->setLinearVelocity(velocity);
    const kinra::Vector2<float> centre = body->getPosition();
    x = centre.x;
    y = centre.y;
    z = 0.f;
}

void Web::draw()
{
    drawPhysicShape(body, 0.f, ombel::Color(255, 255, 255, 255));
}

void Web::declareBodyPictures(BodyPictures& pairs) const
{
    pairs.open(kindName());
    pairs.body(body);
}

int Web::onWebContact(kinra::PhysicObject* self, kinra::PhysicObject* other)
{
    if (self == nullptr || other == nullptr)
        return 0;
    auto* web = dynamic_cast<Web*>(Entity::fromUserData(self->getUserData()));
    if (web == nullptr)
        return 0;
    // The timer is set, not added to: a second web with 0.5 s left gives 2 s, not 2.5.
    if (other->getPhysicGroupId() == PhysicsGroup::PlayerBody)
        if (PlayerScroll* hero = currentScrollPlayer())
            hero->stuckTimer = HoldTime;
    web->alive = false;
    return 0;
}
