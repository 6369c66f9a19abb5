// Feeds arbitrary bytes as a map file to Map::loadFromFile and to the script loader, in a scratch directory, then
// initialises, updates, writes and deinitialises what was read. Backgrounds may make textures: run it under an X
// server.
#include "Core/Map.h"
#include "Physics/PhysicManager.h"
#include "fuzz/GraphicsRun.h"
#include "fuzz/MapClasses.h"
#include "utils/ScriptLoader.h"

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace
{

void exercise(ombel::Map& map)
{
    map.init();
    map.update();
    std::ostringstream written;
    map.writeBlock(written);
    map.findWarpCrossing();
    map.deinit();
    kinra::PhysicManager::getInstance()->flushPending();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::enterGraphicsRun();
    fuzzsupport::registerMapClasses();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (fuzzsupport::leavesScratch(text))
        return 0;
    std::ofstream("in.map", std::ios::binary | std::ios::trunc)
        .write(text.data(), static_cast<std::streamsize>(text.size()));

    {
        ombel::Map map;
        if (map.loadFromFile("in.map"))
            exercise(map);
    }
    std::unique_ptr<tools::Scriptable> loaded = tools::ScriptLoader::getInstance()->loadFile("in.map");
    if (auto* map = dynamic_cast<ombel::Map*>(loaded.get()))
        exercise(*map);
    loaded.reset();
    kinra::PhysicManager::getInstance()->flushPending();
    return 0;
}
