#ifndef KINRA_DETAIL_WORLDMOVER_H
#define KINRA_DETAIL_WORLDMOVER_H

#include <atomic>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace kinra
{

class DynamicObject;
class PhysicGroup;
class PhysicObject;

/// Moves every active body of the world through the rounds of the time-of-impact loop, groups and bodies in
/// ascending id order, with the same results as moving each body in every round:
/// - bodies whose move does nothing (colliders, sensors without parent) are left out;
/// - a sensor that follows a parent moved before it in a round only copies the parent's place, so it can wait
///   and follow once, when something is about to look at it or change its parent (settle, settleAll);
/// - a moving body of the library's class reacts to nobody's move, so it can wait too and make the moves of
///   the rounds it missed in one go (the same operations in the same order).
/// Any body of a class of its own makes every body move in every round. Main thread only.
class WorldMover
{
public:
    /// Takes the bodies of groups as they are now; later changes of the groups are not seen. followersMayWait
    /// is false while bodies are filed in a grid (every move files them again). The versions of the group
    /// table and of the groups' membership (PhysicGroup::membershipVersion): when they and followersMayWait are
    /// those of the last loop, which ended without stopWaiting, its lists are taken again.
    void start(const std::map<int, PhysicGroup*>& groups, bool followersMayWait, std::uint64_t groupTableVersion,
               std::uint64_t membershipVersion);
    /// One round: every active body moves by dt (followers when they are settled).
    void moveAll(float dt);
    /// Brings body, when it is a waiting follower, and the followers waiting on body up to date.
    void settle(const PhysicObject* body);
    /// Brings every waiting follower up to date.
    void settleAll();
    /// Brings every waiting body up to date and moves every body in every later round (a grid was turned on).
    void stopWaiting();
    /// Brings every waiting body up to date; the lists are kept for the next start.
    void finish();

private:
    struct Follower
    {
        PhysicObject* body;
        const PhysicObject* parent;
        /// The last round it followed in.
        std::uint32_t round;
    };

    /// A moving body that makes the moves of the rounds it missed when settled.
    struct Waiter
    {
        DynamicObject* body;
        /// The last round it moved in.
        std::uint32_t round;
    };

    void collect(const std::map<int, PhysicGroup*>& groups);
    /// Takes the lists of the last loop again, with a new ticket and every round count back at 0.
    void restart();
    void follow(Follower& follower);
    void catchUp(Waiter& waiter);
    /// Brings body up to date when it is a waiting mover.
    void catchUpBody(const PhysicObject* body);

    /// Tickets are unique in the process, so that a body carried over from another world holds none of ours.
    static inline std::atomic<std::uint64_t> s_nextTicket{0};

    bool m_followersMayWait = false;
    /// Whether the lists are still those of the bodies of the versions below.
    bool m_listsValid = false;
    std::uint64_t m_groupTableVersion = 0;
    std::uint64_t m_membershipVersion = 0;
    /// Every body of the groups, in move order.
    std::vector<PhysicObject*> m_bodies;
    /// Bodies moved in every round, in order.
    std::vector<PhysicObject*> m_movers;
    std::vector<Follower> m_followers;
    /// (body, position in m_followers) by follower, and by parent, sorted for lookup.
    std::vector<std::pair<const PhysicObject*, std::uint32_t>> m_followersByBody;
    std::vector<std::pair<const PhysicObject*, std::uint32_t>> m_followersByParent;
    /// The last list by parent before and after sorting.
    std::vector<std::pair<const PhysicObject*, std::uint32_t>> m_unsortedByParent;
    std::vector<std::pair<const PhysicObject*, std::uint32_t>> m_sortedByParent;
    /// (body, place in the move order), sorted by body, for the bodies of m_orderBodies; m_orderUnique tells
    /// whether no body is held twice.
    std::vector<std::pair<const PhysicObject*, std::uint32_t>> m_order;
    std::vector<PhysicObject*> m_orderBodies;
    bool m_orderUnique = false;
    /// Position in m_followers by place in the move order (all ones for none).
    std::vector<std::uint32_t> m_followerOfPlace;
    std::uint32_t m_round = 0;
    float m_lastStep = 0;
    std::vector<Waiter> m_waiters;
    /// This loop's ticket: a waiting body holds it with its position in m_waiters (PhysicObject::m_moverSlot).
    std::uint64_t m_ticket = 0;
    /// Every body that moves, waiting or not, in move order (the movers once waiting stops).
    std::vector<PhysicObject*> m_allMovers;
    /// The step of each round so far (round r at r - 1).
    std::vector<float> m_steps;
};

} // namespace kinra

#endif
