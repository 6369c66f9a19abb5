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
    /// An edge's end points in double precision, for the clipping arithmetic.
    struct Ends
    {
        double x0;
        double y0;
        double x1;
        double y1;
    };

    void insert(float key, const ShadowEdge& edge)
    {
        m_entries.emplace_back(key, edge);
        m_sorted = false;
        m_endsCurrent = false;
    }
    void clear()
    {
        m_entries.clear();
        m_endsCurrent = false;
    }
    /// Removes the edges of which no point lies closer than radius to the origin (the light): they cannot clip a
    /// sector of that radius.
    void eraseBeyond(float radius);
    std::size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    /// The edge at index in key order; index below size().
    const ShadowEdge& edgeAt(std::size_t index) const { return entries()[index].second; }
    float keyAt(std::size_t index) const { return entries()[index].first; }
    /// (key, edge) pairs in key order.
    const std::vector<std::pair<float, ShadowEdge>>& entries() const;
    /// The end points of the edges in key order.
    const std::vector<Ends>& ends() const;

private:
    mutable std::vector<std::pair<float, ShadowEdge>> m_entries;
    mutable std::vector<Ends> m_ends;
    mutable bool m_endsCurrent = false;
    mutable bool m_sorted = true;
};

} // namespace ombel

#endif
