#ifndef OMBEL_PARTICLEEMITTERFACTORY_H
#define OMBEL_PARTICLEEMITTERFACTORY_H

#include <string>

namespace ombel
{

class ParticleEmitter;
class ParticleSystem;

/// Makes the emitters of one type name for the particle manager.
class ParticleEmitterFactory
{
public:
    ParticleEmitterFactory() = default;
    ParticleEmitterFactory(const ParticleEmitterFactory&) = delete;
    ParticleEmitterFactory& operator=(const ParticleEmitterFactory&) = delete;
    virtual ~ParticleEmitterFactory();

    /// The type name the factory is filed under.
    virtual std::string getName() const = 0;
    /// A new emitter of the factory's type owned by system (not added to its list), owned by the caller.
    virtual ParticleEmitter* create(ParticleSystem* system) const = 0;
};

} // namespace ombel

#endif
