#ifndef OMBEL_POINTEMITTERFACTORY_H
#define OMBEL_POINTEMITTERFACTORY_H

#include "effects/ParticleEmitterFactory.h"

namespace ombel
{

/// Makes ombel::PointEmitter under the type name "Point".
class PointEmitterFactory : public ParticleEmitterFactory
{
public:
    std::string getName() const override;
    ParticleEmitter* create(ParticleSystem* system) const override;
};

} // namespace ombel

#endif
