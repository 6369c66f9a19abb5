#ifndef OMBEL_SCALEAFFECTORFACTORY_H
#define OMBEL_SCALEAFFECTORFACTORY_H

#include "effects/ParticleAffectorFactory.h"

namespace ombel
{

/// Makes ombel::ScaleAffector under the type name "Scaler".
class ScaleAffectorFactory : public ParticleAffectorFactory
{
public:
    std::string getName() const override;
    ParticleAffector* create(ParticleSystem* system) const override;
};

} // namespace ombel

#endif
