// Feeds arbitrary bytes to the script loader as a file of geometric and bounding shape blocks.
#include "Physics/BoundingConvex.h"
#include "Physics/BoundingShape.h"
#include "Physics/GeometryPrototypes.h"
#include "fuzz/FuzzSupport.h"
#include "utils/Logger.h"
#include "utils/ScriptLoader.h"
#include "utils/Scriptable.h"
#include "utils/TextBlock.h"

#include <cmath>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace
{

/// Asks a bounding shape everything the world step asks; its kind must describe its shape and its inverse
/// inertia must be a finite number.
void query(tools::Scriptable& object)
{
    auto* shape = dynamic_cast<kinra::BoundingShape*>(&object);
    if (!shape)
        return;
    if (shape->getKind() != kinra::BoundingShape::kindOf(shape->getShape()))
        std::abort();
    for (float mass : {0.0f, 1.0f, 12.5f})
    {
        if (!std::isfinite(shape->getInverseInertia(mass)))
            std::abort();
    }
    shape->getRadius();
    shape->getCenterPoint();
    shape->getRotatedShape();
    if (auto* convex = dynamic_cast<kinra::BoundingConvex*>(shape))
    {
        std::vector<kinra::Vector2<float>> axes;
        std::vector<kinra::Vector2<float>> work;
        convex->collectAxes(axes, work);
        for (const kinra::Vector2<float>& axis : axes)
        {
            if (axis.x == 0 && axis.y == 0)
                std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "keoli-fuzz-shapes-XXXXXX").string();
    std::filesystem::current_path(::mkdtemp(pattern.data()));
    tools::Logger::getInstance()->setPrintHook(fuzzsupport::discard);
    // The word readers report syntax errors on the standard error stream.
    std::cerr.setstate(std::ios::badbit);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (!fuzzsupport::writeScriptInput(data, size, "input.txt"))
        return 0;

    kinra::registerGeometryPrototypes();
    tools::ScriptLoader* loader = tools::ScriptLoader::getInstance();
    if (std::unique_ptr<tools::Scriptable> object = loader->loadFile("input.txt"))
    {
        query(*object);
        std::ostringstream printed;
        object->print(printed);
        // A file that could not be written is not read back (it would be the last input's).
        std::unique_ptr<tools::Scriptable> reread;
        if (tools::saveIndented(printed.str(), "saved.txt"))
            reread = loader->loadFile("saved.txt");
        if (reread)
        {
            std::ostringstream again;
            reread->print(again);
        }
    }
    tools::ScriptLoader::destroyInstance();
    return 0;
}
