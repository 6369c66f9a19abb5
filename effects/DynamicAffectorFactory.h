#ifndef OMBEL_DYNAMICAFFECTORFACTORY_H
#define OMBEL_DYNAMICAFFECTORFACTORY_H

#include "effects/ParticleAffectorFactory.h"

namespace ombel
{

/// Makes ombel::DynamicAffector under the type name "Physicalize".
class DynamicAffectorFactory : public ParticleAffectorFactory
{
public:
    std::string getName() const override;
    ParticleAffector* create(ParticleSystem* system) const override;
};

} // namespace ombel

#endif
