#include "Physics/detail/CollisionEventQueue.h"

#include <algorithm>

namespace kinra
{

namespace
{

/// Times at or above this are never picked as the earliest.
constexpr float kNeverPicked = 1e9f;

} // namespace

void CollisionEventQueue::push(const CollisionEvent& event)
{
    // The negated test also drops times that are not a number.
    if (!(event.time < kNeverPicked))
        return;
    m_events.push_back(event);
}

bool CollisionEventQueue::popEarliest(CollisionEvent& out)
{
    if (m_unsortedFrom != m_events.size())
        sort();
    if (m_next == m_order.size())
        return false;
    out = m_events[m_order[m_next]];
    out.time = m_times[m_next];
    ++m_next;
    return true;
}

void CollisionEventQueue::shiftTimes(float delta)
{
    for (std::size_t i = m_unsortedFrom; i < m_events.size(); ++i)
        m_events[i].time -= delta;
    const std::size_t count = m_times.size();
    float* times = m_times.data();
    for (std::size_t i = m_next; i < count; ++i)
        times[i] -= delta;
    orderTies();
}

void CollisionEventQueue::clear()
{
    m_events.clear();
    m_order.clear();
    m_times.clear();
    m_next = 0;
    m_unsortedFrom = 0;
}

void CollisionEventQueue::sort()
{
    // Everything not taken yet: the ordered rest and the events pushed since.
    m_pending.assign(m_order.begin() + static_cast<std::ptrdiff_t>(m_next), m_order.end());
    m_pendingTimes.assign(m_times.begin() + static_cast<std::ptrdiff_t>(m_next), m_times.end());
    for (std::size_t i = m_unsortedFrom; i < m_events.size(); ++i)
    {
        m_pending.push_back(static_cast<std::uint32_t>(i));
        m_pendingTimes.push_back(m_events[i].time);
    }

    // Order positions by (time, push order).
    m_positions.resize(m_pending.size());
    for (std::size_t i = 0; i < m_positions.size(); ++i)
        m_positions[i] = static_cast<std::uint32_t>(i);
    std::sort(m_positions.begin(), m_positions.end(),
              [this](std::uint32_t left, std::uint32_t right)
              {
                  if (m_pendingTimes[left] != m_pendingTimes[right])
                      return m_pendingTimes[left] < m_pendingTimes[right];
                  return m_pending[left] < m_pending[right];
              });

    m_order.resize(m_positions.size());
    m_times.resize(m_positions.size());
    for (std::size_t i = 0; i < m_positions.size(); ++i)
    {
        m_order[i] = m_pending[m_positions[i]];
        m_times[i] = m_pendingTimes[m_positions[i]];
    }
    m_next = 0;
    m_unsortedFrom = m_events.size();
}

void CollisionEventQueue::orderTies()
{
    // Subtracting the same value keeps the times in order but can make neighbours equal; such a run must come
    // out in push order like events that were equal from the start.
    const std::size_t count = m_times.size();
    std::size_t start = m_next;
    while (start < count)
    {
        std::size_t end = start + 1;
        while (end < count && m_times[end] == m_times[start])
            ++end;
        const auto first = m_order.begin() + static_cast<std::ptrdiff_t>(start);
        const auto last = m_order.begin() + static_cast<std::ptrdiff_t>(end);
        if (end - start > 1 && !std::is_sorted(first, last))
            std::sort(first, last);
        start = end;
    }
}

} // namespace kinra
