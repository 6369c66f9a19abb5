#ifndef KINRA_DETAIL_COLLISIONEVENTQUEUE_H
#define KINRA_DETAIL_COLLISIONEVENTQUEUE_H

#include "Physics/CollisionEvent.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kinra
{

/// The collisions of one world step, taken out earliest first. Of events with equal times the one pushed
/// first comes out first, also when equal times only arise from shiftTimes. Storage is kept between steps, so
/// a step allocates nothing once the queue has grown.
class CollisionEventQueue
{
public:
    /// Appends an event. An event whose time could never be picked (not a number, or 1e9 and above) is dropped.
    void push(const CollisionEvent& event);
    /// Moves the earliest event into out and takes it out of the queue; false when the queue is empty.
    bool popEarliest(CollisionEvent& out);
    /// Subtracts delta from the time of every event left.
    void shiftTimes(float delta);
    void clear();

    bool empty() const { return m_next == m_order.size() && m_unsortedFrom == m_events.size(); }
    std::size_t size() const { return (m_order.size() - m_next) + (m_events.size() - m_unsortedFrom); }

private:
    /// Orders the events left (and those pushed since the last ordering) by time, then by push order.
    void sort();
    /// After a shift: events whose times became equal come out in push order.
    void orderTies();

    /// Every event pushed since the last clear, in push order; index = push order.
    std::vector<CollisionEvent> m_events;
    /// Indices of the events not taken yet, earliest first, from m_next on.
    std::vector<std::uint32_t> m_order;
    /// Current time of each entry of m_order (same positions).
    std::vector<float> m_times;
    std::size_t m_next = 0;
    /// Events from this index on are not in m_order yet.
    std::size_t m_unsortedFrom = 0;
    /// Work lists of sort, kept for their storage.
    std::vector<std::uint32_t> m_pending;
    std::vector<float> m_pendingTimes;
    std::vector<std::uint32_t> m_positions;
};

} // namespace kinra

#endif
