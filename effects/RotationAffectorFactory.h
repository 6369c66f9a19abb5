#ifndef OMBEL_ROTATIONAFFECTORFACTORY_H
#define OMBEL_ROTATIONAFFECTORFACTORY_H

#include "effects/ParticleAffectorFactory.h"

namespace ombel
{

/// Makes ombel::RotationAffector under the type name "Rotator".
class RotationAffectorFactory : public ParticleAffectorFactory
{
public:
    std::string getName() const override;
    ParticleAffector* create(ParticleSystem* system) const override;
};

} // namespace ombel

#endif
