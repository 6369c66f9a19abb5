#ifndef OMBEL_CIRCLEEMITTER_H
#define OMBEL_CIRCLEEMITTER_H

#include "effects/AreaEmitter.h"

namespace ombel
{

/// Spreads its particles over the ellipse of the area's size around its position (a circle of radius 100 by default).
/// Type name "Circle", block "CircleEmitter".
class CircleEmitter : public AreaEmitter
{
public:
    explicit CircleEmitter(ParticleSystem* system = nullptr);
    CircleEmitter(const CircleEmitter& other) = default;

    CircleEmitter* clone() const override;
    void initParticle(Particle& particle) override;

protected:
    const char* getBlockName() const override { return "CircleEmitter"; }
};

} // namespace ombel

#endif
