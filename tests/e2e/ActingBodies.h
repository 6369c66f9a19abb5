#ifndef TESTS_E2E_ACTINGBODIES_H
#define TESTS_E2E_ACTINGBODIES_H

#include <cstdint>
#include <vector>

namespace kinra
{
class PhysicGroup;
class PhysicObject;
} // namespace kinra

namespace e2e
{

/// The bodies of the groups that act on the side-view hero (actinggroups: solid to him or hurting him), by group,
/// for the offbody check. Each group's bodies are read again only when a group's bodies may have changed
/// (kinra::PhysicGroup's membership version). Main thread only.
class ActingBodies
{
public:
    ActingBodies();

    /// One acting group: its id, whether it is solid and hurting, and its bodies by ascending id as last read.
    struct Group
    {
        int id;
        bool solid;
        bool hurting;
        const kinra::PhysicGroup* group = nullptr;
        std::uint64_t membership = 0;
        std::vector<const kinra::PhysicObject*> bodies;
    };

    /// Reads the current physics world's acting groups again where they may have changed; a group missing from the
    /// world has no bodies.
    void read();
    const std::vector<Group>& groups() const { return m_groups; }

    /// Whether body stops the hero: not a sensor, in a solid group.
    bool solid(const kinra::PhysicObject& body) const;
    /// Whether group hurts the hero.
    static bool hurting(int group);

private:
    std::vector<int> m_solidGroups;
    std::vector<Group> m_groups;
};

} // namespace e2e

#endif
