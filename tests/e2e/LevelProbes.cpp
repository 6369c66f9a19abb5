#include "tests/e2e/LevelProbes.h"

#include "game/enemies/Guard_ISO.h"
#include "game/levels/Level3.h"
#include "tests/e2e/Probes.h"

#include <algorithm>
#include <string>

namespace e2e
{

void registerLevelProbes(Probes& probes)
{
    // Each level adds its lines here, as probes.add("forest.barrier", ...).
    probes.add("village.inside", [] { return std::string(insideHouse ? "1" : "0"); });
    probes.add("village.found",
               []
               {
                   return std::to_string(std::count_if(questObjects.begin(), questObjects.end(),
                                                       [](const auto& object) { return object->taken; }));
               });
    probes.add("village.alerted", [] { return std::string(guardAlerted ? "1" : "0"); });
}

} // namespace e2e
