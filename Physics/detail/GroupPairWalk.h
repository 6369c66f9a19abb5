#ifndef KINRA_DETAIL_GROUPPAIRWALK_H
#define KINRA_DETAIL_GROUPPAIRWALK_H

#include "Physics/PhysicGroup.h"
#include "Physics/detail/SweptBoxIndex.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace kinra
{

class PhysicManager;
class PhysicObject;

/// The group broad phase of the world step: self pairs of the self-testing groups, then the pairs of each listed
/// group pair once, each candidate pair handed to the world's exact test in order (groups by ascending id,
/// bodies by ascending id, first body from the listing group).
///
/// The walk runs over a copy of the group table, so that callbacks cannot change what it iterates. Pairs whose
/// exact test provably finds nothing and changes nothing (the library's own body classes, no contact records,
/// swept boxes apart) are left out; when a callback may have run code of the game, the bodies are read again.
class GroupPairWalk
{
public:
    explicit GroupPairWalk(PhysicManager& world) : m_world(world) {}
    GroupPairWalk(const GroupPairWalk&) = delete;
    GroupPairWalk& operator=(const GroupPairWalk&) = delete;

    /// The broad phase over groups for a step of dt.
    void run(const std::map<int, PhysicGroup*>& groups, float dt);

    /// The swept bounding circles of two bodies meet: their distance is below the radii plus the distance both
    /// can cover at their maximum speeds. Every reading of the bounds test goes through here, so that cached
    /// and direct readings give the same answer to the bit.
    static bool boundsMeet(float firstX, float firstY, float firstRadius, float firstMaxSpeed, float secondX,
                           float secondY, float secondRadius, float secondMaxSpeed, float dt);

private:
    /// A group as the walk saw it when it began: its settings and its bodies' range in m_bodies.
    struct GroupView
    {
        int id;
        bool selfTesting;
        bool selfColliding;
        std::uint32_t begin;
        std::uint32_t end;
        std::uint32_t listBegin;
        std::uint32_t listEnd;
    };

    /// What the pair-by-pair walk reads of its row body.
    struct RowReading
    {
        bool active = false;
        float x = 0;
        float y = 0;
        float radius = 0;
        float maxSpeed = 0;
        bool plainClass = false;
        bool boxRead = false;
        SweptBoxIndex::Entry box;
    };

    /// Copies the groups' settings and bodies.
    void takeSnapshot(const std::map<int, PhysicGroup*>& groups);
    /// Whether view lists group other (and with which colliding flag).
    bool isListed(const GroupView& view, int other, bool& colliding) const;
    /// Tests the pairs of first's bodies with second's bodies in order: with selfPairs, each body with those
    /// after it (first and second are one group); otherwise every ordered pair of different bodies.
    void walkPairs(const GroupView& first, const GroupView& second, bool selfPairs, bool colliding, float dt);
    /// The same walk, from pair (row, column) on, reading every body afresh for each pair.
    void walkAllPairs(const GroupView& first, const GroupView& second, bool selfPairs, bool colliding, float dt,
                      std::uint32_t row, std::uint32_t column);
    static void readRow(PhysicObject* body, RowReading& reading);
    /// A group's readings and their index, kept from walk to walk and step to step while the group holds the
    /// same bodies and dt is the same; a body written since it was read (its write stamp) is read again.
    struct GroupCache
    {
        std::vector<PhysicObject*> bodies;
        std::vector<SweptBoxIndex::Entry> entries;
        SweptBoxIndex index;
        float dt = 0;
        /// entries and index hold readings of bodies for dt.
        bool ready = false;
    };

    /// Brings the readings of view's bodies and their index up to date in m_current; false when some body needs
    /// the pair-by-pair walk.
    bool prepareEntries(const GroupView& view, float dt);
    /// Reads again the bodies of m_current written since they were read; *changed tells whether any reading
    /// differs. False when some body needs the pair-by-pair walk.
    bool refreshEntries(bool& changed);

    PhysicManager& m_world;
    std::vector<GroupView> m_views;
    std::vector<PhysicGroup::Interaction> m_lists;
    std::vector<PhysicObject*> m_bodies;
    /// Group pairs already walked by the current run.
    std::vector<std::pair<int, int>> m_testedGroupPairs;
    /// The readings of each group by id; m_current is the second group's of the current walk.
    std::map<int, GroupCache> m_caches;
    GroupCache* m_current = nullptr;
    std::vector<std::uint32_t> m_candidates;
    /// The write count when m_current's entries were last brought up to date.
    std::uint64_t m_writesSeen = 0;
};

} // namespace kinra

#endif
