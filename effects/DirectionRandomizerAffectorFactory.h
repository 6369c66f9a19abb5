#ifndef OMBEL_DIRECTIONRANDOMIZERAFFECTORFACTORY_H
#define OMBEL_DIRECTIONRANDOMIZERAFFECTORFACTORY_H

#include "effects/ParticleAffectorFactory.h"

namespace ombel
{

/// Makes ombel::DirectionRandomizerAffector under the type name "DirectionRandomizer".
class DirectionRandomizerAffectorFactory : public ParticleAffectorFactory
{
public:
    std::string getName() const override;
    ParticleAffector* create(ParticleSystem* system) const override;
};

} // namespace ombel

#endif
