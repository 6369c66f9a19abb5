// Feeds arbitrary bytes to the resource manager as a sprite-sheet atlas, an animation atlas, an animation file
// and a resource list. Frames may name files that exist (the inputs themselves), so run it under an X server.
#include "Core/DataManager.h"
#include "fuzz/GraphicsRun.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace
{

void write(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(text.data(), static_cast<std::streamsize>(text.size()));
}

/// Paths are taken relative to the scratch directory; inputs that could name anything outside it are skipped.
bool leavesScratch(const std::string& text)
{
    for (const char* mark : {"..", "=\"/", "='/", "&#", "/dev", "/proc", "/sys"})
    {
        if (text.find(mark) != std::string::npos)
            return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::enterScratchDirectory();
    std::filesystem::create_directories("sheet");
    std::filesystem::create_directories("anim");
    fuzzsupport::keepGraphicsContext();
    std::cout.setstate(std::ios::failbit);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (leavesScratch(text))
        return 0;
    write("sheet/in.txt", text);
    write("anim/in.anim", text);
    write("in.cfg", text);

    ombel::DataManager* manager = ombel::DataManager::getInstance();
    // Most inputs fail to load: only a crash, a leak or undefined behaviour is a finding.
    static_cast<void>(manager->loadSpriteSheet("sheet/in.txt", "Fuzz"));
    std::istringstream atlas(text);
    static_cast<void>(manager->loadAnimationSheet(atlas, "sheet/in.anm", "Fuzz"));
    static_cast<void>(manager->loadAnimation("anim/in.anim", "Fuzz"));
    static_cast<void>(manager->loadResourceFile("in.cfg"));
    manager->getGroups();
    manager->getAnimationsOfGroup("Fuzz");
    manager->unloadAnimation("sheet/in.anm");
    manager->unloadAnimation("anim/in.anim");
    manager->unloadImage("sheet/in.txt", nullptr, false);
    ombel::DataManager::destroyInstance();
    return 0;
}
