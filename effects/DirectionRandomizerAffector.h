#ifndef OMBEL_DIRECTIONRANDOMIZERAFFECTOR_H
#define OMBEL_DIRECTIONRANDOMIZERAFFECTOR_H

#include "effects/ParticleAffector.h"

namespace ombel
{

/// Shakes moving particles' velocities: each update a particle is picked with a chance of about scope, and each
/// velocity component moves by n × dt, n a whole number drawn between about -100 and 100 times the randomness;
/// keepVelocity keeps the speed. Type name "DirectionRandomizer", block "DirectionRandomizerAffector".
class DirectionRandomizerAffector : public ParticleAffector
{
public:
    explicit DirectionRandomizerAffector(ParticleSystem* system = nullptr);
    DirectionRandomizerAffector(const DirectionRandomizerAffector& other) = default;

    DirectionRandomizerAffector* clone() const override;
    /// "randomness", "scope", "keepVelocity" ("1" or other); others are kept.
    void setAttribute(const std::string& key, const std::string& value) override;
    void affect(ParticleSystem& system, float dt) override;

    /// Finite values from 0 to 100 000.
    void setRandomness(float randomness);
    float getRandomness() const { return m_randomness; }
    void setScope(float scope);
    float getScope() const { return m_scope; }
    void setKeepVelocity(bool keep) { m_keepVelocity = keep; }
    bool getKeepVelocity() const { return m_keepVelocity; }

protected:
    const char* getBlockName() const override { return "DirectionRandomizerAffector"; }
    void printKeys(std::ostream& stream) const override;

private:
    float m_randomness = 1.0f;
    float m_scope = 1.0f;
    bool m_keepVelocity = true;
};

} // namespace ombel

#endif
