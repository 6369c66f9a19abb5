#include "effects/ShadowEdgeMap.h"

#include <algorithm>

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

} // namespace ombel
