#ifndef OMBEL_RECTANGLEEMITTER_H
#define OMBEL_RECTANGLEEMITTER_H

#include "effects/AreaEmitter.h"

namespace ombel
{

/// Spreads its particles over twice the area's width and height around its position (a 100 x 100 rectangle by default).
/// Type name "Rectangle", block "RectangleEmitter".
class RectangleEmitter : public AreaEmitter
{
public:
    explicit RectangleEmitter(ParticleSystem* system = nullptr);
    RectangleEmitter(const RectangleEmitter& other) = default;

    RectangleEmitter* clone() const override;
    void initParticle(Particle& particle) override;

protected:
    const char* getBlockName() const override { return "RectangleEmitter"; }
};

} // namespace ombel

#endif
