#ifndef OMBEL_SCALEAFFECTOR_H
#define OMBEL_SCALEAFFECTOR_H

#include "Physics/Vector2.h"
#include "effects/ParticleAffector.h"

namespace ombel
{

/// Grows the particles' scale by its own scale per second. Type name "Scaler", block "ScaleAffector".
class ScaleAffector : public ParticleAffector
{
public:
    explicit ScaleAffector(ParticleSystem* system = nullptr);
    ScaleAffector(const ScaleAffector& other) = default;

    ScaleAffector* clone() const override;
    /// "scale" ({ x <x> y <y> }); others are kept.
    void setAttribute(const std::string& key, const std::string& value) override;
    void affect(ParticleSystem& system, float dt) override;

    void setScale(const kinra::Vector2<float>& scale);
    const kinra::Vector2<float>& getScale() const { return m_scale; }

protected:
    const char* getBlockName() const override { return "ScaleAffector"; }
    void printKeys(std::ostream& stream) const override;

private:
    kinra::Vector2<float> m_scale{1, 1};
};

} // namespace ombel

#endif
