/*
 * Keeps a scene's zones and resource groups, and reads and writes them as a text block. When
 * reading, setAttribute receives the name and group lines and addChild the zones; print writes the
 * same keys back. One flag, m_loaded, covers all groups together and decides whether loading or
 * unloading does anything.
 */
#include "Core/Scene.h"

#include "Core/ChildList.h"
#include "Core/DataManager.h"
#include "Core/MapManager.h"
#include "Core/Zone.h"
#include "utils/Logger.h"
#include "utils/TextBlock.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <sstream>

namespace ombel
{

Scene::Scene(const Scene& other) : tools::Scriptable(other), m_name(other.m_name), m_fileName(other.m_fileName) {}

// Unloading needs m_resourceGroups and m_loaded, so it runs here, while the members still exist.
Scene::~Scene()
{
    unloadResources();
    deleteChildren(m_zones);
}

Scene* Scene::clone() const
{
    return new Scene(*this);
}

void Scene::addZone(Zone* zone)
{
    appendChild(this, &Zone::setScene, m_zones, zone);
}

void Scene::removeZone(Zone* zone)
{
    const auto found = std::find(m_zones.begin(), m_zones.end(), zone);
    if (found != m_zones.end())
        m_zones.erase(found);
}

void Scene::releaseReadMaps()
{
    for (Zone* zone : m_zones)
        zone->releaseReadMaps();
}

// A group added after this has run is not loaded by calling it again, because the flag returns
// first.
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

// The keys must match those setAttribute compares against, or a saved scene would not read back.
void Scene::print(std::ostream& stream) const
{
    stream << "sceneName " << m_name << "\n";
    for (const std::string& group : m_resourceGroups)
        stream << "resourceGroup " << group << "\n";
    for (const Zone* zone : m_zones)
        stream << *zone;
}

void Scene::read(std::istream& stream)
{
    tools::readBlockItems(stream, *this);
}

void Scene::addChild(const std::string& /*childName*/, std::unique_ptr<tools::Scriptable> child)
{
    if (auto* zone = dynamic_cast<Zone*>(child.get()))
    {
        // Ownership moves from the smart pointer to the scene; without the release the zone would
        // be deleted twice. A child of another type is deleted on return.
        child.release();
        addZone(zone);
    }
}

void Scene::setAttribute(const std::string& key, const std::string& value)
{
    if (key == "sceneName")
    {
        m_name = value;
    }
    else if (key == "resourceGroup")
    {
        addResourceGroup(value);
        if (MapManager::getInstance()->getPreloadResources())
        {
            // Marks the scene loaded so that loadResources does not load the group again and
            // unloadResources releases it.
            m_loaded = true;
            DataManager::getInstance()->loadGroup(value);
        }
    }
    else if (key == "Scene")
    {
        tools::Logger::print(stdout, "Create Scene object %s\n", value.c_str());
    }
    else
    {
        tools::Scriptable::setAttribute(key, value);
    }
}

bool Scene::saveToFile(const std::string& folder, const std::string& fileName) const
{
    std::string name = fileName;
    if (name.empty())
        name = !m_fileName.empty() ? m_fileName : m_name;
    // Only a name taken from the scene is checked; an explicit fileName may hold a path.
    if (fileName.empty() && !isPlainFileName(name))
        return false;
    if (name.empty())
        return false;
    std::error_code ignored;
    // Passing an error code keeps a failure to make the folder from throwing.
    if (!folder.empty())
        std::filesystem::create_directory(folder, ignored);
    const std::string path = folder.empty() ? name : folder + "/" + name;
    std::ostringstream text;
    text << "//" << std::string(63, '_') << "\n//|\n//|\n//|\t\t\tOmbel Scene from Editor\n//|\n//|\n//|"
         << std::string(63, '_') << "\n\n"
         << *this;
    return tools::saveIndented(text.str(), path);
}

std::ostream& operator<<(std::ostream& stream, const Scene& scene)
{
    stream << "Scene\n{\n";
    scene.print(stream);
    return stream << "}\n";
}

bool isPlainFileName(const std::string& name)
{
    // Two dots are refused anywhere, so "a..b" fails while "a.b" passes.
    return !name.empty() && name.find_first_of("/\\") == std::string::npos && name.find("..") == std::string::npos;
}

} // namespace ombel
