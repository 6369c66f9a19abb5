/*
 * Overwrites one or both velocity components of an entity's physics body and leaves the rest of
 * its motion alone. Both constructors and read pass their values through setComponents, so update
 * works with flags that stand only for finite numbers. The entity and its body are looked up when
 * update runs, not when the action is built.
 */
#include "scripting/ActionEntityChangeVelocity.h"

#include "Core/Entity.h"
#include "Physics/DynamicObject.h"
#include "scripting/ActionText.h"

#include <cmath>
#include <string>

namespace ombel
{

ActionEntityChangeVelocity::ActionEntityChangeVelocity(const std::string& entityName, float x, bool hasX, float y,
                                                       bool hasY)
    : EntityAction(entityName)
{
    setComponents(x, hasX, y, hasY);
}

ActionEntityChangeVelocity::ActionEntityChangeVelocity(Entity* entity, float x, bool hasX, float y, bool hasY)
    : EntityAction(entity)
{
    setComponents(x, hasX, y, hasY);
}

// Drops the flag of a non-finite number, so NaN or infinity is not handed to the physics body. x =
// 3 with hasX true gives m_x 3; an infinite x gives m_hasX false and m_x 0.
void ActionEntityChangeVelocity::setComponents(float x, bool hasX, float y, bool hasY)
{
    m_hasX = hasX && std::isfinite(x);
    m_x = m_hasX ? x : 0.f;
    m_hasY = hasY && std::isfinite(y);
    m_y = m_hasY ? y : 0.f;
}

void ActionEntityChangeVelocity::update(float /*dt*/)
{
    if (isFinished())
        return;
    Entity* entity = getEntity();
    if (entity == nullptr)
        return finishMissing("ActionEntityChangeVelocity", "entity");
    kinra::DynamicObject* body = entity->getDrivenBody();
    if (body == nullptr)
        return finishMissing("ActionEntityChangeVelocity", "body");
    // Starts from the body's current velocity so that an absent component survives: (4, -2) with
    // only x given as 3 becomes (3, -2).
    kinra::Vector2<float> velocity = body->getLinearVelocity();
    if (m_hasX)
        velocity.x = m_x;
    if (m_hasY)
        velocity.y = m_y;
    body->setLinearVelocity(velocity);
    setFinished(true);
}

void ActionEntityChangeVelocity::printHeader(std::ostream& stream) const
{
    stream << "ActionEntityChangeVelocity\n{\n";
}

void ActionEntityChangeVelocity::print(std::ostream& stream) const
{
    actiontext::writeEntityName(stream, getEntityName());
    if (m_hasX)
        stream << "\tx_component " << m_x << "\n";
    if (m_hasY)
        stream << "\ty_component " << m_y << "\n";
}

void ActionEntityChangeVelocity::read(std::istream& stream)
{
    std::string word;
    while (stream >> word && word != "}")
    {
        if (word == "x_component")
        {
            actiontext::readNumber(stream, m_x);
            m_hasX = true;
        }
        else if (word == "y_component")
        {
            actiontext::readNumber(stream, m_y);
            m_hasY = true;
        }
        else if (word == "entityName")
            readEntityName(stream);
    }
    // The loop sets the flags before the numbers are checked, so the result goes through the same
    // filter as constructor arguments.
    setComponents(m_x, m_hasX, m_y, m_hasY);
}

} // namespace ombel
