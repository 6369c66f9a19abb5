#include "effects/ParticleSystem.h"

namespace ombel
{

ParticleSystem* ParticleSystem::clone() const
{
    return new ParticleSystem(*this);
}

} // namespace ombel
