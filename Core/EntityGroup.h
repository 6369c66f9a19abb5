#ifndef OMBEL_ENTITYGROUP_H
#define OMBEL_ENTITYGROUP_H

#include "Physics/Vector2.h"
#include "utils/Scriptable.h"

#include <istream>
#include <map>
#include <memory>
#include <string>

namespace kinra
{
class PhysicGroup;
class PhysicObject;
} // namespace kinra

namespace ombel
{

class Entity;
class Map;

/// The entities of one layer, with one physics group collecting their bodies (made on the first body, with the
/// group's id). The group does not delete its entities when destroyed (removeEntity deletes the one it
/// removes), nor its physics group, which the layer adopting the group owns; a group that read entities from text
/// owns them and their physics group until releaseReadContents. It writes nothing of itself.
class EntityGroup : public tools::Scriptable
{
public:
    /// The next id of a process-wide counter.
    EntityGroup();
    /// The given id; the counter still advances.
    explicit EntityGroup(int id);
    /// A new id; clones of the entities and of the physics group, not owned.
    EntityGroup(const EntityGroup& other);
    EntityGroup& operator=(const EntityGroup&) = delete;
    /// Deletes the entities and the physics group while it owns what it read.
    ~EntityGroup() override;

    /// A new copy, owned by the caller.
    EntityGroup* clone() const override;

    int getId() const { return m_id; }
    void setId(int id) { m_id = id; }
    const std::map<int, Entity*>& getEntities() const { return m_entities; }
    /// Null until the first body; owned by the layer that adopted the group.
    kinra::PhysicGroup* getPhysicGroup() const { return m_physicGroup; }

    /// false when an entity with that id is held; otherwise enters it and collects its body.
    bool addEntity(Entity* entity);
    void addBody(kinra::PhysicObject* body);
    /// Deletes the entity held under entity's id; false for null or one not held.
    bool removeEntity(Entity* entity);
    Entity* getEntity(int id) const;
    void setMap(Map* map);
    void move(const kinra::Vector2<float>& offset);
    virtual void activate();
    /// Hands the entities read from text, and the physics group, over to the layer adopting the group. Until then
    /// the group owns them, so that a group dropped after reading (a block the script loader discards) takes them
    /// with it.
    void releaseReadContents() { m_ownsReadContents = false; }
    virtual void beforeDraw() {}

    void read(std::istream& stream) override;
    void addChild(const std::string& childName, std::unique_ptr<tools::Scriptable> child) override;
    /// "position" moves every entity by the vector; other keys are dropped.
    void setAttribute(const std::string& key, const std::string& value) override;

private:
    int m_id;
    std::map<int, Entity*> m_entities;
    kinra::PhysicGroup* m_physicGroup;
    /// Set when an entity is read, cleared by releaseReadContents.
    bool m_ownsReadContents = false;
};

} // namespace ombel

#endif
