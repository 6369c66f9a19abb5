/*
 * Supplies DynamicAffector objects through the generic factory interface; they stay inactive until
 * given a group number.
 */
#include "effects/DynamicAffectorFactory.h"

#include "effects/DynamicAffector.h"

namespace ombel
{

std::string DynamicAffectorFactory::getName() const
{
    return "Physicalize";
}

ParticleAffector* DynamicAffectorFactory::create(ParticleSystem* system) const
{
    return new DynamicAffector(system);
}

} // namespace ombel
