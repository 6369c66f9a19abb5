#ifndef OMBEL_DYNAMICAFFECTOR_H
#define OMBEL_DYNAMICAFFECTOR_H

#include "effects/ParticleAffector.h"

namespace ombel
{

/// Hands particles over to the physics world: with a group number of 0 or more, each new particle's body joins
/// that group of the physics manager with the particle's velocity (times 100, capped at its speed), and each
/// update the particles follow their bodies; the system then no longer moves them. Bodies stay owned by their
/// particles. Type name "Physicalize"; made only by the particle manager's factory, not read from text.
class DynamicAffector : public ParticleAffector
{
public:
    explicit DynamicAffector(ParticleSystem* system = nullptr);
    DynamicAffector(const DynamicAffector& other) = default;

    DynamicAffector* clone() const override;
    void initParticle(Particle& particle) override;
    void affect(ParticleSystem& system, float dt) override;

    void setPhysicGroupId(int id) { m_physicGroupId = id; }
    int getPhysicGroupId() const { return m_physicGroupId; }

protected:
    const char* getBlockName() const override { return nullptr; }
    void printKeys(std::ostream&) const override {}

private:
    int m_physicGroupId = -1;
};

} // namespace ombel

#endif
