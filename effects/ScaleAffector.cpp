/*
 * Adds a constant growth rate to the scale of live particles on each update. The rate comes from
 * setScale, directly or through setAttribute, and a pair with a non-finite part is refused whole.
 */
#include "effects/ScaleAffector.h"

#include "effects/Particle.h"
#include "effects/ParticleSystem.h"

#include <cmath>
#include <sstream>

namespace ombel
{

ScaleAffector::ScaleAffector(ParticleSystem* system) : ParticleAffector(system, "Scaler") {}

ScaleAffector* ScaleAffector::clone() const
{
    return new ScaleAffector(*this);
}

void ScaleAffector::setAttribute(const std::string& key, const std::string& value)
{
    if (key != "scale")
    {
        ParticleAffector::setAttribute(key, value);
        return;
    }
    // Parsing starts from the current rate, so a component the read leaves untouched keeps its
    // value.
    kinra::Vector2<float> scale = m_scale;
    std::istringstream stream(value);
    stream >> scale;
    setScale(scale);
}

void ScaleAffector::printKeys(std::ostream& stream) const
{
    stream << "\tscale " << m_scale << "\n";
}

void ScaleAffector::affect(ParticleSystem& system, float dt)
{
    // Growth is additive, not a factor: a rate of 2 with dt 0.5 adds 1 to the scale.
    const float dx = m_scale.x * dt;
    const float dy = m_scale.y * dt;
    for (Particle* particle : system.getLiveParticles())
    {
        particle->scale.x += dx;
        particle->scale.y += dy;
    }
}

void ScaleAffector::setScale(const kinra::Vector2<float>& scale)
{
    if (std::isfinite(scale.x) && std::isfinite(scale.y))
        m_scale = scale;
}

} // namespace ombel
