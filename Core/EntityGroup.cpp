/*
 * Keeps entities in a map under a 32-bit form of their id and gathers their bodies into one
 * physics group. Both loading paths, read and addChild, enter entities through addEntity and mark
 * the contents as owned once one is accepted. That mark alone decides whether the destructor
 * deletes anything, so whoever adopts the contents has to call releaseReadContents first.
 */
#include "Core/EntityGroup.h"

#include "Core/Entity.h"
#include "Physics/DynamicObject.h"
#include "Physics/PhysicGroup.h"
#include "utils/Logger.h"

#include <atomic>
#include <cstdint>
#include <sstream>

namespace ombel
{

namespace
{

std::atomic<int> nextGroupId{0};

// Only the low 32 bits of the id count: 5 and 4294967301 both give key 5, and addEntity refuses
// whichever comes second.
int keyOf(const Entity& entity)
{
    return static_cast<int>(static_cast<std::uint32_t>(entity.getId()));
}

} // namespace

EntityGroup::EntityGroup() : m_id(nextGroupId++), m_physicGroup(nullptr) {}

EntityGroup::EntityGroup(int id) : m_id(id), m_physicGroup(nullptr)
{
    ++nextGroupId;
}

EntityGroup::EntityGroup(const EntityGroup& other)
    : tools::Scriptable(other), m_id(nextGroupId++),
      m_physicGroup(other.m_physicGroup != nullptr ? other.m_physicGroup->clone() : nullptr)
{
    for (const auto& entry : other.m_entities)
        m_entities.emplace(entry.first, entry.second->clone());
}

EntityGroup::~EntityGroup()
{
    if (!m_ownsReadContents)
        return;
    // Entities go before the physics group because their destructors still ask their bodies
    // whether they are registered.
    for (const auto& entry : m_entities)
        delete entry.second;
    delete m_physicGroup;
}

EntityGroup* EntityGroup::clone() const
{
    return new EntityGroup(*this);
}

bool EntityGroup::addEntity(Entity* entity)
{
    if (entity == nullptr || m_entities.count(keyOf(*entity)) != 0)
        return false;
    m_entities.emplace(keyOf(*entity), entity);
    entity->setGroup(this);
    // The body is collected only if it is present now; one set on the entity later needs its own
    // addBody call.
    if (entity->getDynamicObject() != nullptr)
        addBody(entity->getDynamicObject());
    return true;
}

void EntityGroup::addBody(kinra::PhysicObject* body)
{
    if (m_physicGroup == nullptr)
        m_physicGroup = new kinra::PhysicGroup(m_id);
    m_physicGroup->addObject(body);
}

bool EntityGroup::removeEntity(Entity* entity)
{
    if (entity == nullptr)
        return false;
    const auto found = m_entities.find(keyOf(*entity));
    if (found == m_entities.end())
        return false;
    // The object deleted is the one held under the key; if that is entity itself, the caller's
    // pointer is dead from here on.
    delete found->second;
    m_entities.erase(found);
    return true;
}

Entity* EntityGroup::getEntity(int id) const
{
    if (id < 0)
        return nullptr;
    const auto found = m_entities.find(id);
    return found != m_entities.end() ? found->second : nullptr;
}

void EntityGroup::setMap(Map* map)
{
    for (const auto& entry : m_entities)
        entry.second->setMap(map);
}

void EntityGroup::move(const kinra::Vector2<float>& offset)
{
    for (const auto& entry : m_entities)
        entry.second->move(offset);
}

void EntityGroup::activate()
{
    for (const auto& entry : m_entities)
        entry.second->onActivate();
}

void EntityGroup::read(std::istream& stream)
{
    std::string word;
    while (stream >> word && word != "}")
    {
        if (word != "Entity")
            continue;
        // The word after Entity is skipped, and the next one has to be the brace.
        stream >> word;
        auto entity = std::make_unique<Entity>();
        entity->setGroup(this);
        std::string brace;
        stream >> brace;
        if (brace == "{")
            entity->read(stream);
        else
            tools::Logger::print(stderr, "Error while loading Entity %llu : invalid syntax near Entity, '{' missing\n",
                                 static_cast<unsigned long long>(entity->getId()));
        // Reading comes before addEntity so that a body from the text is there to be collected. A
        // refused entity stays with the unique_ptr and is deleted.
        if (addEntity(entity.get()))
        {
            entity.release();
            m_ownsReadContents = true;
        }
    }
}

void EntityGroup::addChild(const std::string& /*childName*/, std::unique_ptr<tools::Scriptable> child)
{
    if (auto* entity = dynamic_cast<Entity*>(child.get()))
    {
        // child gives up ownership only on acceptance; a refused entity is deleted with it on
        // return.
        if (addEntity(entity))
        {
            child.release();
            m_ownsReadContents = true;
        }
    }
}

void EntityGroup::setAttribute(const std::string& key, const std::string& value)
{
    if (key != "position")
        return;
    std::istringstream text(value);
    kinra::Vector2<float> offset;
    text >> offset;
    // The value is an offset, not a target: setting (5, 0) twice moves an entity by (10, 0).
    // Entities added later are not moved.
    move(offset);
}

} // namespace ombel
