/*
 * Supplies DirectionRandomizerAffector objects through the generic factory interface; the new
 * affector starts with its class defaults and the given system.
 */
#include "effects/DirectionRandomizerAffectorFactory.h"

#include "effects/DirectionRandomizerAffector.h"

namespace ombel
{

std::string DirectionRandomizerAffectorFactory::getName() const
{
    return "DirectionRandomizer";
}

ParticleAffector* DirectionRandomizerAffectorFactory::create(ParticleSystem* system) const
{
    return new DirectionRandomizerAffector(system);
}

} // namespace ombel
