/*
 * Creates heap-allocated affectors that already point at their system, for callers that know only
 * the base factory type.
 */
#include "effects/LinearForceAffectorFactory.h"

#include "effects/LinearForceAffector.h"

namespace ombel
{

std::string LinearForceAffectorFactory::getName() const
{
    return "LinearForce";
}

ParticleAffector* LinearForceAffectorFactory::create(ParticleSystem* system) const
{
    return new LinearForceAffector(system);
}

} // namespace ombel
