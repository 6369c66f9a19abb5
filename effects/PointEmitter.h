#ifndef OMBEL_POINTEMITTER_H
#define OMBEL_POINTEMITTER_H

#include "effects/ParticleEmitter.h"

namespace ombel
{

/// Emits particles from its position. Type name "Point", block "PointEmitter".
class PointEmitter : public ParticleEmitter
{
public:
    explicit PointEmitter(ParticleSystem* system = nullptr);
    PointEmitter(const PointEmitter& other) = default;

    PointEmitter* clone() const override;

protected:
    const char* getBlockName() const override { return "PointEmitter"; }
};

} // namespace ombel

#endif
