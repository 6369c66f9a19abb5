#ifndef KINRA_PHYSICMANAGER_H
#define KINRA_PHYSICMANAGER_H

#include "Physics/UniformGrid.h"
#include "Physics/Vector2.h"
#include "Physics/detail/CollisionEventQueue.h"
#include "Physics/detail/GroupPairWalk.h"
#include "Physics/detail/WorldMover.h"
#include "utils/Mutex.h"
#include "utils/Singleton.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>
namespace kinra
{

class BoundingShape;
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
class PhysicManager : public tools::Singleton<PhysicManager>
{
public:
    PhysicManager(const PhysicManager&) = delete;
    PhysicManager& operator=(const PhysicManager&) = delete;

    /// Advances the world by dt seconds (clamped to kMaxStep). A dt that is not a finite number is refused: the call
    /// does nothing at all (see detail::FiniteInput).
    void step(float dt);

    /// Stores the length of g as the strength and g normalised as the direction; (0, 0) gives strength 0. A g that
    /// is not finite is refused (the gravity stays).
    void setGravity(Vector2<float> g);
    Vector2<float> getGravityDirection() const { return m_gravityDirection; }
    float getGravityStrength() const { return m_gravityStrength; }

    /// Files the physics classes (bodies, shapes) in the script loader. The world does it when made; a loader made
    /// anew since then needs it again.
    void registerPrototypes();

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

    /// Queues body for addition at the next flush and marks it registered; false when this body is already
    /// queued. Bodies sharing an id each keep their entry; the flush adds them in queueing order.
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
    friend class GroupPairWalk;
    /// Tests reach the stages of step through it (tests/Physics/support).
    friend class PhysicManagerTestAccess;

    // Collision stage of step. Contact callbacks run inside broadPhase, gridBroadPhase, narrowPhase and
    // resolveEvents; they may queue additions and removals, which the next step applies.
    /// Candidate pairs of the groups and their exact tests: self pairs of self-testing groups, then the pairs
    /// of each listed group pair once. Pairs whose exact test provably finds nothing and changes nothing are
    /// left out.
    void broadPhase(float dt);
    /// The grid's candidate search with the exact tests (when the grid is on).
    void gridBroadPhase(float dt);
    /// Swept bounding circles: the radii plus the distance both bodies can cover at their maximum speeds.
    bool sweptBoundsOverlap(PhysicObject* first, PhysicObject* second, float dt) const;
    /// Exact test of a pair: queues a collision event when colliding is set, else calls the contact callbacks
    /// of both bodies when they touch at the start of the step. True when the pair is in contact.
    bool narrowPhase(PhysicObject* first, PhysicObject* second, float dt, bool colliding);
    /// Whether body's one-way normal lets the other body through, given the contact normal seen from that
    /// other body and its velocity.
    static bool isPassThrough(const PhysicObject* body, const Vector2<float>& normal,
                              const Vector2<float>& otherVelocity);
    /// Queues a collision event.
    void addCollisionEvent(PhysicObject* first, PhysicObject* second, float time, const Vector2<float>& normalFirst,
                           const Vector2<float>& normalSecond, const Vector2<float>& correction,
                           const Vector2<float>& contactPoint, int kind, int intervalFlag);
    /// The time-of-impact loop: resolves the queued events earliest first while moving every active body of
    /// the groups (as they are when it begins) through dt, then empties the queue.
    void resolveEvents(float dt);
    /// Takes the earliest queued event (of equal times the first queued) into out; false when none is left.
    bool popEarliestEvent(CollisionEvent& out);
    /// Drops every queued event.
    void clearEvents();
    std::size_t getEventCount() const { return m_events.size(); }
    /// The response to one collision: impulse, positional correction, contacts, normal types, callbacks.
    void resolveCollision(CollisionEvent& event);
    /// After a response changed body's velocity: tests the rest of its motion (the remaining dt) again against
    /// the bodies it was swept against this step and has not met yet, except other (the body of that response),
    /// queueing what it meets. A few times per body and step at most.
    void retestRemainingMotion(PhysicObject* body, const PhysicObject* other, float dt);
    /// Keeps a colliding pair given to the exact test, for retestRemainingMotion, and returns the exact test's
    /// answer.
    bool testSweptPair(PhysicObject* first, PhysicObject* second, float dt, bool boxesMeet);

