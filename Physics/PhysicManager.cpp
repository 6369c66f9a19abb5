#include "Physics/PhysicManager.h"

#include "Physics/BoundingCircle.h"
#include "Physics/BoundingConvex.h"
#include "Physics/Circle.h"
#include "Physics/ColliderObject.h"
#include "Physics/Convex.h"
#include "Physics/DynamicObject.h"
#include "Physics/PhysicGroup.h"
#include "Physics/PhysicObject.h"
#include "Physics/Rectangle.h"
#include "Physics/Segment.h"
#include "Physics/Sensor.h"
#include "Physics/detail/CollisionResponse.h"
#include "Physics/detail/FiniteInput.h"
#include "Physics/detail/GroupPairWalk.h"
#include "Physics/detail/PairContactSweep.h"
#include "Physics/detail/WorldMover.h"
#include "utils/ScopedLock.h"
#include "utils/ScriptLoader.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace kinra
{

namespace
{

constexpr std::uint8_t kPausePending = 1;
constexpr std::uint8_t kPauseOnce = 2;

constexpr float kMaxStep = 0.125f;
constexpr float kMinStep = 0.0001f;
constexpr float kNearZero = 0.0001f;
/// The gap within which a colliding pair counts as touching: what the time-of-impact loop's back-off of kNearZero
/// seconds leaves between bodies meeting at 5000 px/s.
constexpr float kRestingGap = 0.5f;

} // namespace

PhysicManager::PhysicManager()
    : m_gravityDirection(0.0f, 0.0f), m_gravityStrength(9.81f), m_pauseState(kPausePending | kPauseOnce),
      m_pairWalk(*this)
{
    registerPrototypes();
}

PhysicManager::~PhysicManager()
{
    clearEvents();
    {
        tools::ScopedLock removals(&m_removalsLock);
        tools::ScopedLock additions(&m_additionsLock);
        m_pendingRemovals.clear();
        m_pendingAdditions.clear();
    }
    std::map<int, PhysicGroup*> groups;
    groups.swap(m_groups);
    for (auto& entry : groups)
        delete entry.second;
    m_grid.destroy();
}

void PhysicManager::registerPrototypes()
{
    tools::ScriptLoader::Factory& factory = tools::ScriptLoader::getInstance()->getClassFactory();
    factory.add("DynamicObject", std::make_unique<DynamicObject>(), true);
    factory.add("Sensor", std::make_unique<Sensor>(), true);
    factory.add("ColliderObject", std::make_unique<ColliderObject>(), true);
    factory.add("BoundingConvex", std::make_unique<BoundingConvex>(), true);
    factory.add("BoundingCircle", std::make_unique<BoundingCircle>(), true);
    factory.add("RectangleFloat", std::make_unique<Rectangle<float>>(), true);
    factory.add("CircleFloat", std::make_unique<Circle<float>>(), true);
    factory.add("ConvexFloat", std::make_unique<Convex<float>>(), true);
    factory.add("SegmentFloat", std::make_unique<Segment<float>>(), true);
    factory.add("RectangleInt", std::make_unique<Rectangle<int>>(), true);
    factory.add("CircleInt", std::make_unique<Circle<int>>(), true);
    factory.add("ConvexInt", std::make_unique<Convex<int>>(), true);
    factory.add("SegmentInt", std::make_unique<Segment<int>>(), true);
}

void PhysicManager::setGravity(Vector2<float> g)
{
    if (!detail::FiniteInput::accept(g))
        return;
    m_gravityStrength = g.normalize();
    m_gravityDirection = g;
}

PhysicGroup* PhysicManager::createGroup(int id)
{
    if (m_groups.count(id) != 0)
        return nullptr;
    auto* group = new PhysicGroup(id);
    m_groups.emplace(id, group);
    ++m_groupTableVersion;
    return group;
}

bool PhysicManager::addGroup(PhysicGroup* group)
{
    if (group == nullptr || m_groups.count(group->getId()) != 0)
        return false;
    m_groups.emplace(group->getId(), group);
    ++m_groupTableVersion;
    for (const auto& entry : group->getObjects())
        addToGrid(entry.second);
    return true;
}

PhysicGroup* PhysicManager::getGroup(int id) const
{
    auto found = m_groups.find(id);
    return found == m_groups.end() ? nullptr : found->second;
}

void PhysicManager::removeGroup(int id)
{
    if (m_groups.erase(id) != 0)
        ++m_groupTableVersion;
}

bool PhysicManager::queueAdd(PhysicObject* body)
{
    tools::ScopedLock lock(&m_additionsLock);
    body->setRegistered(true);
    // Matched by the body itself, whatever its id: a group renumbers a body whose id is taken, so bodies that
    // share an id are all queued.
    if (std::find(m_pendingAdditions.begin(), m_pendingAdditions.end(), body) != m_pendingAdditions.end())
        return false;
    m_pendingAdditions.push_back(body);
    return true;
}

bool PhysicManager::queueRemove(PhysicObject* body, bool deleteIt)
{
    tools::ScopedLock lock(&m_removalsLock);
    // Entries are matched by the body itself: another body that happens to share its id keeps its own entry.
    for (auto& entry : m_pendingRemovals)
    {
        if (entry.second.body == body)
        {
            entry.second.deleteIt = entry.second.deleteIt || deleteIt;
            return true;
        }
    }
    m_pendingRemovals.emplace(body->getPhysicObjectId(), PendingRemoval{body, deleteIt});
    return true;
}

bool PhysicManager::removeObject(PhysicObject* body, int groupId, bool deleteIt)
{
    PhysicGroup* group = getGroup(groupId);
    if (group == nullptr)
        return false;
    removeFromGrid(body);
    return group->removeObject(body, deleteIt);
}

void PhysicManager::flushPending()
{
    flushRemovals();
    flushAdditions();
}

void PhysicManager::flushRemovals()
{
    // The entries leave both queues under the locks; the bodies are taken out of their groups (and maybe
    // deleted) after the locks are released, so that a deleted body's destructor can purge the queues.
    std::vector<PendingRemoval> removals;
    {
        tools::ScopedLock removalsGuard(&m_removalsLock);
        removals.reserve(m_pendingRemovals.size());
        for (auto it = m_pendingRemovals.begin(); it != m_pendingRemovals.end();)
        {
            PhysicObject* body = it->second.body;
            {
                // A removal cancels a pending addition of the same body.
                tools::ScopedLock additionsGuard(&m_additionsLock);
                m_pendingAdditions.erase(std::remove(m_pendingAdditions.begin(), m_pendingAdditions.end(), body),
                                         m_pendingAdditions.end());
            }
            removals.push_back(it->second);
            it = m_pendingRemovals.erase(it);
        }
    }

    for (const PendingRemoval& removal : removals)
    {
        PhysicObject* body = removal.body;
        PhysicGroup* group = getGroup(body->physicGroupId);
        if (group != nullptr && group->getObject(body->getPhysicObjectId()) == body)
        {
            removeFromGrid(body);
            group->removeObject(body, removal.deleteIt);
        }
        else if (!isHeldByAnyGroup(body))
        {
            // No group owns it (an addition cancelled above, or a body never added): it is the caller's to
            // delete, as asked.
            removeFromGrid(body);
            body->setRegistered(false);
            if (removal.deleteIt)
                delete body;
        }
    }
}

void PhysicManager::flushAdditions()
{
    tools::ScopedLock lock(&m_additionsLock);
    for (PhysicObject* body : m_pendingAdditions)
    {
        PhysicGroup* group = getGroup(body->physicGroupId);
        if (group == nullptr)
            group = createGroup(body->physicGroupId);
        group->addObject(body);
    }
    m_pendingAdditions.clear();
}

void PhysicManager::forgetPending(PhysicObject* body)
{
    tools::ScopedLock removals(&m_removalsLock);
    tools::ScopedLock additions(&m_additionsLock);
    for (auto it = m_pendingRemovals.begin(); it != m_pendingRemovals.end();)
    {
        if (it->second.body == body)
            it = m_pendingRemovals.erase(it);
        else
            ++it;
    }
    m_pendingAdditions.erase(std::remove(m_pendingAdditions.begin(), m_pendingAdditions.end(), body),
                             m_pendingAdditions.end());
}

bool PhysicManager::isHeldByAnyGroup(const PhysicObject* body) const
{
    for (const auto& group : m_groups)
    {
        for (const auto& entry : group.second->getObjects())
        {
            if (entry.second == body)
                return true;
        }
    }
    return false;
}

void PhysicManager::pauseOneStep()
{
    std::uint8_t state = m_pauseState.load();
    // A lasting hold stays a lasting hold.
    while (state != kPausePending && !m_pauseState.compare_exchange_weak(state, kPausePending | kPauseOnce))
    {
    }
}

void PhysicManager::setPaused(bool paused)
{
    m_pauseState.store(paused ? kPausePending : 0);
}

bool PhysicManager::isPaused() const
{
    return (m_pauseState.load() & kPausePending) != 0;
}

void PhysicManager::step(float dt)
{
    // A step that is not a finite number does nothing at all.
    if (!detail::FiniteInput::accept(dt))
        return;
    if (dt > kMaxStep)
        dt = kMaxStep;

    std::uint8_t pause = m_pauseState.load();
    if ((pause & kPausePending) != 0)
    {
        // Only a one-step pause is consumed; a hold set meanwhile makes the exchange fail and stays.
        if ((pause & kPauseOnce) != 0)
            m_pauseState.compare_exchange_strong(pause, 0);
        return;
    }

    flushRemovals();
    flushAdditions();

    if (dt <= kMinStep)
        return;

    // Outside code run by any stage may change the groups: the list is checked before each.
    listStepBodies();
    applyGravityToBodies();
    listStepBodies();
    integrateBodies(dt);
    listStepBodies();
    resetContacts();
    const bool moved = detectAndResolveCollisions(dt);
    listStepBodies();
    if (!moved)
        moveBodies(dt);
    listStepBodies();
    clearBodyForces();
}

void PhysicManager::listStepBodies()
{
    const std::uint64_t membership = PhysicGroup::membershipVersion();
    if (m_stepBodiesListed && m_stepBodiesGroupTable == m_groupTableVersion && m_stepBodiesMembership == membership)
        return;
    m_stepBodies.clear();
    for (const auto& group : m_groups)
    {
        for (const auto& entry : group.second->getObjects())
        {
            PhysicObject* body = entry.second;
            m_stepBodies.push_back(StepBody{body, typeid(*body) == typeid(ColliderObject)});
        }
    }
    m_stepBodiesListed = true;
    m_stepBodiesGroupTable = m_groupTableVersion;
    m_stepBodiesMembership = membership;
}

void PhysicManager::applyGravityToBodies()
{
    for (const StepBody& entry : m_stepBodies)
    {
        PhysicObject* body = entry.body;
        if (!entry.plainCollider && body->isActive() && body->isGravityApplied() && !body->isGravityAppliedThisStep())
            body->applyGravity(m_gravityDirection, m_gravityStrength);
    }
}

void PhysicManager::integrateBodies(float dt)
{
    for (const StepBody& entry : m_stepBodies)
    {
        if (!entry.plainCollider && entry.body->isActive())
            entry.body->integrateForces(dt);
    }
}

void PhysicManager::resetContacts()
{
    for (const StepBody& entry : m_stepBodies)
    {
        PhysicObject* body = entry.body;
        body->clearContacts();
        body->setCorrectionAccumulator(Vector2<float>(0.0f, 0.0f));
        if (entry.plainCollider)
            continue;
        body->setLastContactVector(Vector2<float>(0.0f, 0.0f));
        body->setLastContactValue(0.0f);
    }
}

bool PhysicManager::detectAndResolveCollisions(float dt)
{
    clearEvents();
    m_sweptPairs.clear();
    m_pairsIndexed = false;
    if (m_grid.isEnabled())
        gridBroadPhase(dt);
    else
        broadPhase(dt);
    if (m_events.empty())
        return false;
    resolveEvents(dt);
    return true;
}

// ---- collision stage ----

void PhysicManager::broadPhase(float dt)
{
    m_pairWalk.run(m_groups, dt);
}

void PhysicManager::testPair(PhysicObject* first, PhysicObject* second, bool colliding, float dt)
{
    if (first->isActive() && second->isActive() && sweptBoundsOverlap(first, second, dt) &&
        !provablyApart(first, second, dt))
    {
        if (colliding ? testSweptPair(first, second, dt, false) : narrowPhase(first, second, dt, false))
            return;
    }
    if (first->getContactCount() != 0 || second->getContactCount() != 0)
        removeContactPair(first, second);
}

bool PhysicManager::provablyApart(PhysicObject* first, PhysicObject* second, float dt) const
{
    if (!SweptBoxIndex::isPlainClass(*first) || !SweptBoxIndex::isPlainClass(*second))
        return false;
    SweptBoxIndex::Entry firstEntry;
    SweptBoxIndex::Entry secondEntry;
    SweptBoxIndex::capture(first, dt, firstEntry);
    SweptBoxIndex::capture(second, dt, secondEntry);
    return !SweptBoxIndex::overlap(firstEntry, secondEntry);
}

void PhysicManager::removeContactPair(PhysicObject* first, PhysicObject* second)
{
    first->removeContact(second);
    second->removeContact(first);
}

void PhysicManager::gridBroadPhase(float dt)
{
    if (!m_grid.isEnabled())
        return;
    // A copy of the table: callbacks cannot change what the search iterates.
    m_gridWalkGroups = m_groups;
    m_grid.searchPairs(m_gridWalkGroups,
                       [this, dt](PhysicObject* a, PhysicObject* b, bool eligible, bool colliding)
                       {
                           if (eligible)
                               testPair(a, b, colliding, dt);
                           else
                               removeContactPair(a, b);
                       });
}

bool PhysicManager::sweptBoundsOverlap(PhysicObject* first, PhysicObject* second, float dt) const
{
    Vector2<float> firstPosition(0, 0);
    Vector2<float> secondPosition(0, 0);
    first->getPositionTo(firstPosition);
    second->getPositionTo(secondPosition);
    return GroupPairWalk::boundsMeet(firstPosition.x, firstPosition.y, first->getRadius(), first->getMaxSpeed(),
                                     secondPosition.x, secondPosition.y, second->getRadius(), second->getMaxSpeed(),
                                     dt);
}

bool PhysicManager::narrowPhase(PhysicObject* first, PhysicObject* second, float dt, bool colliding)
{
    first->prepareCollisionTest();
    second->prepareCollisionTest();
    const int kindFirst = first->getShapeKind();
    const int kindSecond = second->getShapeKind();
    const Vector2<float> offsetFirst = first->getRotatedOffset();
    const Vector2<float> offsetSecond = second->getRotatedOffset();

    int intervalFlag = 0;
    float intervalTime = dt;
    if (first->hasInterval())
    {
        if (!first->overlapsInterval(*second, intervalTime))
            return false;
        intervalFlag = 1;
    }
    else if (second->hasInterval())
    {
        if (!second->overlapsInterval(*first, intervalTime))
            return false;
        intervalFlag = 1;
    }

    CollisionEvent event;
    // A colliding pair left apart by the time-of-impact loop's back-off still touches: the contact that holds a
    // body with the support reaction where it landed.
    const float restingGap = colliding ? kRestingGap : 0.0f;
    if (!PairContactSweep::run(first, second, kindFirst, kindSecond, offsetFirst, offsetSecond, dt, restingGap, event))
        return false;

    // One-way bodies let the other through without event, callback or contact.
    if (first->hasNoCollisionNormal() || second->hasNoCollisionNormal())
    {
        Vector2<float> velocityFirst(0, 0);
        Vector2<float> velocitySecond(0, 0);
        first->getLinearVelocityTo(velocityFirst);
        second->getLinearVelocityTo(velocitySecond);
        if (isPassThrough(first, event.normalSecond, velocitySecond) ||
            isPassThrough(second, event.normalFirst, velocityFirst))
            return false;
    }

    if (intervalFlag == 1 &&
        ((intervalTime > -kNearZero && intervalTime < kNearZero) || (intervalTime < event.time && dt > intervalTime)))
        intervalFlag = 0;

    if (colliding)
    {
        addCollisionEvent(first, second, event.time, event.normalFirst, event.normalSecond, event.correction,
                          event.contactPoint, CollisionEvent::COLLISION, intervalFlag);
        return true;
    }
    // Contact only: the callbacks run when the bodies touch at the start of the step.
    if (event.time > -kNearZero && event.time < kNearZero)
        fireContactCallbacks(first, second, intervalFlag);
    return true;
}

void PhysicManager::fireContactCallbacks(PhysicObject* first, PhysicObject* second, int flag)
{
    if (hasActiveCallbacks(*first) || hasActiveCallbacks(*second))
        ++m_outsideCallbacks;
    first->onContactFlag(second, flag);
    first->onCollision(second, 0);
    second->onContactFlag(first, flag);
    second->onCollision(first, 0);
}

bool PhysicManager::hasActiveCallbacks(const PhysicObject& body)
{
    return !SweptBoxIndex::isPlainClass(body) || body.getCollisionListener() != nullptr ||
           body.collisionCallback != nullptr;
}

bool PhysicManager::isPassThrough(const PhysicObject* body, const Vector2<float>& normal,
                                  const Vector2<float>& otherVelocity)
{
    const Vector2<float> oneWay = body->getNoCollisionNormal();
    if (oneWay.x * oneWay.x + oneWay.y * oneWay.y <= kNearZero)
        return false;
    const float along = oneWay.x * normal.x + oneWay.y * normal.y;
    const float across = oneWay.x * normal.y - oneWay.y * normal.x;
    // The contact normal points the way the one-way normal does.
    if (along > 0 && across > -kNearZero && across < kNearZero)
        return true;
    // The other body moves against the one-way normal.
    return oneWay.x * otherVelocity.x + oneWay.y * otherVelocity.y < 0;
}

void PhysicManager::addCollisionEvent(PhysicObject* first, PhysicObject* second, float time,
                                      const Vector2<float>& normalFirst, const Vector2<float>& normalSecond,
                                      const Vector2<float>& correction, const Vector2<float>& contactPoint, int kind,
                                      int intervalFlag)
{
    CollisionEvent event;
    event.first = first;
    event.second = second;
    event.time = time;
    event.normalFirst = normalFirst;
    event.normalSecond = normalSecond;
    event.correction = correction;
    event.contactPoint = contactPoint;
    event.kind = kind;
    event.intervalFlag = intervalFlag;
    // An event whose time is not a number could never be picked: it is dropped.
    m_events.push(event);
}

void PhysicManager::resolveEvents(float dt)
{
    // The queue is empty afterwards, also when a callback throws.
    struct ClearOnExit
    {
        CollisionEventQueue& events;
        ~ClearOnExit() { events.clear(); }
    } clearOnExit{m_events};
    struct FinishOnExit
    {
        WorldMover& mover;
        ~FinishOnExit() { mover.finish(); }
    } finishOnExit{m_mover};

    // Every active body of the groups as they are now moves in each round (callbacks hand additions and
    // removals to the queues, applied at the next step); the mover brings bodies that may wait up to date before
    // anything looks at them.
    m_mover.start(m_groups, !m_grid.isEnabled(), m_groupTableVersion, PhysicGroup::membershipVersion());
    CollisionEvent event;
    while (m_events.popEarliest(event))
    {
        if (event.time > kNearZero)
        {
            // Up to just before the impact; events are not tested again, only their times move.
            const float advance = event.time - kNearZero;
            m_mover.moveAll(advance);
            m_events.shiftTimes(advance);
            dt = dt - advance;
        }
        const bool outsideCode = hasActiveCallbacks(*event.first) || hasActiveCallbacks(*event.second);
        if (outsideCode)
        {
            m_mover.settleAll();
        }
        else
        {
            m_mover.settle(event.first);
            m_mover.settle(event.second);
        }
        Vector2<float> firstBefore(0, 0);
        Vector2<float> secondBefore(0, 0);
        event.first->getLinearVelocityTo(firstBefore);
        event.second->getLinearVelocityTo(secondBefore);
        resolveCollision(event);
        // A body turned by this collision may now meet a body it was swept against with its old velocity (a
        // wall after a floor): the rest of its motion is tested again.
        if (event.kind == CollisionEvent::COLLISION)
        {
            Vector2<float> firstAfter(0, 0);
            Vector2<float> secondAfter(0, 0);
            event.first->getLinearVelocityTo(firstAfter);
            event.second->getLinearVelocityTo(secondAfter);
            if (firstAfter.x != firstBefore.x || firstAfter.y != firstBefore.y)
                retestRemainingMotion(event.first, event.second, dt);
            if (secondAfter.x != secondBefore.x || secondAfter.y != secondBefore.y)
                retestRemainingMotion(event.second, event.first, dt);
        }
        // Bodies filed in a grid must make every move when it is made.
        if (outsideCode && m_grid.isEnabled())
            m_mover.stopWaiting();
    }
    m_mover.moveAll(dt);
    m_mover.settleAll();
}

bool PhysicManager::testSweptPair(PhysicObject* first, PhysicObject* second, float dt, bool boxesMeet)
{
    // Only pairs whose swept boxes meet are kept, so that the list does not depend on which search found them.
    bool keep = boxesMeet;
    if (!keep)
    {
        SweptBoxIndex::Entry firstEntry;
        SweptBoxIndex::Entry secondEntry;
        SweptBoxIndex::capture(first, dt, firstEntry);
        SweptBoxIndex::capture(second, dt, secondEntry);
        keep = SweptBoxIndex::overlap(firstEntry, secondEntry);
    }
    const bool met = narrowPhase(first, second, dt, true);
    if (keep)
        m_sweptPairs.push_back(SweptPair{first, second, met});
    return met;
}

void PhysicManager::retestRemainingMotion(PhysicObject* body, const PhysicObject* other, float dt)
{
    constexpr int kMostRetests = 4;
    if (!(dt > kNearZero))
        return;
    using Place = std::pair<const PhysicObject*, std::uint32_t>;
    const auto before = [](const Place& a, const Place& b)
    {
        if (a.first != b.first)
            return std::less<const PhysicObject*>()(a.first, b.first);
        return a.second < b.second;
    };
    if (!m_pairsIndexed)
    {
        // The pairs do not change during the loop: the retests queue events only.
        m_pairsByBody.clear();
        for (std::uint32_t i = 0; i < m_sweptPairs.size(); ++i)
        {
            m_pairsByBody.emplace_back(m_sweptPairs[i].first, i);
            m_pairsByBody.emplace_back(m_sweptPairs[i].second, i);
        }
        std::sort(m_pairsByBody.begin(), m_pairsByBody.end(), before);
        m_retestCounts.assign(m_pairsByBody.size(), 0);
        m_pairsIndexed = true;
    }
    const auto begin = std::lower_bound(m_pairsByBody.begin(), m_pairsByBody.end(), Place(body, 0), before);
    if (begin == m_pairsByBody.end() || begin->first != body)
        return;
    std::uint8_t& count = m_retestCounts[static_cast<std::size_t>(begin - m_pairsByBody.begin())];
    if (count >= kMostRetests)
        return;
    ++count;

    // The rest of the motion, boxed: a partner whose box it misses cannot be met (the library's own classes,
    // whose test hooks do nothing).
    SweptBoxIndex::Entry motion;
    SweptBoxIndex::capture(body, dt, motion);
    SweptBoxIndex::Entry partnerBox;
    // The body's pairs in the order they were tested.
    for (auto place = begin; place != m_pairsByBody.end() && place->first == body; ++place)
    {
        SweptPair& pair = m_sweptPairs[place->second];
        PhysicObject* first = pair.first;
        PhysicObject* second = pair.second;
        if (pair.met || first == other || second == other)
            continue;
        if (!first->isActive() || !second->isActive())
            continue;
        PhysicObject* partner = first == body ? second : first;
        m_mover.settle(partner);
        if (motion.plainClass && SweptBoxIndex::isPlainClass(*partner))
        {
            SweptBoxIndex::capture(partner, dt, partnerBox);
            if (!SweptBoxIndex::overlap(motion, partnerBox))
                continue;
        }
        pair.met = narrowPhase(first, second, dt, true);
    }
}

bool PhysicManager::popEarliestEvent(CollisionEvent& out)
{
    return m_events.popEarliest(out);
}

void PhysicManager::clearEvents()
{
    m_events.clear();
}

void PhysicManager::resolveCollision(CollisionEvent& event)
{
    CollisionResponse::resolve(event);
}

void PhysicManager::moveBodies(float dt)
{
    for (const StepBody& entry : m_stepBodies)
    {
        if (!entry.plainCollider && entry.body->isActive())
            entry.body->move(dt);
    }
}

void PhysicManager::clearBodyForces()
{
    for (const StepBody& entry : m_stepBodies)
    {
        if (!entry.plainCollider)
            entry.body->clearForces();
    }
}

void PhysicManager::addToGrid(PhysicObject* body)
{
    m_grid.add(body);
}

void PhysicManager::refileInGrid(const Vector2<int>& newCell, PhysicObject* body)
{
    m_grid.refile(newCell, body);
}

void PhysicManager::removeFromGrid(PhysicObject* body)
{
    m_grid.remove(body);
}

void PhysicManager::destroyGrid()
{
    m_grid.destroy();
}

bool PhysicManager::shapesOverlap(BoundingShape* first, BoundingShape* second)
{
    return UniformGrid::shapesOverlap(first, second);
}

} // namespace kinra
