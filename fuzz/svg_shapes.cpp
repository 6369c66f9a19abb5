// Feeds arbitrary bytes to a physics group as an SVG collision-shape file.
#include "Physics/PhysicGroup.h"
#include "fuzz/FuzzSupport.h"
#include "utils/Logger.h"

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{

std::string inputPath;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "keoli-fuzz-XXXXXX").string();
    const std::filesystem::path directory = ::mkdtemp(pattern.data());
    inputPath = (directory / "input.svg").string();
    tools::Logger::getInstance()->setPrintHook(fuzzsupport::discard);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::ofstream(inputPath, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    // Every element with an id, then only those whose id holds "collider". Most inputs fail to load: only a
    // crash, a leak or undefined behaviour is a finding.
    kinra::PhysicGroup group(1);
    static_cast<void>(group.loadSvg("", inputPath));
    static_cast<void>(group.loadSvg("collider", inputPath));
    group.translate(kinra::Vector2<float>(10, -10));
    kinra::PhysicGroup copy(group);
    return 0;
}
