/*
 * Pairs the name "Point", also set by PointEmitter's constructor, with creating such an emitter.
 */
#include "effects/PointEmitterFactory.h"

#include "effects/PointEmitter.h"

namespace ombel
{

std::string PointEmitterFactory::getName() const
{
    return "Point";
}

ParticleEmitter* PointEmitterFactory::create(ParticleSystem* system) const
{
    return new PointEmitter(system);
}

} // namespace ombel
