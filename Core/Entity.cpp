/*
 * Moves a sprite each frame by its steering, through a physics body or directly. animate runs the
 * whole path: think updates the mind, the steering changes the body chosen by getDrivenBody, and
 * the sprite is then placed on that body. The mind may be absent, since it is made when a
 * behaviour is first given. Bodies are deleted here only through dropBody, which leaves registered
 * ones alone.
 */
#include "Core/Entity.h"

#include "Core/Behavior.h"
#include "Core/Map.h"
#include "Core/Mind.h"
#include "Core/SFMLManager.h"
#include "Physics/BoundingConvex.h"
#include "Physics/DynamicObject.h"
#include "Physics/PhysicManager.h"
#include "utils/Logger.h"

namespace ombel
{

Entity::Entity() : m_body(nullptr), m_group(nullptr), m_speedFactor(-1.f), m_steerByForce(false) {}

Entity::Entity(const Entity& other)
    : Sprite(other), m_mind(other.m_mind ? other.m_mind->clone() : nullptr),
      m_body(other.m_body != nullptr ? static_cast<kinra::DynamicObject*>(other.m_body->clone()) : nullptr),
      m_group(nullptr), m_speedFactor(other.m_speedFactor), m_steerByForce(false)
{
    // The clone is in no group yet; with the flag left up, dropBody would never delete it.
    if (m_body != nullptr)
        m_body->setRegistered(false);
}

Entity::Entity(Sprite* model, bool withBody)
    : Sprite(*model), m_body(nullptr), m_group(nullptr), m_speedFactor(-1.f), m_steerByForce(false)
{
    if (!withBody)
        return;
    m_body = new kinra::DynamicObject(
        new kinra::BoundingConvex(static_cast<float>(model->getWidth()), static_cast<float>(model->getHeight())));
    m_body->setPosition(model->getPosition(0), false);
}

Entity* Entity::makeFromSprite(Sprite* model, bool withBody)
{
    auto* entity = new Entity(model, withBody);
    // The entity has copied the Sprite part of model by now; the caller's pointer is dead after
    // this.
    delete model;
    return entity;
}

Entity::~Entity()
{
    // Members are destroyed after this body has run, so without the reset the mind would outlive
    // the physics body.
    m_mind.reset();
    if (m_body == nullptr)
        return;
    // The map looks the clone up by the body, so this must come before dropBody may delete it.
    if (Map* map = getMap())
        map->releaseClone(m_body);
    dropBody(m_body);
}

Entity* Entity::clone() const
{
    return new Entity(*this);
}

void Entity::dropBody(kinra::DynamicObject* body)
{
    if (body != nullptr && !body->isRegistered())
        delete body;
}

void Entity::setDynamicObject(kinra::DynamicObject* body)
{
    // Setting the body already held must do nothing, or dropBody could delete it and leave m_body
    // dangling.
    if (body == m_body)
        return;
    dropBody(m_body);
    m_body = body;
}

void Entity::releaseDynamicObject(bool remove)
{
    // Without remove the body is only forgotten, so an unregistered one needs another owner.
    if (remove && m_body != nullptr)
    {
        kinra::PhysicManager::getInstance()->removeObject(m_body, m_body->getPhysicGroupId(), false);
        dropBody(m_body);
    }
    m_body = nullptr;
}

kinra::DynamicObject* Entity::getDrivenBody() const
{
    if (m_body == nullptr)
        return nullptr;
    if (const Map* map = getMap())
        if (auto* clone = dynamic_cast<kinra::DynamicObject*>(map->findClone(m_body)))
            return clone;
    return m_body;
}

void Entity::addBehavior(Behavior* behavior, float weight)
{
    if (m_mind)
        m_mind->addBehavior(weight, behavior);
    else
        m_mind = std::make_unique<Mind>(weight, behavior);
}

void Entity::addReadBehavior(Behavior* behavior, float weight)
{
    if (!m_mind)
    {
        // The new mind holds behavior in its active list; the read list gets a copy of its own.
        m_mind = std::make_unique<Mind>(weight, behavior);
        m_mind->addReadBehavior(weight, behavior != nullptr ? behavior->clone() : nullptr);
        return;
    }
    m_mind->addReadBehavior(weight, behavior);
}

void Entity::setBehavior(Behavior* behavior, float weight)
{
    if (m_mind)
        m_mind->setBehavior(weight, behavior);
    else
        m_mind = std::make_unique<Mind>(weight, behavior);
}

void Entity::removeBehavior(Behavior* behavior)
{
    if (m_mind)
        m_mind->removeBehavior(behavior);
}

void Entity::removeBehavior(const std::string& typeName)
{
    if (m_mind)
        delete m_mind->removeBehavior(typeName).second;
}

void Entity::clearBehaviors()
{
    if (m_mind)
        m_mind->clear();
}

// The body takes world coordinates and the sprite map-local ones. With the map at (100, 50),
// position (10, 20) in mode 1 puts the body at (110, 70) and the sprite at (10, 20); in mode 0 the
// body goes to (10, 20) and the sprite to (-90, -30). Without a map both take position unchanged.
void Entity::setPosition(const kinra::Vector2<float>& position, int mode)
{
    kinra::Vector2<float> bodyAt = position;
    kinra::Vector2<float> spriteAt = position;
    if (const Map* map = getMap())
    {
        const kinra::Vector2<float> origin(map->getPosition().x, map->getPosition().y);
        const kinra::Vector2<float> plus(position.x + origin.x, position.y + origin.y);
        const kinra::Vector2<float> minus(position.x - origin.x, position.y - origin.y);
        bodyAt = mode == 0 ? position : plus;
        spriteAt = mode == 1 ? position : minus;
    }
    if (m_body != nullptr)
        m_body->setPosition(bodyAt, true);
    Sprite::setPosition(spriteAt, 1);
}

kinra::Vector2<float> Entity::getBodyPosition(int mode) const
{
    if (m_body != nullptr && mode == 0)
        return m_body->getPosition();
    return getPosition(mode);
}

void Entity::setScale(float x, float y)
{
    Sprite::setScale(x, y);
}

void Entity::think()
{
    if (!m_mind)
        return;
    kinra::Vector2<float> velocity = m_body != nullptr ? m_body->getLinearVelocity() : kinra::Vector2<float>();
    m_mind->think(this, velocity);
}

void Entity::animate()
{
    think();
    kinra::DynamicObject* body = getDrivenBody();
    kinra::Vector2<float> steering = m_mind ? m_mind->getSteering() : kinra::Vector2<float>();
    if (body != nullptr)
    {
        // The length is squared, so steering of about 0.01 or less leaves the body's motion alone.
        if (steering.getSquaredLength() > 0.0001f)
        {
            // A negative factor, the default, selects the body's own maximum speed. Steering (0.5,
            // 0) with factor 4 gives a change of (2, 0), so velocity (1, 0) becomes (3, 0).
            const float speed = m_speedFactor >= 0.f ? m_speedFactor : body->getMaxSpeed();
            const kinra::Vector2<float> change = steering * speed;
            if (m_steerByForce)
                body->addForce(change);
            else
                body->setLinearVelocity(body->getLinearVelocity() + change);
        }
        // This is Sprite's own version, because Entity::setPosition would also write the position
        // into m_body.
        Sprite::setPosition(body->getPosition(), 0);
        sf::Sprite::setRotation(body->getAngle());
    }
    else
    {
        const float frameTime = SFMLManager::getInstance()->getFrameTime();
        // Steering (0.5, 0) at a frame time of 0.02 moves the sprite by (1, 0).
        move(steering * (frameTime * 100.f));
    }
    Sprite::animate();
}

void Entity::print(std::ostream& stream) const
{
    stream << "\t\t\tEntity\n\t\t\t{\n";
    writeAttributes(stream);
    stream << "\t\t\t}\n";
}

void Entity::writeAttributes(std::ostream& stream) const
{
    stream << static_cast<const Sprite&>(*this);
    if (m_body != nullptr)
        m_body->print(stream);
}

void Entity::addChild(const std::string& childName, std::unique_ptr<tools::Scriptable> child)
{
    if (auto* body = dynamic_cast<kinra::DynamicObject*>(child.get()))
    {
        // setDynamicObject takes ownership, so child must let go first or it would delete the body
        // on return.
        child.release();
        setDynamicObject(body);
        return;
    }
    Sprite::addChild(childName, std::move(child));
}

void Entity::read(std::istream& stream)
{
    std::string word;
    // Each nested read has to consume its own closing brace, or this loop would take it for the
    // entity's.
    while (stream >> word && word != "}")
    {
        if (word == "{")
            continue;
        if (word == "Sprite" || word == "DynamicObject")
        {
            std::string unused, brace;
            stream >> unused;
            // The word after the keyword may already be the brace.
            if (unused == "{")
                brace = unused;
            else
                stream >> brace;
            if (brace != "{")
                continue;
            if (word == "Sprite")
            {
                Sprite::read(stream);
            }
            else
            {
                auto* body = new kinra::DynamicObject();
                body->read(stream);
                setDynamicObject(body);
            }
            continue;
        }
        readAttributes(stream, this, word);
        // readAttributes can leave the closing brace in word; without this test the loop would
        // read on into the text after the entity.
        if (word == "}")
            return;
    }
}

} // namespace ombel
