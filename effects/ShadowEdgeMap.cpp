/*
 * Keeps edges sorted by key and caches their end points, doing both lazily: insertions only mark
 * the state stale, and the next read repairs it. Const reads can therefore modify the mutable
 * members.
 */
#include "effects/ShadowEdgeMap.h"

#include <algorithm>
#include <cmath>

namespace ombel
{

const std::vector<std::pair<float, ShadowEdge>>& ShadowEdgeMap::entries() const
{
    if (!m_sorted)
    {
        std::stable_sort(m_entries.begin(), m_entries.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        m_sorted = true;
    }
    return m_entries;
}

const std::vector<ShadowEdgeMap::Ends>& ShadowEdgeMap::ends() const
{
    // Sorting comes first so that the cached end points share the indexes of entries().
    const auto& sorted = entries();
    if (m_endsCurrent)
        return m_ends;
    m_endsCurrent = true;
    m_ends.clear();
    m_ends.reserve(sorted.size());
    for (const auto& entry : sorted)
        m_ends.push_back({entry.second.first.x, entry.second.first.y, entry.second.second.x, entry.second.second.y});
    return m_ends;
}

void ShadowEdgeMap::eraseBeyond(float radius)
{
    const double reach = static_cast<double>(radius) * radius;
    auto beyond = [reach](const std::pair<float, ShadowEdge>& entry)
    {
        const ShadowEdge& edge = entry.second;
        const double dx = static_cast<double>(edge.second.x) - edge.first.x;
        const double dy = static_cast<double>(edge.second.y) - edge.first.y;
        const double length = dx * dx + dy * dy;
        // Finds the edge's nearest point to the origin; a zero-length edge uses its first point.
        // From (3, -4) to (3, 4), t is 0.5 and the squared distance 9, so radius 3 removes the
        // edge.
        double t = length > 0.0 ? -(edge.first.x * dx + edge.first.y * dy) / length : 0.0;
        t = std::clamp(t, 0.0, 1.0);
        const double x = edge.first.x + t * dx;
        const double y = edge.first.y + t * dy;
        return x * x + y * y >= reach;
    };
    // remove_if keeps the order of the remaining entries, so the sorted flag stays valid and only
    // the end points need rebuilding.
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(), beyond), m_entries.end());
    m_endsCurrent = false;
}

} // namespace ombel
