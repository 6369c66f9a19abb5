// Feeds arbitrary bytes to the animation model readers: as a model file (AnimationModel::loadFromFile, and the
// resource manager's loadAnimationModel, get and unload) and as a script file of "AnimationModel" blocks read by the
// script loader. Every model read is checked: no empty key or name, no blank inside a name, each key
// looked up gives its names, a copy holds the same table, and removing every name empties each key.
#include "Core/DataManager.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/MapClasses.h"
#include "graphics/AnimationModel.h"
#include "utils/ScriptLoader.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>
#include <string>

namespace
{

void check(bool holds, const char* what)
{
    if (!holds)
    {
        std::fprintf(stderr, "animation model: %s\n", what);
        std::abort();
    }
}

void exercise(const ombel::AnimationModel& model)
{
    for (const auto& entry : model.getTable())
    {
        check(!entry.first.empty(), "an empty key");
        for (const std::string& name : entry.second)
            check(!name.empty() && name.find(' ') == std::string::npos, "an empty name or one with a blank");
        check(model.getAnimations(entry.first) == entry.second, "a key looked up gives other names");
    }
    check(model.getFirstAnimations() ==
              (model.getTable().empty() ? std::set<std::string>() : model.getTable().begin()->second),
          "the first key's names differ");

    const std::unique_ptr<ombel::AnimationModel> copy(model.clone());
    check(copy->getTable() == model.getTable() && copy->getName() == model.getName(), "a copy differs");
    for (const auto& entry : model.getTable())
    {
        for (const std::string& name : entry.second)
            check(copy->removeAnimation(entry.first, name), "a name held could not be removed");
        check(copy->getAnimations(entry.first).empty(), "a key keeps names after all were removed");
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::enterScratchDirectory();
    fuzzsupport::addPrototype<ombel::AnimationModel>("AnimationModel");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    // Script files may name dependency files: only inputs that stay in the scratch directory are read.
    if (fuzzsupport::leavesScratch(text))
        return 0;
    std::ofstream("in.model", std::ios::binary | std::ios::trunc)
        .write(text.data(), static_cast<std::streamsize>(text.size()));

    ombel::AnimationModel model;
    check(model.loadFromFile("in.model"), "an existing file did not open");
    exercise(model);

    ombel::DataManager* resources = ombel::DataManager::getInstance();
    if (resources->loadAnimationModel("in.model", "General"))
    {
        const ombel::AnimationModel* kept = resources->getAnimationModel(model.getName(), "General");
        check(kept != nullptr, "a loaded model is not found by its name");
        exercise(*kept);
        resources->unloadAnimationModel(model.getName());
    }

    std::unique_ptr<tools::Scriptable> loaded = tools::ScriptLoader::getInstance()->loadFile("in.model");
    if (const auto* read = dynamic_cast<const ombel::AnimationModel*>(loaded.get()))
        exercise(*read);
    return 0;
}
