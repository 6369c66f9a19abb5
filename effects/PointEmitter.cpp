/*
 * Tags emitters as "Point" and clones them through the defaulted copy constructor.
 */
#include "effects/PointEmitter.h"

namespace ombel
{

PointEmitter::PointEmitter(ParticleSystem* system) : ParticleEmitter(system)
{
    setTypeName("Point");
}

PointEmitter* PointEmitter::clone() const
{
    return new PointEmitter(*this);
}

} // namespace ombel
