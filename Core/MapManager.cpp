#include "Core/MapManager.h"

#include "Core/Event.h"
#include "Core/EventType.h"
#include "Core/Map.h"

namespace ombel
{

Map* MapManager::getMap(int id) const
{
    const auto found = m_maps.find(id);
    return found != m_maps.end() ? found->second : nullptr;
}

void MapManager::addMap(Map* map)
{
    if (map != nullptr)
        m_maps[map->getId()] = map;
}

void MapManager::removeMap(int id)
{
    m_maps.erase(id);
}

void MapManager::setCurrentMap(Map* map)
{
    Map* previous = m_currentMap;
    m_currentMap = map;
    if (previous != nullptr && previous != map)
        previous->notify(Event(previous, EventType::MapChanged, map));
}

} // namespace ombel
