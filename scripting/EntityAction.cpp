/*
 * Ties an action to an entity by a raw pointer paired with a weak lifetime token, so that
 * getEntity answers null once the token has expired instead of handing out a dangling pointer.
 */
#include "scripting/EntityAction.h"

#include "Core/Entity.h"
#include "Core/IdentifiableRegistry.h"
#include "utils/Logger.h"

namespace ombel
{

EntityAction::EntityAction(Entity* entity)
{
    hold(entity);
}

void EntityAction::hold(Entity* entity)
{
    m_entity = entity;
    m_entityLifetime = entity != nullptr ? entity->getLifetime() : std::weak_ptr<const void>();
}

void EntityAction::start()
{
    Action::start();
    // A pointer held earlier blocks the lookup even when its entity has since been destroyed, as
    // m_entity itself is never reset.
    if (m_entityName.empty() || m_entity != nullptr)
        return;
    hold(dynamic_cast<Entity*>(IdentifiableRegistry::getInstance()->findByName(m_entityName)));
}

Entity* EntityAction::getEntity() const
{
    return m_entityLifetime.expired() ? nullptr : m_entity;
}

void EntityAction::readEntityName(std::istream& stream)
{
    std::string word;
    if (stream >> word)
        m_entityName = word;
}

void EntityAction::finishMissing(const char* actionName, const char* what)
{
    tools::Logger::print(stderr, "%s: %s missing for entity \"%s\"; action skipped\n", actionName, what,
                         m_entityName.c_str());
    setFinished(true);
}

} // namespace ombel
