#ifndef OMBEL_MAPSTREAMINGWALK_H
#define OMBEL_MAPSTREAMINGWALK_H

#include <functional>
#include <map>
#include <vector>

namespace ombel
{

class Map;

/// One streaming walk over the map graph: from the current map and from the previous one, breadth by breadth and
/// depth steps out through their loaded neighbours, it finds the maps that came into reach (to load) and those
/// that fell out of it (to unload). It reads the maps and changes nothing; the tables live as long as the walk.
class MapStreamingWalk
{
public:
    /// A map to load and the direction by which it was reached; -1 for the current map itself.
    struct Load
    {
        Map* map = nullptr;
        int direction = -1;
    };

    /// The directions a neighbour mask selects, in walk order: bit 1 right and left, bit 2 up and down, bit 4
    /// the four diagonals (3, 6, 12, 9).
    static std::vector<int> directionsOf(int neighbourMask);

    /// Walks from current (not null) and previous (null for none). hasRecord(id) tells whether the map of that
    /// id has a load record: such a map is not entered to load. The current map is entered to load with -1 when
    /// it is not initialised. A map is judged against the maps reached from current up to the same step.
    void run(Map* current, Map* previous, int depth, int neighbourMask, const std::function<bool(int)>& hasRecord);

    /// By map id.
    const std::map<int, Load>& getToLoad() const { return m_toLoad; }
    /// By map id; holds no map of the current map's id.
    const std::map<int, Map*>& getToUnload() const { return m_toUnload; }

private:
    std::map<int, Load> m_toLoad;
    std::map<int, Map*> m_toUnload;
};

} // namespace ombel

#endif
