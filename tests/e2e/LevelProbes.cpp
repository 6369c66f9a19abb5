#include "tests/e2e/LevelProbes.h"

#include "game/enemies/DemoniacGuard.h"
#include "game/entities/EntityServices.h"
#include "game/levels/Level3Prison.h"
#include "tests/e2e/Probes.h"

#include <string>

namespace e2e
{

void registerLevelProbes(Probes& probes)
{
    // Each level adds its lines here, as probes.add("forest.barrier", ...).
    probes.add("prison.progress",
               []
               {
                   const Level3Prison* prison = currentStateAs<Level3Prison>();
                   return prison == nullptr ? std::string("-") : std::to_string(prison->progress);
               });
    probes.add("prison.destroyed", [] { return std::to_string(demoniacGuardsDestroyed); });
}

} // namespace e2e
