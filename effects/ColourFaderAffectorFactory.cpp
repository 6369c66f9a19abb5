/*
 * Supplies ColourFaderAffector objects through the generic factory interface, passing the particle
 * system on to the affector's constructor.
 */
#include "effects/ColourFaderAffectorFactory.h"

#include "effects/ColourFaderAffector.h"

namespace ombel
{

std::string ColourFaderAffectorFactory::getName() const
{
    return "ColourFader";
}

ParticleAffector* ColourFaderAffectorFactory::create(ParticleSystem* system) const
{
    return new ColourFaderAffector(system);
}

} // namespace ombel
