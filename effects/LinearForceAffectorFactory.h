#ifndef OMBEL_LINEARFORCEAFFECTORFACTORY_H
#define OMBEL_LINEARFORCEAFFECTORFACTORY_H

#include "effects/ParticleAffectorFactory.h"

namespace ombel
{

/// Makes ombel::LinearForceAffector under the type name "LinearForce".
class LinearForceAffectorFactory : public ParticleAffectorFactory
{
public:
    std::string getName() const override;
    ParticleAffector* create(ParticleSystem* system) const override;
};

} // namespace ombel

#endif
