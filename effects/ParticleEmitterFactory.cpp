/*
 * Gives the abstract emitter factory its virtual destructor, defined out of line.
 */
#include "effects/ParticleEmitterFactory.h"

namespace ombel
{

ParticleEmitterFactory::~ParticleEmitterFactory() = default;

} // namespace ombel
