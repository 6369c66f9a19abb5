#include "tests/e2e/LevelProbes.h"

#include "tests/e2e/Probes.h"

namespace e2e
{

void registerLevelProbes(Probes& /*probes*/)
{
    // No level has probes of its own yet: each level adds its lines here, as probes.add("forest.barrier", ...).
}

} // namespace e2e
