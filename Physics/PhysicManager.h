#ifndef KINRA_PHYSICMANAGER_H
#define KINRA_PHYSICMANAGER_H

#include "Physics/UniformGrid.h"
#include "Physics/Vector2.h"
#include "utils/Mutex.h"

#include <atomic>
#include <cstdint>
#include <map>

namespace kinra
{

class BoundingShape;
class PhysicGroup;
class PhysicObject;

/// The process-wide physics world: the groups by id (which own every registered body), the gravity, two
/// locked queues through which any thread hands bodies over, the optional uniform grid, and step, which moves
/// the world once per frame on the main thread.
///
/// Threads: step, the group operations, removeObject and the grid run on the main thread only. queueAdd,
/// queueRemove, forgetPending and the pause switches may be called from any thread. The removal-queue lock is
/// always taken before the addition-queue lock.
///
/// Pauses: pauseOneStep makes the next step call do nothing (not even the queue flushes). setPaused (true)
/// holds the world still until setPaused (false): every step call that begins meanwhile does nothing and reads
/// nothing but the hold, so another thread (a level loader) may create groups and add or remove bodies while
/// the main thread keeps calling step. A step call already running when the hold is set from another thread
/// finishes normally: touch the groups only once the stepping thread is known to be between calls (simplest:
/// the stepping thread sets the hold itself before starting the other thread, and releases it after joining).
class PhysicManager
{
public:
    /// The world, made on first use.
    static PhysicManager* getInstance();
    /// The world when it exists, else null; never makes it (safe from destructors and other threads).
    static PhysicManager* getExistingInstance();
    /// Deletes the world when it exists; a later getInstance makes a new one.
    static void destroyInstance();

    PhysicManager(const PhysicManager&) = delete;
    PhysicManager& operator=(const PhysicManager&) = delete;

    /// Advances the world by dt seconds (clamped to 0.125).
    void step(float dt);

    /// Stores the length of g as the strength and g normalised as the direction; (0, 0) gives strength 0.
    void setGravity(Vector2<float> g);
    Vector2<float> getGravityDirection() const { return m_gravityDirection; }
    float getGravityStrength() const { return m_gravityStrength; }

    /// Makes, stores and returns a new group; null when the id is taken.
    PhysicGroup* createGroup(int id);
    /// Takes ownership of group under its id and files its bodies in the grid; false (nothing taken) when the
    /// id is taken.
    bool addGroup(PhysicGroup* group);
    /// The group of that id, or null.
    PhysicGroup* getGroup(int id) const;
    /// Erases the table entry; the group is neither deleted nor emptied.
    void removeGroup(int id);
    const std::map<int, PhysicGroup*>& getGroups() const { return m_groups; }

    /// Queues body for addition at the next flush and marks it registered; false when its id is already
    /// queued (the first entry stays).
    bool queueAdd(PhysicObject* body);
    /// Queues body for removal at the next flush; queuing the same body again can raise its delete flag but
    /// never lower it. A body that no group holds at the flush is deleted when the flag is set.
    bool queueRemove(PhysicObject* body, bool deleteIt);
    /// Takes body out of group groupId now (and out of the grid); false when there is no such group or the
    /// group does not hold it.
    bool removeObject(PhysicObject* body, int groupId, bool deleteIt);
    /// Applies the queued removals, then the queued additions.
    void flushPending();
    /// Drops every queue entry naming body; bodies call it from their destructor.
    void forgetPending(PhysicObject* body);

    /// The next step call does nothing.
    void pauseOneStep();
    /// Holds the world still (every step call does nothing) until called with false; false also drops a
    /// pending one-step pause.
    void setPaused(bool paused);
    /// True while a step call would be skipped (a hold or a pending one-step pause).
    bool isPaused() const;

    // Uniform grid (off unless set up through getGrid).
    /// Files body in every cell whose region tree holds it.
    void addToGrid(PhysicObject* body);
    /// Moves body from its current cell to newCell.
    void refileInGrid(const Vector2<int>& newCell, PhysicObject* body);
    /// Takes body out of every region of every cell.
    void removeFromGrid(PhysicObject* body);
    void destroyGrid();
    Vector2<int> getGridSize() const { return m_grid.getGridSize(); }
    Vector2<float> getGridCellSize() const { return m_grid.getCellSize(); }
    UniformGrid& getGrid() { return m_grid; }
    const UniformGrid& getGrid() const { return m_grid; }
    /// Static overlap test of two bounding shapes.
    static bool shapesOverlap(BoundingShape* first, BoundingShape* second);

private:
    struct PendingRemoval
    {
        PhysicObject* body;
        bool deleteIt;
    };

    PhysicManager();
    ~PhysicManager();

    void registerPrototypes();
    void flushRemovals();
    void flushAdditions();
    /// True when some group stores body (the pointer itself).
    bool isHeldByAnyGroup(const PhysicObject* body) const;

    // Stages of step, groups by ascending id and bodies by ascending id.
    void applyGravityToBodies();
    void integrateBodies(float dt);
    void resetContacts();
    /// The collision stage: candidate pairs (group or grid broad phase), exact tests and the time-of-impact
    /// loop with the collision response. Returns true when it moved the bodies through dt itself. Not built
    /// yet: it finds nothing, so the bodies move freely.
    bool detectAndResolveCollisions(float dt);
    void moveBodies(float dt);
    void clearBodyForces();

    static std::atomic<PhysicManager*> s_instance;

    Vector2<float> m_gravityDirection;
    float m_gravityStrength;
    std::map<int, PhysicGroup*> m_groups;
    mutable tools::Mutex m_additionsLock;
    std::map<int, PhysicObject*> m_pendingAdditions;
    mutable tools::Mutex m_removalsLock;
    /// By object id; bodies sharing an id keep their own entries, in queueing order.
    std::multimap<int, PendingRemoval> m_pendingRemovals;
    UniformGrid m_grid;
    /// Bit kPausePending: skip step calls; with kPauseOnce as well, only the next one.
    std::atomic<std::uint8_t> m_pauseState;
};

} // namespace kinra

#endif
