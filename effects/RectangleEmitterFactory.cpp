/*
 * Creates rectangle emitters by type name; each create call allocates a new one for the given
 * system.
 */
#include "effects/RectangleEmitterFactory.h"

#include "effects/RectangleEmitter.h"

namespace ombel
{

std::string RectangleEmitterFactory::getName() const
{
    return "Rectangle";
}

ParticleEmitter* RectangleEmitterFactory::create(ParticleSystem* system) const
{
    return new RectangleEmitter(system);
}

} // namespace ombel
