#ifndef TESTS_E2E_LEVELPROBES_H
#define TESTS_E2E_LEVELPROBES_H

namespace e2e
{

class Probes;

/// Adds each level's own probes (named "<level>.<what>") to the game's; the driver calls it once before reading a
/// script, so a route may use them.
void registerLevelProbes(Probes& probes);

} // namespace e2e

#endif
