/*
 * Defines the virtual destructor that lets factories be deleted through the base type.
 */
#include "effects/ParticleAffectorFactory.h"

namespace ombel
{

ParticleAffectorFactory::~ParticleAffectorFactory() = default;

} // namespace ombel
