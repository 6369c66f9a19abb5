#ifndef OMBEL_PARTICLEAFFECTORFACTORY_H
#define OMBEL_PARTICLEAFFECTORFACTORY_H

#include <string>

namespace ombel
{

class ParticleAffector;
class ParticleSystem;

/// Makes the affectors of one type name for the particle manager.
class ParticleAffectorFactory
{
public:
    ParticleAffectorFactory() = default;
    ParticleAffectorFactory(const ParticleAffectorFactory&) = delete;
    ParticleAffectorFactory& operator=(const ParticleAffectorFactory&) = delete;
    virtual ~ParticleAffectorFactory();

    /// The type name the factory is filed under.
    virtual std::string getName() const = 0;
    /// A new affector of the factory's type owned by system (not added to its list), owned by the caller.
    virtual ParticleAffector* create(ParticleSystem* system) const = 0;
};

} // namespace ombel

#endif
