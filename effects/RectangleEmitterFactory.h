#ifndef OMBEL_RECTANGLEEMITTERFACTORY_H
#define OMBEL_RECTANGLEEMITTERFACTORY_H

#include "effects/ParticleEmitterFactory.h"

namespace ombel
{

/// Makes ombel::RectangleEmitter under the type name "Rectangle".
class RectangleEmitterFactory : public ParticleEmitterFactory
{
public:
    std::string getName() const override;
    ParticleEmitter* create(ParticleSystem* system) const override;
};

} // namespace ombel

#endif
