#ifndef OMBEL_RINGEMITTER_H
#define OMBEL_RINGEMITTER_H

#include "effects/AreaEmitter.h"

namespace ombel
{

/// Spreads its particles over an elliptic ring around its position, between the inner ratios (0.5 by default) and the
/// whole of the area's size. Type name "Ring", block "RingEmitter".
class RingEmitter : public AreaEmitter
{
public:
    explicit RingEmitter(ParticleSystem* system = nullptr);
    RingEmitter(const RingEmitter& other) = default;

    RingEmitter* clone() const override;
    void initParticle(Particle& particle) override;

    /// Keys "innerX" and "innerY" (each kept only strictly between 0 and 1); other keys go to the area.
    void setAttribute(const std::string& key, const std::string& value) override;

    void setInnerX(float ratio);
    void setInnerY(float ratio);
    float getInnerX() const { return m_innerX; }
    float getInnerY() const { return m_innerY; }
    /// Stores both only when each lies strictly between 0 and 1.
    void setInnerSize(float x, float y);

protected:
    const char* getBlockName() const override { return "RingEmitter"; }
    void printOwnKeys(std::ostream& stream) const override;

private:
    float m_innerX = 0.5f;
    float m_innerY = 0.5f;
};

} // namespace ombel

#endif
