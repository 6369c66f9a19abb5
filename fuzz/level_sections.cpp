// Feeds arbitrary bytes to the level files' readers: as a level list (the section files it names) and as a
// level-section text, then moves the parsed layers for a few view centres and looks screens up around them.
#include "fuzz/FuzzSupport.h"
#include "game/states/LevelRegistry.h"
#include "game/states/LevelSection.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    tools::Logger::getInstance()->setPrintHook(fuzzsupport::discard);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    // Only the names: a list may name any path, and nothing here opens a file.
    for (const std::string& file : LevelRegistry::listedFiles(text))
    {
        if (file.size() > size)
            __builtin_trap();
    }

    const auto section = LevelSection::fromText(text);
    const float centres[][2] = {{640.f, 360.f}, {0.f, 0.f}, {-1e30f, 1e30f}, {1280.f, 720.f}, {3.4e38f, -3.4e38f}};
    for (const auto& centre : centres)
    {
        section->updateParallaxAt(centre[0], centre[1]);
        const CameraZone* zone = section->findZoneAt(centre[0], centre[1]);
        if (zone != nullptr &&
            (zone < section->getZones().data() || zone >= section->getZones().data() + section->getZones().size()))
            __builtin_trap();
        for (const auto& layer : section->getLayers())
        {
            for (const LevelElement& element : layer.second)
            {
                if (element.sprite != nullptr)
                    __builtin_trap();
            }
        }
    }
    return 0;
}
