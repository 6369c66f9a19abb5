#include "tests/e2e/LiveCensus.h"

#include "Physics/PhysicGroup.h"
#include "Physics/PhysicManager.h"
#include "Physics/PhysicObject.h"
#include "game/states/GameManager.h"
#include "game/states/LoadingState.h"
#include "game/states/StateManager.h"

#include <algorithm>
#include <typeinfo>

namespace e2e
{

namespace
{

/// Whether a loading screen's thread may still be changing the physics world: until it says it is done, read as
/// the driver's own wait for it reads it.
bool worldBeingLoaded()
{
    const StateManager* states = StateManager::getExistingInstance();
    return states != nullptr && dynamic_cast<const LoadingState*>(states->currentState) != nullptr &&
           !loadingDone.load(std::memory_order_acquire);
}

} // namespace

void LiveCensus::take()
{
    m_met.clear();
    if (const GameManager* game = GameManager::getExistingInstance())
    {
        m_met.insert(m_met.end(), game->characters.begin(), game->characters.end());
        m_met.insert(m_met.end(), game->objects.begin(), game->objects.end());
    }
    const kinra::PhysicManager* world = kinra::PhysicManager::getExistingInstance();
    if (world != nullptr && !worldBeingLoaded())
    {
        for (const auto& group : world->getGroups())
        {
            for (const auto& entry : group.second->getObjects())
                m_met.push_back(Entity::fromUserData(entry.second->userData));
        }
    }
    // Each once: an entity may be listed and own bodies.
    std::sort(m_met.begin(), m_met.end());
    m_met.erase(std::unique(m_met.begin(), m_met.end()), m_met.end());

    m_kinds.clear();
    std::size_t last = 0;
    for (const Entity* entity : m_met)
    {
        if (entity == nullptr)
            continue;
        const std::type_index type(typeid(*entity));
        // Most entities are of the kind met last (a mist's particles).
        if (last < m_kinds.size() && m_kinds[last].type == type)
        {
            ++m_kinds[last].count;
            continue;
        }
        const auto kind =
            std::find_if(m_kinds.begin(), m_kinds.end(), [&type](const Kind& known) { return known.type == type; });
        last = static_cast<std::size_t>(kind - m_kinds.begin());
        if (kind != m_kinds.end())
            ++kind->count;
        else
            m_kinds.push_back({type, entity, 1});
    }
}

} // namespace e2e
