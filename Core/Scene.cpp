#include "Core/Scene.h"

#include "Core/DataManager.h"
#include "Core/Zone.h"

#include <algorithm>

namespace ombel
{

Scene::Scene(const Scene& other) : tools::Scriptable(other), m_name(other.m_name), m_fileName(other.m_fileName) {}

Scene::~Scene()
{
    unloadResources();
    for (Zone* zone : m_zones)
        delete zone;
}

Scene* Scene::clone() const
{
    return new Scene(*this);
}

void Scene::addZone(Zone* zone)
{
    if (zone == nullptr)
        return;
    zone->setScene(this);
    m_zones.push_back(zone);
}

void Scene::removeZone(Zone* zone)
{
    const auto found = std::find(m_zones.begin(), m_zones.end(), zone);
    if (found != m_zones.end())
        m_zones.erase(found);
}

void Scene::loadResources()
{
    if (m_loaded)
        return;
    for (const std::string& group : m_resourceGroups)
        DataManager::getInstance()->loadGroup(group);
    m_loaded = true;
}

void Scene::unloadResources()
{
    if (!m_loaded)
        return;
    for (const std::string& group : m_resourceGroups)
        DataManager::getInstance()->unloadGroup(group);
    m_loaded = false;
}

} // namespace ombel
