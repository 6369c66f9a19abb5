#ifndef TESTS_SCRIPTING_CUTSCENEFILES_H
#define TESTS_SCRIPTING_CUTSCENEFILES_H

#include "scripting/Cutscene.h"
#include "support/ScriptTestSupport.h"
#include "utils/ScriptLoader.h"

#include <memory>
#include <string>

namespace testsupport
{

/// Registers the Cutscene prototype with the script loader (the loader the fixture resets).
inline void registerCutscene()
{
    tools::ScriptLoader::getInstance()->getClassFactory().add("Cutscene", std::make_unique<ombel::Cutscene>(), true);
}

/// The cutscene the script loader reads from a file "scene.txt" holding text in the fixture's scratch directory;
/// null when the file yields none.
inline std::unique_ptr<ombel::Cutscene> loadCutscene(const ScriptFixture& scripts, const std::string& text)
{
    std::unique_ptr<tools::Scriptable> loaded =
        tools::ScriptLoader::getInstance()->loadFile(scripts.write("scene.txt", text));
    auto* cutscene = dynamic_cast<ombel::Cutscene*>(loaded.get());
    if (cutscene == nullptr)
        return nullptr;
    loaded.release();
    return std::unique_ptr<ombel::Cutscene>(cutscene);
}

} // namespace testsupport

#endif
