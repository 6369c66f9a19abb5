#include "Core/MapManager.h"

namespace ombel
{

MapManager* MapManager::s_instance = nullptr;

MapManager* MapManager::getInstance()
{
    if (s_instance == nullptr)
        s_instance = new MapManager();
    return s_instance;
}

MapManager* MapManager::getExistingInstance()
{
    return s_instance;
}

void MapManager::destroyInstance()
{
    MapManager* instance = s_instance;
    s_instance = nullptr;
    delete instance;
}

Map* MapManager::getMap(int id) const
{
    const auto found = m_maps.find(id);
    return found != m_maps.end() ? found->second : nullptr;
}

} // namespace ombel