    struct PendingRemoval
    {
        PhysicObject* body;
        bool deleteIt;
    };

    PhysicManager();
    ~PhysicManager();

    void flushRemovals();
    void flushAdditions();
    /// True when some group stores body (the pointer itself).
    bool isHeldByAnyGroup(const PhysicObject* body) const;

    // Stages of step, groups by ascending id and bodies by ascending id, over the bodies listed by
    // collectStepBodies.
    /// Lists the bodies of the groups for the stages, unless the list is still that of the groups (no group
    /// entered or left the table and no body entered or left a group since).
    void listStepBodies();
    void recollectStepBodiesIfNeeded();
    void applyGravityToBodies();
    void integrateBodies(float dt);
    void resetContacts();
    /// The collision stage: candidate pairs (group or grid broad phase), exact tests and the time-of-impact
    /// loop with the collision response. Returns true when it moved the bodies through dt itself (some event
    /// was found), false when the bodies are still to be moved.
    bool detectAndResolveCollisions(float dt);
    void moveBodies(float dt);
    void clearBodyForces();

    /// One candidate pair: bounds test, exact test, contact removal when they are not in contact.
    void testPair(PhysicObject* first, PhysicObject* second, bool colliding, float dt);
    /// True when neither body's test hooks do anything and their swept boxes do not meet, so that the exact
    /// test cannot succeed.
    bool provablyApart(PhysicObject* first, PhysicObject* second, float dt) const;
    static void removeContactPair(PhysicObject* first, PhysicObject* second);
    /// The contact callbacks of a touching pair, first body first.
    void fireContactCallbacks(PhysicObject* first, PhysicObject* second, int flag);
    /// Whether calling body's contact callbacks may run code outside the library.
    static bool hasActiveCallbacks(const PhysicObject& body);

    friend class tools::Singleton<PhysicManager>;

    Vector2<float> m_gravityDirection;
    float m_gravityStrength;
    std::map<int, PhysicGroup*> m_groups;
    mutable tools::Mutex m_additionsLock;
    /// One entry per body, in queueing order.
    std::vector<PhysicObject*> m_pendingAdditions;
    mutable tools::Mutex m_removalsLock;
    /// By object id; bodies sharing an id keep their own entries, in queueing order.
    std::multimap<int, PendingRemoval> m_pendingRemovals;
    UniformGrid m_grid;
    /// Bit kPausePending: skip step calls; with kPauseOnce as well, only the next one.
    std::atomic<std::uint8_t> m_pauseState;

    /// A body of the groups in stage order; a collider of the library's own class does nothing in the stages
    /// but the contact reset.
    struct StepBody
    {
        PhysicObject* body;
        bool plainCollider;
    };
    std::vector<StepBody> m_stepBodies;
    bool m_stepBodiesListed = false;
    /// The versions of the group table and of the groups' membership the list was made at.
    std::uint64_t m_stepBodiesGroupTable = 0;
    std::uint64_t m_stepBodiesMembership = 0;
    /// Moves on whenever a group enters or leaves the table.
    std::uint64_t m_groupTableVersion = 0;

    /// The collisions found by the current step.
    CollisionEventQueue m_events;
    /// The group broad phase.
    GroupPairWalk m_pairWalk;
    /// Moves the bodies through the rounds of the time-of-impact loop.
    WorldMover m_mover;
    /// Copy of the group table walked by the grid search.
    std::map<int, PhysicGroup*> m_gridWalkGroups;
    /// Counts the contact callbacks that may have run outside code; a walk that sees it change reads its
    /// bodies again.
    std::uint64_t m_outsideCallbacks = 0;
    /// A colliding pair given to the exact test by this step's broad phase, and whether it met (an event).
    struct SweptPair
    {
        PhysicObject* first;
        PhysicObject* second;
        bool met;
    };
    std::vector<SweptPair> m_sweptPairs;
    /// (body, position in m_sweptPairs) for both bodies of each pair, sorted; made at the step's first retest,
    /// with the number of retests of each body at the first place of its run.
    std::vector<std::pair<const PhysicObject*, std::uint32_t>> m_pairsByBody;
    std::vector<std::uint8_t> m_retestCounts;
    bool m_pairsIndexed = false;
};

} // namespace kinra

#endif
