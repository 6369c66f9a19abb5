/*
 * Counts the live entities and sorts every physics body into one of four bins: player, boss,
 * section or strays by group. The line and empty methods work only from those stored counts, so
 * they describe the moment of take, not the present. A missing boss, section or physics manager is
 * checked for and adds nothing.
 */
#include "tests/e2e/WorldCensus.h"

#include "Physics/PhysicGroup.h"
#include "Physics/PhysicManager.h"
#include "game/enemies/Boss.h"
#include "game/entities/Entity.h"
#include "game/entities/Player.h"
#include "game/entities/PlayerKindRegistry.h"
#include "game/states/LevelRegistry.h"
#include "game/states/LevelSection.h"

#include <algorithm>

namespace e2e
{

WorldCensus WorldCensus::take()
{
    WorldCensus census;
    census.entities = Entity::liveCount();
    const Boss* boss = Boss::getExistingInstance();
    census.boss = boss != nullptr ? 1 : 0;
    const Player* player = currentPlayer();
    const LevelRegistry* levels = LevelRegistry::getExistingInstance();
    const LevelSection* section = levels != nullptr ? levels->getCurrentSection() : nullptr;
    const int sectionGroup = section != nullptr ? section->getPhysicGroupId() : -1;
    const kinra::PhysicManager* physics = kinra::PhysicManager::getExistingInstance();
    // Without a physics manager the entity and boss counts still stand and the body counts stay
    // zero.
    if (physics == nullptr)
        return census;
    // Matches bodies by address; a null entity owns none.
    const auto owns = [](const Entity* entity, const kinra::PhysicObject* body)
    {
        return entity != nullptr &&
               std::find(entity->bodies.begin(), entity->bodies.end(), body) != entity->bodies.end();
    };
    for (const auto& [id, group] : physics->getGroups())
    {
        if (group == nullptr)
            continue;
        for (const auto& entry : group->getObjects())
        {
            const kinra::PhysicObject* body = entry.second;
            // Ownership is tested before the group, so a player's body lying in the section's
            // group counts as the player's. Indexing strays creates an entry only when a stray is
            // found, which lets empty test the map alone.
            if (owns(player, body))
                ++census.playerBodies;
            else if (owns(boss, body))
                ++census.bossBodies;
            else if (id == sectionGroup)
                ++census.sectionBodies;
            else
                ++census.strays[id];
        }
    }
    return census;
}

std::string WorldCensus::line() const
{
    int strayCount = 0;
    std::string groups;
    // The map iterates by ascending group: one stray in group 2 and three in group 5 end the line
    // with "strays 4 2:1 5:3".
    for (const auto& [group, count] : strays)
    {
        strayCount += count;
        groups += " " + std::to_string(group) + ":" + std::to_string(count);
    }
    return "census entities " + std::to_string(entities) + " boss " + std::to_string(boss) + " player " +
           std::to_string(playerBodies) + " bossbody " + std::to_string(bossBodies) + " section " +
           std::to_string(sectionBodies) + " strays " + std::to_string(strayCount) + groups;
}

bool WorldCensus::empty() const
{
    // Expects one entity, or two once the boss is made; zero entities is not empty either. Section
    // bodies do not matter here.
    return entities == 1u + static_cast<std::size_t>(boss) && strays.empty();
}

} // namespace e2e
