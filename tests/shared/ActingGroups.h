#ifndef TESTS_SHARED_ACTINGGROUPS_H
#define TESTS_SHARED_ACTINGGROUPS_H

#include "game/entities/PhysicsGroups.h"

#include <algorithm>
#include <iterator>
#include <vector>

/// The physics groups whose bodies act on the side-view hero, as the end-to-end driver's offbody check judges them and
/// the game tests find them: solid (his body collides with them) or hurting (PhysicsGroup::HurtingGroups). Header
/// only.
namespace actinggroups
{

/// The groups whose bodies stop the hero's body: the colliding pairs with his group, ascending.
inline std::vector<int> solid()
{
    std::vector<int> groups;
    const auto add = [&groups](const PhysicsGroup::Pair& pair)
    {
        if (!pair.colliding || (pair.first != PhysicsGroup::PlayerBody && pair.second != PhysicsGroup::PlayerBody))
            return;
        const int other = pair.first == PhysicsGroup::PlayerBody ? pair.second : pair.first;
        if (other != PhysicsGroup::PlayerBody && std::find(groups.begin(), groups.end(), other) == groups.end())
            groups.push_back(other);
    };
    for (const PhysicsGroup::Pair& pair : PhysicsGroup::StartupPairs)
        add(pair);
    for (const PhysicsGroup::Pair& pair : PhysicsGroup::FightPairs)
        add(pair);
    std::sort(groups.begin(), groups.end());
    return groups;
}

inline bool hurting(int group)
{
    return std::find(std::begin(PhysicsGroup::HurtingGroups), std::end(PhysicsGroup::HurtingGroups), group) !=
           std::end(PhysicsGroup::HurtingGroups);
}

/// The solid groups and the hurting ones, ascending.
inline std::vector<int> acting()
{
    std::vector<int> groups = solid();
    groups.insert(groups.end(), std::begin(PhysicsGroup::HurtingGroups), std::end(PhysicsGroup::HurtingGroups));
    std::sort(groups.begin(), groups.end());
    groups.erase(std::unique(groups.begin(), groups.end()), groups.end());
    return groups;
}

} // namespace actinggroups

#endif
