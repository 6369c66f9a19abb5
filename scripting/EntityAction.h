#ifndef OMBEL_ENTITYACTION_H
#define OMBEL_ENTITYACTION_H

#include "scripting/Action.h"

#include <istream>
#include <memory>
#include <string>

namespace ombel
{

class Entity;

/// An action on one engine entity, found by name in the registry of named objects at the first start. The entity
/// is not owned: it is watched through its lifetime token and counts as missing once destroyed.
class EntityAction : public Action
{
public:
    EntityAction() = default;
    explicit EntityAction(const std::string& entityName) : m_entityName(entityName) {}
    /// entity (not owned) may be null; it is never replaced by a lookup.
    explicit EntityAction(Entity* entity);

    /// Looks the name up once when no entity is known yet.
    void start() override;

    /// The entity while it lives, else null.
    Entity* getEntity() const;
    const std::string& getEntityName() const { return m_entityName; }
    void setEntityName(const std::string& name) { m_entityName = name; }

protected:
    /// Reads the next word as the entity name.
    void readEntityName(std::istream& stream);
    /// Finishes the action with one log line naming what is missing, so the cutscene does not wait for ever.
    void finishMissing(const char* actionName, const char* what);

private:
    void hold(Entity* entity);

    std::string m_entityName;
    Entity* m_entity = nullptr;
    std::weak_ptr<const void> m_entityLifetime;
};

} // namespace ombel

#endif
