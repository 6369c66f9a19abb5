#include "Core/WorldMap.h"

#include "Core/Map.h"
#include "Core/Scene.h"
#include "Core/Zone.h"

namespace ombel
{

namespace
{

void deleteWithMaps(Scene* scene)
{
    for (Zone* zone : scene->getZones())
    {
        for (Map* map : zone->getMaps())
            delete map;
    }
    delete scene;
}

} // namespace

WorldMap::WorldMap(const WorldMap& other) : tools::Scriptable(other) {}

WorldMap::~WorldMap()
{
    clear();
}

WorldMap* WorldMap::clone() const
{
    return new WorldMap(*this);
}

Map* WorldMap::getMap(int id) const
{
    const auto found = m_mapsById.find(id);
    return found != m_mapsById.end() ? found->second : nullptr;
}

bool WorldMap::addScene(const std::string& fileName, Scene* scene)
{
    if (scene == nullptr)
        return false;
    if (m_scenes.count(fileName) > 0)
    {
        deleteWithMaps(scene);
        return false;
    }
    m_scenes[fileName] = scene;
    return true;
}

void WorldMap::rebuildIndex()
{
    m_mapsById.clear();
    for (const auto& entry : m_scenes)
    {
        for (Zone* zone : entry.second->getZones())
        {
            for (Map* map : zone->getMaps())
                m_mapsById[map->getId()] = map;
        }
    }
}

void WorldMap::clear()
{
    for (const auto& entry : m_scenes)
        deleteWithMaps(entry.second);
    m_scenes.clear();
    m_mapsById.clear();
}

Map* WorldMap::createMap(int id)
{
    return new Map(id);
}

} // namespace ombel
