/*
 * Expands two fronts over the neighbour links in lockstep, one from the current map and one from
 * the previous. In each step the current front goes first and notes the ids it finds in reached,
 * which the other front then checks before it marks a map for unloading. Both result tables are
 * emptied on entry, so the getters tell of the latest run only.
 */
#include "Core/MapStreamingWalk.h"

#include "Core/Map.h"

namespace ombel
{

std::vector<int> MapStreamingWalk::directionsOf(int neighbourMask)
{
    // Bits combine in a fixed order: mask 5 gives right, left and then the four diagonals, mask 0
    // an empty list.
    std::vector<int> directions;
    if (neighbourMask & 1)
        directions.insert(directions.end(), {Map::Right, Map::Left});
    if (neighbourMask & 2)
        directions.insert(directions.end(), {Map::Up, Map::Down});
    if (neighbourMask & 4)
        directions.insert(directions.end(),
                          {Map::Up | Map::Right, Map::Right | Map::Down, Map::Down | Map::Left, Map::Up | Map::Left});
    return directions;
}

void MapStreamingWalk::run(Map* current, Map* previous, int depth, int neighbourMask,
                           const std::function<bool(int)>& hasRecord)
{
    m_toLoad.clear();
    m_toUnload.clear();
    if (current == nullptr)
        return;
    if (!current->isInitialised())
        m_toLoad[current->getId()] = Load{current, -1};

    const std::vector<int> directions = directionsOf(neighbourMask);
    std::map<int, Map*> reached;
    std::vector<Map*> newFront{current};
    std::vector<Map*> oldFront;
    if (previous != nullptr)
        oldFront.push_back(previous);

    for (int step = 0; step < depth; ++step)
    {
        std::vector<Map*> nextNew;
        for (Map* from : newFront)
        {
            for (int direction : directions)
            {
                Map* neighbour = from->getNeighbour(direction);
                if (neighbour == nullptr)
                    continue;
                // The neighbour joins the next front even when it has a record, so that the walk
                // passes through such maps to those beyond.
                nextNew.push_back(neighbour);
                reached[neighbour->getId()] = neighbour;
                if (!hasRecord(neighbour->getId()))
                    m_toLoad[neighbour->getId()] = Load{neighbour, direction};
            }
        }
        newFront.swap(nextNew);

        std::vector<Map*> nextOld;
        for (Map* from : oldFront)
        {
            for (int direction : directions)
            {
                Map* neighbour = from->getNeighbour(direction);
                // The current map stays, whatever the walk from the previous one finds.
                if (neighbour == nullptr || neighbour == current)
                    continue;
                nextOld.push_back(neighbour);
                if (reached.count(neighbour->getId()) == 0)
                    m_toUnload[neighbour->getId()] = neighbour;
            }
        }
        oldFront.swap(nextOld);
    }
    // The test in the loop compares pointers, while this one goes by id.
    m_toUnload.erase(current->getId());
}

} // namespace ombel
