#ifndef OMBEL_PARTICLESYSTEM_H
#define OMBEL_PARTICLESYSTEM_H

#include "utils/Scriptable.h"

namespace ombel
{

/// A set of particles with the emitters and affectors that drive them. Read from script blocks through its registered
/// prototype.
class ParticleSystem : public tools::Scriptable
{
public:
    ParticleSystem() = default;

    ParticleSystem* clone() const override;
};

} // namespace ombel

#endif
