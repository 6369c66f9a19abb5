#ifndef OMBEL_RINGEMITTERFACTORY_H
#define OMBEL_RINGEMITTERFACTORY_H

#include "effects/ParticleEmitterFactory.h"

namespace ombel
{

/// Makes ombel::RingEmitter under the type name "Ring".
class RingEmitterFactory : public ParticleEmitterFactory
{
public:
    std::string getName() const override;
    ParticleEmitter* create(ParticleSystem* system) const override;
};

} // namespace ombel

#endif
