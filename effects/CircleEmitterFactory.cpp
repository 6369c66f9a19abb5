/*
 * Creates circle emitters on the heap under the same type name that CircleEmitter gives its base.
 */
#include "effects/CircleEmitterFactory.h"

#include "effects/CircleEmitter.h"

namespace ombel
{

std::string CircleEmitterFactory::getName() const
{
    return "Circle";
}

ParticleEmitter* CircleEmitterFactory::create(ParticleSystem* system) const
{
    return new CircleEmitter(system);
}

} // namespace ombel
