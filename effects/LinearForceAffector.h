#ifndef OMBEL_LINEARFORCEAFFECTOR_H
#define OMBEL_LINEARFORCEAFFECTOR_H

#include "Physics/Vector3.h"
#include "effects/ParticleAffector.h"

namespace ombel
{

/// Adds a force to the particles' velocities (force × dt), or averages velocity and force. With fixTime 0 or more
/// only a particle's first fixTime + 1 updates feel it. Otherwise a non-negative application rate spaces the
/// updates that apply it: the rate × dt of each update accumulates, and an update that brings the sum to 1 or
/// more applies the force to the particles past their first update and keeps only the fraction. Type name
/// "LinearForce", block "LinearForceAffector".
class LinearForceAffector : public ParticleAffector
{
public:
    enum ForceApplication
    {
        Average = 0,
        Add = 1
    };

    explicit LinearForceAffector(ParticleSystem* system = nullptr);
    LinearForceAffector(const LinearForceAffector& other) = default;

    LinearForceAffector* clone() const override;
    /// "target", "fixTime", "applicationRate", "force", "forceApplication" ("add" or other); others are kept.
    void setAttribute(const std::string& key, const std::string& value) override;
    void affect(ParticleSystem& system, float dt) override;

    void setApplicationRate(float rate);
    float getApplicationRate() const { return m_applicationRate; }
    float getApplicationAccumulator() const { return m_applicationAccumulator; }
    void setFixTime(int updates) { m_fixTime = updates; }
    int getFixTime() const { return m_fixTime; }
    void setTarget(const kinra::Vector3<float>& target) { m_target = target; }
    void setForce(const kinra::Vector3<float>& force);
    const kinra::Vector3<float>& getForce() const { return m_force; }
    void setForceApplication(ForceApplication application) { m_forceApplication = application; }
    ForceApplication getForceApplication() const { return m_forceApplication; }

protected:
    const char* getBlockName() const override { return "LinearForceAffector"; }
    void printKeys(std::ostream& stream) const override;

private:
    int m_fixTime = -1;
    float m_applicationAccumulator = 0;
    float m_applicationRate = -1.0f;
    kinra::Vector3<float> m_target;
    kinra::Vector3<float> m_force{0, -10, 0};
    ForceApplication m_forceApplication = Add;
};

} // namespace ombel

#endif
