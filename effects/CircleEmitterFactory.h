#ifndef OMBEL_CIRCLEEMITTERFACTORY_H
#define OMBEL_CIRCLEEMITTERFACTORY_H

#include "effects/ParticleEmitterFactory.h"

namespace ombel
{

/// Makes ombel::CircleEmitter under the type name "Circle".
class CircleEmitterFactory : public ParticleEmitterFactory
{
public:
    std::string getName() const override;
    ParticleEmitter* create(ParticleSystem* system) const override;
};

} // namespace ombel

#endif
