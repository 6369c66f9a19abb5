// Feeds arbitrary bytes as a ".scene" file to MapManager::loadScene and as a world-map file to WorldMap::load, in a
// scratch directory holding one map file ("tile.map") that Map lines may name. A scene read is made current, written
// back with both scene writers, read again from what was written and unloaded; a world map read is saved, loaded
// again and cleared. Inputs that could name a file outside the scratch directory are not read as scenes. Inline maps
// may make textures: run it under an X server.
#include "Core/Map.h"
#include "Core/MapManager.h"
#include "Core/Scene.h"
#include "Core/WorldMap.h"
#include "Core/Zone.h"
#include "Core/ZoneLayerParallax.h"
#include "Physics/PhysicManager.h"
#include "fuzz/GraphicsRun.h"
#include "fuzz/MapClasses.h"
#include "utils/ScriptLoader.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace
{

void writeFile(const char* name, const std::string& text)
{
    std::ofstream(name, std::ios::binary | std::ios::trunc)
        .write(text.data(), static_cast<std::streamsize>(text.size()));
}

void exerciseScene(const std::string& text)
{
    writeFile("in.scene", text);
    ombel::MapManager* manager = ombel::MapManager::getInstance();
    if (manager->loadScene("in.scene", "text"))
    {
        for (const auto& entry : manager->getScenes())
        {
            const std::vector<ombel::Zone*> zones = entry.second->getZones();
            if (!zones.empty() && !zones.front()->getMaps().empty())
                manager->setCurrentMap(zones.front()->getMaps().front());
            static_cast<void>(entry.second->saveToFile("saved", ""));
        }
        static_cast<void>(manager->writeSceneFiles("written/"));
        manager->unloadAllScenes();
        for (const auto& file : std::filesystem::directory_iterator("written"))
            static_cast<void>(manager->loadScene(file.path().string(), "text"));
        manager->unloadAllScenes();
    }
    std::filesystem::remove_all("written");
    std::filesystem::remove_all("saved");
    std::filesystem::create_directory("written");
    kinra::PhysicManager::getInstance()->flushPending();
}

void exerciseWorldMap(const std::string& text)
{
    writeFile("in.world", text);
    ombel::WorldMap world;
    if (!world.load("in.world"))
        return;
    world.printContent();
    if (!world.save("", "out.world"))
        return;
    ombel::WorldMap reread;
    static_cast<void>(reread.load("out.world"));
    reread.clear();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::enterGraphicsRun();
    fuzzsupport::addPrototype<ombel::Scene>("Scene");
    fuzzsupport::addPrototype<ombel::Zone>("Zone");
    fuzzsupport::addPrototype<ombel::ZoneLayerParallax>("ZoneLayerParallax");
    fuzzsupport::registerMapClasses();
    writeFile("tile.map",
              "Map tile\n{\nid 7\nsize { x 640 y 480 }\nlayers\n{\nMapLayer 1\n{\nSprite 3\n{\n}\n}\n}\n}\n");
    std::filesystem::create_directory("written");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (!fuzzsupport::leavesScratch(text))
        exerciseScene(text);
    exerciseWorldMap(text);
    return 0;
}
