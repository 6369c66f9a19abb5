#ifndef OMBEL_PARTICLEPROTOTYPES_H
#define OMBEL_PARTICLEPROTOTYPES_H

#include "utils/ScriptLoader.h"

namespace ombel
{

/// Files the prototypes of "ParticleSystem", the four emitter and the five affector blocks in factory (replacing
/// what was filed under those names).
void registerParticlePrototypes(tools::ScriptLoader::Factory& factory);

} // namespace ombel

#endif
