#include "Physics/detail/GroupPairWalk.h"

#include "Physics/PhysicGroup.h"
#include "Physics/PhysicManager.h"
#include "Physics/PhysicObject.h"
#include "Physics/detail/WriteBarrier.h"

#include <algorithm>
#include <iterator>

namespace kinra
{

namespace
{

/// Rows an indexed walk may spend before frequent outside callbacks send it to the pair-by-pair walk.
constexpr std::uint32_t kRowsBeforeDirectWalk = 8;

/// The maximum speeds are read afresh: owners may write them directly, which no write count sees.
bool entriesMeet(const SweptBoxIndex::Entry& first, const SweptBoxIndex::Entry& second, float dt)
{
    return GroupPairWalk::boundsMeet(first.x, first.y, first.radius, first.body->getMaxSpeed(), second.x, second.y,
                                     second.radius, second.body->getMaxSpeed(), dt);
}

/// Whether the indexed walk may rely on an entry: the library's own class, no contact records, nothing handed out.
bool indexable(const SweptBoxIndex::Entry& entry)
{
    return entry.plainClass && !entry.hasContacts && !entry.escaped;
}

} // namespace

bool GroupPairWalk::boundsMeet(float firstX, float firstY, float firstRadius, float firstMaxSpeed, float secondX,
                               float secondY, float secondRadius, float secondMaxSpeed, float dt)
{
    const float dx = firstX - secondX;
    const float dy = firstY - secondY;
    const float reach = firstRadius + secondRadius + (firstMaxSpeed + secondMaxSpeed) * dt;
    return dx * dx + dy * dy < reach * reach;
}

void GroupPairWalk::run(const std::map<int, PhysicGroup*>& groups, float dt)
{
    // The walk runs over a copy of the group table: callbacks cannot change what it iterates.
    struct SnapshotRelease
    {
        GroupPairWalk& walk;
        ~SnapshotRelease()
        {
            walk.m_bodies.clear();
            walk.m_current = nullptr;
            walk.m_testedGroupPairs.clear();
        }
    } release{*this};
    takeSnapshot(groups);

    for (const GroupView& group : m_views)
    {
        if (group.selfTesting)
            walkPairs(group, group, true, group.selfColliding, dt);
    }

    m_testedGroupPairs.clear();
    for (const GroupView& group : m_views)
    {
        for (const GroupView& other : m_views)
        {
            bool colliding = false;
            if (!isListed(group, other.id, colliding))
                continue;
            const auto tested = [this](int first, int second)
            {
                return std::find(m_testedGroupPairs.begin(), m_testedGroupPairs.end(), std::make_pair(first, second)) !=
                       m_testedGroupPairs.end();
            };
            if (tested(group.id, other.id) || tested(other.id, group.id))
                continue;
            walkPairs(group, other, false, colliding, dt);
            m_testedGroupPairs.emplace_back(group.id, other.id);
        }
    }
}

void GroupPairWalk::takeSnapshot(const std::map<int, PhysicGroup*>& groups)
{
    m_views.clear();
    m_lists.clear();
    m_bodies.clear();
    for (const auto& entry : groups)
    {
        const PhysicGroup& group = *entry.second;
        GroupView view{};
        view.id = entry.first;
        view.selfTesting = group.isSelfTesting();
        view.selfColliding = group.isSelfColliding();
        view.listBegin = static_cast<std::uint32_t>(m_lists.size());
        m_lists.insert(m_lists.end(), group.getInteractingGroups().begin(), group.getInteractingGroups().end());
        view.listEnd = static_cast<std::uint32_t>(m_lists.size());
        view.begin = static_cast<std::uint32_t>(m_bodies.size());
        for (const auto& body : group.getObjects())
            m_bodies.push_back(body.second);
        view.end = static_cast<std::uint32_t>(m_bodies.size());
        m_views.push_back(view);
    }
    // Readings of groups that are gone are dropped.
    for (auto it = m_caches.begin(); it != m_caches.end();)
        it = groups.count(it->first) != 0 ? std::next(it) : m_caches.erase(it);
}

bool GroupPairWalk::isListed(const GroupView& view, int other, bool& colliding) const
{
    colliding = false;
    // Entry by entry, the first one counts; an empty list lists nothing, not even the group itself.
    for (std::uint32_t i = view.listBegin; i < view.listEnd; ++i)
    {
        if (m_lists[i].first == other)
        {
            colliding = m_lists[i].second;
            return true;
        }
    }
    return view.listEnd != view.listBegin && view.selfTesting && other == view.id;
}

void GroupPairWalk::walkPairs(const GroupView& first, const GroupView& second, bool selfPairs, bool colliding, float dt)
{
    if (first.begin == first.end || second.begin == second.end)
        return;
    const bool sameGroup = &first == &second;

    // The second group's bodies are read once and indexed by their swept boxes. A pair whose boxes do not meet
    // cannot pass the exact test, and with the library's own body classes and no contact records its test would
    // change nothing: such pairs are left out. Anything else takes the pair-by-pair walk.
    if (!prepareEntries(second, dt))
    {
        walkAllPairs(first, second, selfPairs, colliding, dt, 0, 0);
        return;
    }
    std::vector<SweptBoxIndex::Entry>& entries = m_current->entries;
    SweptBoxIndex& index = m_current->index;

    const std::uint32_t rows = first.end - first.begin;
    std::uint32_t outsideCalls = 0;
    SweptBoxIndex::Entry rowEntry;
    for (std::uint32_t row = 0; row < rows; ++row)
    {
        PhysicObject* a = m_bodies[first.begin + row];
        if (sameGroup)
        {
            rowEntry = entries[row];
        }
        else
        {
            SweptBoxIndex::capture(a, dt, rowEntry);
            if (!indexable(rowEntry))
            {
                walkAllPairs(first, second, selfPairs, colliding, dt, row, 0);
                return;
            }
        }
        index.query(rowEntry, m_candidates);

        std::size_t next = 0;
        while (next < m_candidates.size())
        {
            const std::uint32_t column = m_candidates[next++];
            if (selfPairs && column <= row)
                continue;
            const SweptBoxIndex::Entry& other = entries[column];
            PhysicObject* b = other.body;
            if (!selfPairs && b == a)
                continue;
            if (!rowEntry.active || !other.active || !entriesMeet(rowEntry, other, dt))
                continue;

            const std::uint64_t callbacksBefore = m_world.m_outsideCallbacks;
            // Not in contact needs no contact removal here: no body of the walk has a contact record.
            if (colliding)
                m_world.testSweptPair(a, b, dt, true);
            else
                m_world.narrowPhase(a, b, dt, false);
            // Outside code that wrote nothing through the library's mutators changed no reading (the escaped
            // bodies, which it could change otherwise, are not indexed).
            if (m_world.m_outsideCallbacks == callbacksBefore || detail::WriteBarrier::count() == m_writesSeen)
                continue;

            // Outside code ran and changed some body. While that stays rare the bodies are read again; when it
            // happens for many rows, reading every pair afresh costs less.
            ++outsideCalls;
            if (3 * outsideCalls > row + kRowsBeforeDirectWalk)
            {
                walkAllPairs(first, second, selfPairs, colliding, dt, row, column + 1);
                return;
            }
            bool changed = false;
            if (!refreshEntries(changed))
            {
                walkAllPairs(first, second, selfPairs, colliding, dt, row, column + 1);
                return;
            }
            SweptBoxIndex::Entry rowNow;
            if (sameGroup)
            {
                rowNow = entries[row];
            }
            else
            {
                SweptBoxIndex::capture(a, dt, rowNow);
                if (!indexable(rowNow))
                {
                    walkAllPairs(first, second, selfPairs, colliding, dt, row, column + 1);
                    return;
                }
            }
            if (changed)
                index.build(entries.data(), entries.size());
            if (changed || !rowNow.sameAs(rowEntry))
            {
                rowEntry = rowNow;
                index.query(rowEntry, m_candidates);
                next = static_cast<std::size_t>(std::upper_bound(m_candidates.begin(), m_candidates.end(), column) -
                                                m_candidates.begin());
            }
        }
    }
}

void GroupPairWalk::walkAllPairs(const GroupView& first, const GroupView& second, bool selfPairs, bool colliding,
                                 float dt, std::uint32_t row, std::uint32_t column)
{
    const std::uint32_t rows = first.end - first.begin;
    const std::uint32_t columns = second.end - second.begin;
    for (; row < rows; ++row, column = 0)
    {
        PhysicObject* a = m_bodies[first.begin + row];
        // The row body's readings, taken again whenever a test may have run code that changes bodies.
        RowReading reading;
        readRow(a, reading);
        std::uint32_t j = selfPairs ? std::max(column, row + 1) : column;
        for (; j < columns; ++j)
        {
            PhysicObject* b = m_bodies[second.begin + j];
            if (!selfPairs && a == b)
                continue;
            bool inContact = false;
            if (reading.active && b->isActive())
            {
                Vector2<float> position(0, 0);
                b->getPositionTo(position);
                if (boundsMeet(reading.x, reading.y, reading.radius, reading.maxSpeed, position.x, position.y,
                               b->getRadius(), b->getMaxSpeed(), dt))
                {
                    const std::uint64_t callbacksBefore = m_world.m_outsideCallbacks;
                    const bool plainPair = reading.plainClass && SweptBoxIndex::isPlainClass(*b);
                    bool apart = false;
                    if (plainPair)
                    {
                        if (!reading.boxRead)
                        {
                            SweptBoxIndex::capture(a, dt, reading.box);
                            reading.boxRead = true;
                        }
                        SweptBoxIndex::Entry other;
                        SweptBoxIndex::capture(b, dt, other);
                        apart = !SweptBoxIndex::overlap(reading.box, other);
                    }
                    if (apart)
                        inContact = false;
                    else if (colliding)
                        inContact = m_world.testSweptPair(a, b, dt, plainPair);
                    else
                        inContact = m_world.narrowPhase(a, b, dt, false);
                    if (!plainPair || m_world.m_outsideCallbacks != callbacksBefore)
                        readRow(a, reading);
                }
            }
            // Removing a contact record that no body has changes nothing.
            if (!inContact && (a->getContactCount() != 0 || b->getContactCount() != 0))
                PhysicManager::removeContactPair(a, b);
        }
    }
}

void GroupPairWalk::readRow(PhysicObject* body, RowReading& reading)
{
    reading.active = body->isActive();
    Vector2<float> position(0, 0);
    body->getPositionTo(position);
    reading.x = position.x;
    reading.y = position.y;
    reading.radius = body->getRadius();
    reading.maxSpeed = body->getMaxSpeed();
    reading.plainClass = SweptBoxIndex::isPlainClass(*body);
    reading.boxRead = false;
}

bool GroupPairWalk::prepareEntries(const GroupView& view, float dt)
{
    GroupCache& cache = m_caches[view.id];
    m_current = &cache;
    const std::size_t count = view.end - view.begin;
    const auto first = m_bodies.begin() + view.begin;
    const bool sameBodies = cache.ready && cache.dt == dt && cache.bodies.size() == count &&
                            std::equal(first, first + static_cast<std::ptrdiff_t>(count), cache.bodies.begin());
    if (sameBodies)
    {
        bool changed = false;
        if (!refreshEntries(changed))
            return false;
        if (changed)
            cache.index.build(cache.entries.data(), cache.entries.size());
        return true;
    }

    cache.ready = false;
    cache.bodies.assign(first, first + static_cast<std::ptrdiff_t>(count));
    cache.dt = dt;
    cache.entries.resize(count);
    m_writesSeen = detail::WriteBarrier::count();
    for (std::size_t i = 0; i < count; ++i)
    {
        SweptBoxIndex::capture(cache.bodies[i], dt, cache.entries[i]);
        if (!indexable(cache.entries[i]))
            return false;
    }
    cache.index.build(cache.entries.data(), cache.entries.size());
    cache.ready = true;
    return true;
}

bool GroupPairWalk::refreshEntries(bool& changed)
{
    GroupCache& cache = *m_current;
    m_writesSeen = detail::WriteBarrier::count();
    SweptBoxIndex::Entry entry;
    const std::size_t count = cache.entries.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        SweptBoxIndex::Entry& kept = cache.entries[i];
        if (kept.body->getWriteStamp() <= kept.readAt)
            continue;
        SweptBoxIndex::capture(kept.body, cache.dt, entry);
        if (!indexable(entry))
        {
            cache.ready = false;
            return false;
        }
        if (!entry.sameAs(kept))
            changed = true;
        kept = entry;
    }
    return true;
}

} // namespace kinra
