/*
 * Creates rotation affectors by type name, allocating a new one on each create call.
 */
#include "effects/RotationAffectorFactory.h"

#include "effects/RotationAffector.h"

namespace ombel
{

std::string RotationAffectorFactory::getName() const
{
    return "Rotator";
}

ParticleAffector* RotationAffectorFactory::create(ParticleSystem* system) const
{
    return new RotationAffector(system);
}

} // namespace ombel
