#include "game/entities/Entity.h"

#include "Core/SFMLManager.h"
#include "Physics/PhysicGroup.h"
#include "Physics/PhysicManager.h"
#include "Physics/PhysicObject.h"
#include "graphics/Sprite.h"

#include <cmath>

Entity::Entity(float x, float y, float z) : x(x), y(y), z(z) {}

Entity::~Entity()
{
    while (!bodies.empty())
    {
        kinra::PhysicObject* body = bodies.back();
        bodies.pop_back();
        releaseBody(body);
    }
    delete graphic;
    graphic = nullptr;
}

void Entity::update()
{
    if (graphic != nullptr)
        graphic->setPosition(kinra::Vector2<float>(x, y), 1);
}

void Entity::draw()
{
    sf::RenderTexture* target = ombel::SFMLManager::getInstance()->getRenderTexture();
    if (graphic != nullptr && target != nullptr)
        target->draw(*graphic);
}

bool Entity::setPosition(float newX, float newY, float newZ)
{
    if (!std::isfinite(newX) || !std::isfinite(newY) || !std::isfinite(newZ))
        return false;
    x = newX;
    y = newY;
    z = newZ;
    if (graphic == nullptr)
        return true;
    const int halfWidth = graphic->getWidth() / 2;
    const int halfHeight = graphic->getHeight() / 2;
    graphic->setPosition(kinra::Vector2<float>(x - static_cast<float>(halfWidth), y - static_cast<float>(halfHeight)),
                         1);
    return true;
}

void placeEntity(Entity* entity, float x, float y, float z)
{
    if (!entity->setPosition(x, y, z) || entity->graphic == nullptr || entity->bodies.empty())
        return;
    const int halfWidth = entity->graphic->getWidth() / 2;
    const int halfHeight = entity->graphic->getHeight() / 2;
    entity->bodies.front()->setPosition(
        kinra::Vector2<float>(x + static_cast<float>(halfWidth), y + static_cast<float>(halfHeight)), true);
}

void releaseBody(kinra::PhysicObject* body)
{
    if (body == nullptr)
        return;
    body->collisionCallback = nullptr;
    kinra::PhysicManager* world = kinra::PhysicManager::getExistingInstance();
    kinra::PhysicGroup* group = world != nullptr ? world->getGroup(body->getPhysicGroupId()) : nullptr;
    if (group != nullptr)
    {
        world->removeFromGrid(body);
        if (group->getObject(body->getPhysicObjectId()) == body)
            group->removeObject(body, false);
    }
    delete body;
}
