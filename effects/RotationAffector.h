#ifndef OMBEL_ROTATIONAFFECTOR_H
#define OMBEL_ROTATIONAFFECTOR_H

#include "Physics/Vector3.h"
#include "effects/ParticleAffector.h"

#include <memory>

namespace ombel
{

/// Gives new particles a rotation and a rotation speed drawn from its ranges, and the centre to turn around when
/// it has one; turns them by their speed each update. The centre is shared with the particles emitted while it
/// was current, so a replaced centre lives on while they use it. Type name "Rotator", block "RotationAffector".
class RotationAffector : public ParticleAffector
{
public:
    explicit RotationAffector(ParticleSystem* system = nullptr);
    /// The copy gets its own copy of the centre.
    RotationAffector(const RotationAffector& other);

    RotationAffector* clone() const override;
    /// "axe" (a Vector3: the new centre) and the four range keys; others are kept.
    void setAttribute(const std::string& key, const std::string& value) override;
    void initParticle(Particle& particle) override;
    void affect(ParticleSystem& system, float dt) override;

    /// Replaces the centre with a copy of centre.
    void setAxe(const kinra::Vector3<float>& centre);
    /// The current centre; null without one.
    const kinra::Vector3<float>* getAxe() const { return m_centre.get(); }
    void setRotationSpeedRangeStart(float value);
    void setRotationSpeedRangeEnd(float value);
    void setRotationRangeStart(float value);
    void setRotationRangeEnd(float value);
    float getRotationSpeedRangeStart() const { return m_rotationSpeedRangeStart; }
    float getRotationSpeedRangeEnd() const { return m_rotationSpeedRangeEnd; }
    float getRotationRangeStart() const { return m_rotationRangeStart; }
    float getRotationRangeEnd() const { return m_rotationRangeEnd; }

protected:
    const char* getBlockName() const override { return "RotationAffector"; }
    void printKeys(std::ostream& stream) const override;

private:
    std::shared_ptr<const kinra::Vector3<float>> m_centre;
    float m_rotationSpeedRangeStart = 0.001f;
    float m_rotationSpeedRangeEnd = 0.001f;
    float m_rotationRangeStart = 0.001f;
    float m_rotationRangeEnd = 0.001f;
};

} // namespace ombel

#endif
