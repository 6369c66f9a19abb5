// Feeds arbitrary bytes to the script loader as a file of particle system blocks; each system read is printed,
// read back, started and updated a few frames without a render target.
#include "Physics/GeometryPrototypes.h"
#include "effects/ParticlePrototypes.h"
#include "effects/ParticleSystem.h"
#include "fuzz/FuzzSupport.h"
#include "graphics/Color.h"
#include "graphics/Shape.h"
#include "utils/ScriptLoader.h"
#include "utils/Scriptable.h"
#include "utils/TextBlock.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace
{

void registerClasses()
{
    tools::ScriptLoader::Factory& factory = tools::ScriptLoader::getInstance()->getClassFactory();
    ombel::registerParticlePrototypes(factory);
    factory.add("Shape", std::make_unique<ombel::Shape>(), true);
    factory.add("Color", std::make_unique<ombel::Color>(), true);
    kinra::registerGeometryPrototypes();
}

/// Prints the system, reads the print back (it must read as a system that prints the same) and runs it.
void exercise(ombel::ParticleSystem& system)
{
    std::ostringstream printed;
    system.print(printed);
    std::istringstream again(printed.str());
    std::string header;
    std::string brace;
    tools::getLine(again, header);
    tools::getLine(again, brace);
    std::unique_ptr<tools::Scriptable> reread = tools::ScriptLoader::getInstance()->readBlock(again, header);
    auto* copy = dynamic_cast<ombel::ParticleSystem*>(reread.get());
    if (copy == nullptr)
        std::abort();
    std::ostringstream printedAgain;
    copy->print(printedAgain);
    if (printedAgain.str() != printed.str())
    {
        std::fprintf(stderr, "printed:\n%s\nprinted again:\n%s\n", printed.str().c_str(), printedAgain.str().c_str());
        std::abort();
    }

    // Large pools only cost time here: the capacity code is tested on its own.
    copy->setAllowedParticles(std::min(copy->getAllowedParticles(), 300));
    copy->setActive(true);
    copy->start();
    for (float dt : {0.016f, 0.025f, 0.5f, 0.0f, 0.025f})
        copy->update(dt);
    copy->stop();
    copy->start();
    copy->update(0.025f);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::enterScratchDirectory();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (!fuzzsupport::writeScriptInput(data, size, "input.txt"))
        return 0;

    std::srand(1);
    registerClasses();
    if (std::unique_ptr<tools::Scriptable> object = tools::ScriptLoader::getInstance()->loadFile("input.txt"))
    {
        if (auto* system = dynamic_cast<ombel::ParticleSystem*>(object.get()))
            exercise(*system);
    }
    tools::ScriptLoader::destroyInstance();
    return 0;
}
