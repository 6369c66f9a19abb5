#ifndef OMBEL_SHADOWEDGEMAP_H
#define OMBEL_SHADOWEDGEMAP_H

#include "effects/ShadowEdge.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace ombel
{

/// The shadow edges of one light update, in ascending key order (the distance from the light to the edge's line);
/// edges of equal keys keep their insertion order. Sorted once, on the first read after insertions.
class ShadowEdgeMap
{
public:
    void insert(float key, const ShadowEdge& edge)
    {
        m_entries.emplace_back(key, edge);
        m_sorted = false;
    }
    void clear() { m_entries.clear(); }
    std::size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    /// The edge at index in key order; index below size().
    const ShadowEdge& edgeAt(std::size_t index) const { return entries()[index].second; }
    float keyAt(std::size_t index) const { return entries()[index].first; }
    /// (key, edge) pairs in key order.
    const std::vector<std::pair<float, ShadowEdge>>& entries() const;

private:
    mutable std::vector<std::pair<float, ShadowEdge>> m_entries;
    mutable bool m_sorted = true;
};

} // namespace ombel

#endif
