/*
 * Keeps a cached list of bodies for each acting group. The constructor fixes the groups and their
 * flags once; read then refills a list only when its group or the membership version has changed,
 * so it has to run before groups() is relied on.
 */
#include "tests/e2e/ActingBodies.h"

#include "Physics/PhysicGroup.h"
#include "Physics/PhysicManager.h"
#include "Physics/PhysicObject.h"
#include "tests/shared/ActingGroups.h"

#include <algorithm>
#include <utility>

namespace e2e
{

ActingBodies::ActingBodies() : m_solidGroups(actinggroups::solid())
{
    for (int id : actinggroups::acting())
    {
        Group group{};
        group.id = id;
        // The binary search needs actinggroups::solid() to give its ids in ascending order.
        group.solid = std::binary_search(m_solidGroups.begin(), m_solidGroups.end(), id);
        group.hurting = actinggroups::hurting(id);
        m_groups.push_back(std::move(group));
    }
}

void ActingBodies::read()
{
    const kinra::PhysicManager* world = kinra::PhysicManager::getExistingInstance();
    const std::uint64_t membership = kinra::PhysicGroup::membershipVersion();
    for (Group& listed : m_groups)
    {
        const kinra::PhysicGroup* group = world != nullptr ? world->getGroup(listed.id) : nullptr;
        // The pointer is compared too, since another world, or none, can change the group under
        // the same version.
        if (listed.group == group && listed.membership == membership)
            continue;
        listed.group = group;
        listed.membership = membership;
        listed.bodies.clear();
        if (group != nullptr)
            for (const auto& entry : group->getObjects())
                listed.bodies.push_back(entry.second);
    }
}

bool ActingBodies::solid(const kinra::PhysicObject& body) const
{
    return !body.isSensor() && std::binary_search(m_solidGroups.begin(), m_solidGroups.end(), body.getPhysicGroupId());
}

bool ActingBodies::hurting(int group)
{
    return actinggroups::hurting(group);
}

} // namespace e2e
