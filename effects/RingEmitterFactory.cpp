/*
 * Creates ring emitters by type name, allocating a new one on each create call.
 */
#include "effects/RingEmitterFactory.h"

#include "effects/RingEmitter.h"

namespace ombel
{

std::string RingEmitterFactory::getName() const
{
    return "Ring";
}

ParticleEmitter* RingEmitterFactory::create(ParticleSystem* system) const
{
    return new RingEmitter(system);
}

} // namespace ombel
