#include "Physics/detail/WorldMover.h"

#include "Physics/ColliderObject.h"
#include "Physics/DynamicObject.h"
#include "Physics/PhysicGroup.h"
#include "Physics/PhysicObject.h"
#include "Physics/Sensor.h"

#include <algorithm>
#include <functional>
#include <typeinfo>

namespace kinra
{

namespace
{

using Place = std::pair<const PhysicObject*, std::uint32_t>;

/// A total order of places by body, then position.
bool placeBefore(const Place& a, const Place& b)
{
    if (a.first != b.first)
        return std::less<const PhysicObject*>()(a.first, b.first);
    return a.second < b.second;
}

enum class MoveKind
{
    /// Its move does nothing.
    None,
    /// Copies its parent's place.
    Follows,
    /// Anything else.
    Moves
};

MoveKind moveKindOf(const PhysicObject& body)
{
    const std::type_info* type = &typeid(body);
    if (type == &typeid(ColliderObject))
        return MoveKind::None;
    if (type == &typeid(Sensor))
        return static_cast<const Sensor&>(body).getParent() ? MoveKind::Follows : MoveKind::None;
    return MoveKind::Moves;
}

bool isLibraryClass(const PhysicObject& body)
{
    const std::type_info* type = &typeid(body);
    return type == &typeid(DynamicObject) || type == &typeid(ColliderObject) || type == &typeid(Sensor);
}

} // namespace

void WorldMover::start(const std::map<int, PhysicGroup*>& groups, bool followersMayWait,
                       std::uint64_t groupTableVersion, std::uint64_t membershipVersion)
{
    const bool same = m_listsValid && followersMayWait == m_followersMayWait &&
                      groupTableVersion == m_groupTableVersion && membershipVersion == m_membershipVersion;
    m_followersMayWait = followersMayWait;
    m_groupTableVersion = groupTableVersion;
    m_membershipVersion = membershipVersion;
    m_round = 0;
    m_lastStep = 0;
    m_listsValid = true;
    if (same)
        restart();
    else
        collect(groups);
}

void WorldMover::restart()
{
    m_steps.clear();
    m_ticket = s_nextTicket.fetch_add(1, std::memory_order_relaxed) + 1;
    for (std::uint32_t slot = 0; slot < m_waiters.size(); ++slot)
    {
        Waiter& waiter = m_waiters[slot];
        waiter.round = m_round;
        waiter.body->m_moverTicket = m_ticket;
        waiter.body->m_moverSlot = slot;
    }
    for (Follower& follower : m_followers)
        follower.round = m_round;
}

void WorldMover::collect(const std::map<int, PhysicGroup*>& groups)
{
    m_bodies.clear();
    m_movers.clear();
    m_followers.clear();
    m_followersByBody.clear();
    m_followersByParent.clear();
    m_waiters.clear();
    m_allMovers.clear();
    m_steps.clear();
    m_ticket = s_nextTicket.fetch_add(1, std::memory_order_relaxed) + 1;

    // Bodies may wait only when nothing else could look at them between rounds: every body is of the
    // library's classes, no body is held twice, and no follower follows another follower.
    bool mayWait = m_followersMayWait;
    bool anyWaiter = false;
    for (const auto& group : groups)
    {
        for (const auto& entry : group.second->getObjects())
        {
            PhysicObject* body = entry.second;
            m_bodies.push_back(body);
            if (!isLibraryClass(*body))
                mayWait = false;
            else if (moveKindOf(*body) != MoveKind::None)
                anyWaiter = true;
        }
    }
    mayWait = mayWait && anyWaiter;
    if (mayWait)
    {
        // The order depends on the bodies only: it is kept while the world holds the same ones.
        if (m_bodies != m_orderBodies)
        {
            m_orderBodies = m_bodies;
            m_order.clear();
            for (std::uint32_t place = 0; place < m_bodies.size(); ++place)
                m_order.emplace_back(m_bodies[place], place);
            std::sort(m_order.begin(), m_order.end(), placeBefore);
            m_orderUnique = true;
            for (std::size_t i = 1; i < m_order.size() && m_orderUnique; ++i)
                m_orderUnique = m_order[i].first != m_order[i - 1].first;
        }
        mayWait = m_orderUnique;
    }
    const auto placeOf = [this](const PhysicObject* body) -> const std::uint32_t*
    {
        const auto found = std::lower_bound(m_order.begin(), m_order.end(), Place(body, 0), placeBefore);
        return found != m_order.end() && found->first == body ? &found->second : nullptr;
    };

    constexpr std::uint32_t kNone = 0xffffffffu;
    m_followerOfPlace.assign(mayWait ? m_bodies.size() : 0, kNone);
    bool eagerFollower = false;
    for (std::uint32_t place = 0; place < m_bodies.size(); ++place)
    {
        PhysicObject* body = m_bodies[place];
        const MoveKind kind = moveKindOf(*body);
        if (kind == MoveKind::None)
            continue;
        if (kind == MoveKind::Follows && mayWait)
        {
            // The parent must make its last move of a round before the follower's turn, and must not wait
            // itself.
            const PhysicObject* parent = static_cast<const Sensor*>(body)->getParent();
            const std::uint32_t* parentPlace = placeOf(parent);
            if (moveKindOf(*parent) != MoveKind::Follows && (parentPlace == nullptr || *parentPlace < place))
            {
                const auto index = static_cast<std::uint32_t>(m_followers.size());
                m_followers.push_back(Follower{body, parent, m_round});
                m_followerOfPlace[place] = index;
                m_followersByParent.emplace_back(parent, index);
                continue;
            }
        }
        if (kind == MoveKind::Follows)
            eagerFollower = true;
        if (mayWait && typeid(*body) == typeid(DynamicObject))
        {
            const auto slot = static_cast<std::uint32_t>(m_waiters.size());
            body->m_moverTicket = m_ticket;
            body->m_moverSlot = slot;
            m_waiters.push_back(Waiter{static_cast<DynamicObject*>(body), m_round});
        }
        m_allMovers.push_back(body);
    }
    // A follower that moves in every round reads its parent in the middle of a round: then nobody waits.
    if (eagerFollower)
        m_waiters.clear();
    for (PhysicObject* body : m_allMovers)
    {
        if (m_waiters.empty() || typeid(*body) != typeid(DynamicObject))
            m_movers.push_back(body);
    }
    // The lists by body follow the sorted order.
    for (const Place& place : m_order)
    {
        if (!mayWait)
            break;
        if (m_followerOfPlace[place.second] != kNone)
            m_followersByBody.emplace_back(place.first, m_followerOfPlace[place.second]);
    }
    // Sorted again only when the followers differ from the last sorted ones.
    if (m_followersByParent != m_unsortedByParent)
    {
        m_unsortedByParent = m_followersByParent;
        std::sort(m_followersByParent.begin(), m_followersByParent.end(), placeBefore);
        m_sortedByParent = m_followersByParent;
    }
    else
    {
        m_followersByParent = m_sortedByParent;
    }
}

void WorldMover::moveAll(float dt)
{
    ++m_round;
    m_lastStep = dt;
    if (!m_waiters.empty())
        m_steps.push_back(dt);
    for (PhysicObject* body : m_movers)
    {
        if (body->isActive())
            body->move(dt);
    }
}

void WorldMover::catchUp(Waiter& waiter)
{
    if (waiter.round == m_round)
        return;
    // The body's velocity and activity have not changed since its last move: everything that could change
    // them settles it first.
    if (waiter.body->isActive())
        waiter.body->moveThrough(m_steps.data() + waiter.round, m_round - waiter.round);
    waiter.round = m_round;
}

void WorldMover::catchUpBody(const PhysicObject* body)
{
    if (m_waiters.empty())
        return;
    if (body->m_moverTicket == m_ticket)
        catchUp(m_waiters[body->m_moverSlot]);
}

void WorldMover::follow(Follower& follower)
{
    if (follower.round == m_round)
        return;
    catchUpBody(follower.parent);
    // Following once equals following in every round missed: the parent has not changed since its last move.
    if (follower.body->isActive())
        follower.body->move(m_lastStep);
    follower.round = m_round;
}

void WorldMover::settle(const PhysicObject* body)
{
    catchUpBody(body);
    if (m_followers.empty())
        return;
    for (const auto* list : {&m_followersByBody, &m_followersByParent})
    {
        for (auto it = std::lower_bound(list->begin(), list->end(), Place(body, 0), placeBefore);
             it != list->end() && it->first == body; ++it)
            follow(m_followers[it->second]);
    }
}

void WorldMover::settleAll()
{
    for (Waiter& waiter : m_waiters)
        catchUp(waiter);
    for (Follower& follower : m_followers)
        follow(follower);
}

void WorldMover::stopWaiting()
{
    if (m_waiters.empty())
        return;
    for (Waiter& waiter : m_waiters)
        catchUp(waiter);
    m_waiters.clear();
    m_movers = m_allMovers;
    m_listsValid = false;
}

void WorldMover::finish()
{
    for (Waiter& waiter : m_waiters)
        catchUp(waiter);
    m_steps.clear();
    // A loop left early (a callback threw) may leave followers behind: its lists are not taken again.
    for (const Follower& follower : m_followers)
        m_listsValid = m_listsValid && follower.round == m_round;
    if (m_listsValid)
        return;
    m_bodies.clear();
    m_movers.clear();
    m_followers.clear();
    m_followersByBody.clear();
    m_followersByParent.clear();
    m_waiters.clear();
    m_allMovers.clear();
}

} // namespace kinra
