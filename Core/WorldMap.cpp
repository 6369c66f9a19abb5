/*
 * Keeps a world as scenes keyed by file name, each holding zones of maps, and saves and loads its
 * outline as nested text blocks. The world map owns the scenes it stores and deletes them with
 * their maps. A second table finds maps by id; it holds plain pointers into those scenes and is
 * filled only by rebuildIndex, so it must be rebuilt after scenes change. Loading does this itself
 * as its last step.
 */
#include "Core/WorldMap.h"

#include "Core/Map.h"
#include "Core/Scene.h"
#include "Core/WarpZone.h"
#include "Core/Zone.h"
#include "utils/Logger.h"
#include "utils/ScriptLoader.h"
#include "utils/StringFunctions.h"
#include "utils/TextBlock.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <istream>
#include <ostream>
#include <sstream>

namespace ombel
{

namespace
{

// Gives -1 both at the end of the stream and for a word that does not convert; such a word is
// consumed all the same.
int readInt(std::istream& stream)
{
    std::string word;
    int value = -1;
    if (!(stream >> word) || !tools::fromString(value, word, std::dec))
        return -1;
    return value;
}

// Backslashes become slashes so that paths written in the Windows style work elsewhere. A path
// ends at the first white space.
std::string readPath(std::istream& stream)
{
    std::string word;
    stream >> word;
    std::replace(word.begin(), word.end(), '\\', '/');
    return word;
}

// The maps go first, while the zone that lists them still exists.
void deleteWithMaps(Zone* zone)
{
    for (Map* map : zone->getMaps())
        delete map;
    delete zone;
}

// Walks the zones for their maps before the scene goes, since the scene is the only way to reach
// them here.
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

// Copies only the base part, so a clone starts without the scenes. Sharing the pointers would make
// both destructors delete the same scenes.
WorldMap::WorldMap(const WorldMap& other) : tools::Scriptable(other) {}

WorldMap::~WorldMap()
{
    clear();
}

WorldMap* WorldMap::clone() const
{
    return new WorldMap(*this);
}

// Finds only maps present at the last rebuildIndex; null for any other id.
Map* WorldMap::getMap(int id) const
{
    const auto found = m_mapsById.find(id);
    return found != m_mapsById.end() ? found->second : nullptr;
}

// Takes ownership of a non-null scene whatever the result: on a duplicate file name the first
// scene stays and the new one is deleted, so the caller must not use it after false.
bool WorldMap::addScene(const std::string& fileName, Scene* scene)
{
    if (scene == nullptr)
        return false;
    scene->releaseReadMaps();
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
            // When two maps share an id, the one visited last wins.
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
    // The index points at maps that were just deleted, so it must be emptied together with the
    // scenes.
    m_mapsById.clear();
}

// Load obtains the object for each "Map" block here and takes ownership of it.
Map* WorldMap::createMap(int id)
{
    return new Map(id);
}

// Called by save right after the opening brace, before the scenes; here it adds nothing.
void WorldMap::printExtra(std::ostream& /*stream*/) const {}

// Receives words that load does not know directly inside the "WorldMap" block. It consumes
// nothing, so load goes on with the very next word.
void WorldMap::readWord(const std::string& /*word*/, std::istream& /*stream*/) {}

void WorldMap::loadScene(const std::string& path)
{
    std::unique_ptr<tools::Scriptable> object = tools::ScriptLoader::getInstance()->loadFile(path);
    // Ownership is released only once the cast succeeds; an object of another type is destroyed
    // with the unique_ptr.
    if (auto* scene = dynamic_cast<Scene*>(object.get()))
    {
        object.release();
        // The index is not touched here, so getMap does not see the new maps until rebuildIndex
        // runs.
        addScene(path, scene);
    }
}

bool WorldMap::save(const std::string& folder, const std::string& fileName) const
{
    const std::string name = fileName.empty() ? std::string("worldMap") : fileName;
    std::error_code ignored;
    // The error code overload does not throw when the folder cannot be made. Only the last level
    // of the path is created.
    if (!folder.empty())
        std::filesystem::create_directory(folder, ignored);
    std::ostringstream text;
    text << "WorldMap\n{\n";
    printExtra(text);
    for (const auto& [sceneFile, scene] : m_scenes)
    {
        text << "Scene " << scene->getName() << "\n{\nfilename " << sceneFile << "\n";
        for (const Zone* zone : scene->getZones())
        {
            text << "Zone " << zone->getName() << "\n{\n";
            for (Map* map : zone->getMaps())
            {
                text << "Map " << map->getId() << "\n{\nfilename " << map->getPath() << "\n";
                text << "position " << kinra::Vector2<float>(map->getPosition().x, map->getPosition().y) << "\n";
                text << "size " << map->getSize() << "\n";
                for (const auto& [direction, warp] : map->getWarpZones())
                    text << "adjacentMap " << warp.getTarget() << " " << direction << "\n";
                map->printWorldMapExtra(text);
                text << "}\n";
            }
            text << "}\n";
        }
        text << "}\n";
    }
    text << "}";
    // Folder "maps" with an empty file name gives "maps/worldMap".
    return tools::saveIndented(text.str(), folder.empty() ? name : folder + "/" + name);
}

// Reads word by word, with block naming the innermost open block and so which keys are understood.
// Present scenes are not cleared: loaded ones are added, and a file name already stored keeps its
// old scene.
bool WorldMap::load(const std::string& path)
{
    std::ifstream file(path);
    if (!file)
    {
        tools::Logger::print(stdout, " Error while loading file : %s\n", path.c_str());
        return false;
    }
    // The block being read; what is read so far is owned here until it is stored.
    std::unique_ptr<Scene> scene;
    std::unique_ptr<Zone> zone;
    std::unique_ptr<Map> map;
    std::string block;
    std::vector<std::string> enclosing;
    const auto open = [&](const std::string& name)
    {
        // Opening "Zone" inside "Scene" saves "Scene" on the stack, and close brings it back as
        // the current block.
        enclosing.push_back(block);
        block = name;
    };
    const auto close = [&]
    {
        block = enclosing.empty() ? std::string() : enclosing.back();
        if (!enclosing.empty())
            enclosing.pop_back();
    };
    // An optional name word, then "{": whether the block opened.
    const auto nameThenBrace = [&file](auto& object)
    {
        std::string word;
        if (!(file >> word))
            return false;
        // The name is optional because save writes an empty name as nothing, which leaves "{" as
        // the next word.
        if (word != "{")
        {
            object.setName(word);
            if (!(file >> word))
                return false;
        }
        return word == "{";
    };
    std::string word;
    while (file >> word)
    {
        if (block.empty())
        {
            if (word == "WorldMap" && file >> word && word == "{")
                block = "WorldMap";
        }
        else if (block == "WorldMap")
        {
            if (word == "Scene")
            {
                scene = std::make_unique<Scene>();
                if (nameThenBrace(*scene))
                    open("Scene");
                else
                    deleteWithMaps(scene.release());
            }
            else if (word == "}")
                block.clear();
            else
                readWord(word, file);
        }
        else if (block == "Scene" && scene)
        {
            if (word == "filename")
                scene->setFileName(readPath(file));
            else if (word == "Zone")
            {
                zone = std::make_unique<Zone>();
                if (nameThenBrace(*zone))
                    open("Zone");
                else
                    zone.reset();
            }
            else if (word == "}")
            {
                // The key is copied out first: within one call, release could run before
                // getFileName and leave scene null.
                const std::string key = scene->getFileName();
                addScene(key, scene.release());
                close();
            }
        }
        else if (block == "Zone" && zone)
        {
            if (word == "Map")
            {
                // The map stays owned here until its closing brace; without a "{" after the id it
                // is dropped.
                map.reset(createMap(readInt(file)));
                if (file >> word && word == "{")
                    open("Map");
                else
                    map.reset();
            }
            else if (word == "}")
            {
                scene->addZone(zone.release());
                close();
            }
        }
        else if (block == "Map" && map)
        {
            if (word == "filename")
                map->setPath(readPath(file));
            else if (word == "position")
            {
                kinra::Vector2<float> position(map->getPosition().x, map->getPosition().y);
                file >> position;
                map->setPosition(position.x, position.y);
            }
            else if (word == "size")
            {
                kinra::Vector2<float> size = map->getSize();
                file >> size;
                map->setSize(size);
            }
            else if (word == "adjacentMap")
            {
                // Two separate statements fix the reading order, which must match save:
                // "adjacentMap 12 4" is target 12, direction 4. As arguments of one call the order
                // would be unspecified.
                const int target = readInt(file);
                const int direction = readInt(file);
                // The outline holds no border segment, so the warp zone gets a null limit.
                map->addWarpZone(nullptr, direction, false, target);
            }
            else if (word == "}")
            {
                zone->addMap(map.release());
                close();
            }
            else
                map->readWorldMapAttribute(word, std::string());
        }
    }
    // Blocks left open at the end were not stored.
    if (zone)
        deleteWithMaps(zone.release());
    // A zone joins its scene only at its closing brace, so an unfinished zone is not in the scene
    // and no map is deleted twice. An unfinished map goes with its unique_ptr.
    if (scene)
        deleteWithMaps(scene.release());
    // From here on getMap finds the loaded maps. The result is true even if blocks were left open;
    // false is only for a file that could not be opened.
    rebuildIndex();
    return true;
}

void WorldMap::printContent() const
{
    std::size_t zones = 0;
    std::size_t maps = 0;
    for (const auto& entry : m_scenes)
    {
        for (const Zone* zone : entry.second->getZones())
        {
            ++zones;
            maps += zone->getMaps().size();
        }
    }
    tools::Logger::print(stdout, "WorldMap content : \n%zu Scenes\n%zu Zones\n%zu Maps\n\n", m_scenes.size(), zones,
                         maps);
}

} // namespace ombel
