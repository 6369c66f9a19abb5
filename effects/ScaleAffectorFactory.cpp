/*
 * Creates scale affectors by type name, allocating a new one on each create call.
 */
#include "effects/ScaleAffectorFactory.h"

#include "effects/ScaleAffector.h"

namespace ombel
{

std::string ScaleAffectorFactory::getName() const
{
    return "Scaler";
}

ParticleAffector* ScaleAffectorFactory::create(ParticleSystem* system) const
{
    return new ScaleAffector(system);
}

} // namespace ombel
