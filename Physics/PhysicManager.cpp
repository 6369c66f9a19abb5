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
#include "utils/ScopedLock.h"
#include "utils/ScriptLoader.h"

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

} // namespace

std::atomic<PhysicManager*> PhysicManager::s_instance{nullptr};

PhysicManager* PhysicManager::getInstance()
{
    PhysicManager* instance = s_instance.load(std::memory_order_acquire);
    if (instance == nullptr)
    {
        instance = new PhysicManager();
        s_instance.store(instance, std::memory_order_release);
    }
    return instance;
}

PhysicManager* PhysicManager::getExistingInstance()
{
    return s_instance.load(std::memory_order_acquire);
}

void PhysicManager::destroyInstance()
{
    // Cleared first: the bodies deleted with the groups must not reach a world being torn down.
    delete s_instance.exchange(nullptr, std::memory_order_acq_rel);
}

PhysicManager::PhysicManager()
    : m_gravityDirection(0.0f, 0.0f), m_gravityStrength(9.81f), m_pauseState(kPausePending | kPauseOnce)
{
    registerPrototypes();
}

PhysicManager::~PhysicManager()
{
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
    m_gravityStrength = g.normalize();
    m_gravityDirection = g;
}

PhysicGroup* PhysicManager::createGroup(int id)
{
    if (m_groups.count(id) != 0)
        return nullptr;
    auto* group = new PhysicGroup(id);
    m_groups.emplace(id, group);
    return group;
}

bool PhysicManager::addGroup(PhysicGroup* group)
{
    if (group == nullptr || m_groups.count(group->getId()) != 0)
        return false;
    m_groups.emplace(group->getId(), group);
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
    m_groups.erase(id);
}

bool PhysicManager::queueAdd(PhysicObject* body)
{
    tools::ScopedLock lock(&m_additionsLock);
    body->setRegistered(true);
    for (const auto& entry : m_pendingAdditions)
    {
        // The same body under an id it had earlier counts as pending too: it must not be added twice.
        if (entry.second == body)
            return false;
    }
    return m_pendingAdditions.emplace(body->getPhysicObjectId(), body).second;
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
                for (auto add = m_pendingAdditions.begin(); add != m_pendingAdditions.end();)
                {
                    if (add->second == body)
                        add = m_pendingAdditions.erase(add);
                    else
                        ++add;
                }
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
    for (auto it = m_pendingAdditions.begin(); it != m_pendingAdditions.end();)
    {
        PhysicObject* body = it->second;
        PhysicGroup* group = getGroup(body->physicGroupId);
        if (group == nullptr)
            group = createGroup(body->physicGroupId);
        group->addObject(body);
        it = m_pendingAdditions.erase(it);
    }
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
    for (auto it = m_pendingAdditions.begin(); it != m_pendingAdditions.end();)
    {
        if (it->second == body)
            it = m_pendingAdditions.erase(it);
        else
            ++it;
    }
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

    applyGravityToBodies();
    integrateBodies(dt);
    resetContacts();
    if (!detectAndResolveCollisions(dt))
        moveBodies(dt);
    clearBodyForces();
}

void PhysicManager::applyGravityToBodies()
{
    for (const auto& group : m_groups)
    {
        for (const auto& entry : group.second->getObjects())
        {
            PhysicObject* body = entry.second;
            if (body->isActive() && body->isGravityApplied() && !body->isGravityAppliedThisStep())
                body->applyGravity(m_gravityDirection, m_gravityStrength);
        }
    }
}

void PhysicManager::integrateBodies(float dt)
{
    for (const auto& group : m_groups)
    {
        for (const auto& entry : group.second->getObjects())
        {
            if (entry.second->isActive())
                entry.second->integrateForces(dt);
        }
    }
}

void PhysicManager::resetContacts()
{
    for (const auto& group : m_groups)
    {
        for (const auto& entry : group.second->getObjects())
        {
            PhysicObject* body = entry.second;
            body->clearContacts();
            body->setCorrectionAccumulator(Vector2<float>(0.0f, 0.0f));
            body->setLastContactVector(Vector2<float>(0.0f, 0.0f));
            body->setLastContactValue(0.0f);
        }
    }
}

bool PhysicManager::detectAndResolveCollisions(float /*dt*/)
{
    // Collision stage, still to be written: the group broad phase (or the grid's searchPairs when the grid
    // is on) with the exact pair tests queues collision events and fires the contact callbacks of
    // non-colliding pairs; when events were queued, the time-of-impact loop resolves them in time order while
    // it moves every active body through dt, and this returns true. For now nothing is found.
    return false;
}

void PhysicManager::moveBodies(float dt)
{
    for (const auto& group : m_groups)
    {
        for (const auto& entry : group.second->getObjects())
        {
            if (entry.second->isActive())
                entry.second->move(dt);
        }
    }
}

void PhysicManager::clearBodyForces()
{
    for (const auto& group : m_groups)
    {
        for (const auto& entry : group.second->getObjects())
            entry.second->clearForces();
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
