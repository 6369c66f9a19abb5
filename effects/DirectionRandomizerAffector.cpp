/*
 * Adds random changes to the velocities of live particles. Text attributes pass through the
 * checking setters, so affect can rely on a bounded randomness and a finite scope. Each update
 * draws once per particle to decide whether it is touched, then once per component for the change,
 * and can finally restore the old speed so that just the direction differs.
 */
#include "effects/DirectionRandomizerAffector.h"

#include "effects/Particle.h"
#include "effects/ParticleSystem.h"
#include "utils/StringFunctions.h"

#include <cmath>
#include <cstdlib>

namespace ombel
{

DirectionRandomizerAffector::DirectionRandomizerAffector(ParticleSystem* system)
    : ParticleAffector(system, "DirectionRandomizer")
{
}

DirectionRandomizerAffector* DirectionRandomizerAffector::clone() const
{
    return new DirectionRandomizerAffector(*this);
}

void DirectionRandomizerAffector::setAttribute(const std::string& key, const std::string& value)
{
    float number = 0;
    if (key == "randomness")
    {
        if (tools::fromString(number, value, std::dec))
            setRandomness(number);
    }
    else if (key == "scope")
    {
        if (tools::fromString(number, value, std::dec))
            setScope(number);
    }
    else if (key == "keepVelocity")
        m_keepVelocity = value == "1";
    else
        ParticleAffector::setAttribute(key, value);
}

void DirectionRandomizerAffector::printKeys(std::ostream& stream) const
{
    stream << "\trandomness " << m_randomness << "\n";
    stream << "\tscope " << m_scope << "\n";
    stream << "\tkeepVelocity " << (m_keepVelocity ? 1 : 0) << "\n";
}

void DirectionRandomizerAffector::affect(ParticleSystem& system, float dt)
{
    const float hundredth = 0.01f;
    const float tenth = 0.1f;
    // Truncation makes this slightly less than 100 times the randomness: 1.0 divided by the float
    // 0.1 and times 10 is just under 100, so half is 99, span is 199 and n runs from -99 to 99.
    const int half = static_cast<int>(static_cast<double>(m_randomness) / static_cast<double>(tenth) * 10.0);
    const int span = 2 * half + 1;
    const auto shake = [&](float component)
    {
        const int n = std::rand() % span - half;
        return component + static_cast<float>(n) * hundredth * dt * 100.0f;
    };
    for (Particle* particle : system.getLiveParticles())
    {
        // k runs from 0 to 1000 and is scaled to 0 to 1. A scope of 0 picks nothing, since even k
        // = 0 fails 0 < 0.
        const int k = std::rand() % 1001;
        if (!(static_cast<float>(k) * hundredth * tenth < m_scope))
            continue;
        kinra::Vector3<float>& velocity = particle->velocity;
        const float squared = velocity.getSquaredLength();
        // Particles at rest stay at rest; a shake would otherwise set them moving.
        if (squared > -0.0001f && squared < 0.0001f)
            continue;
        // The speed has to be read before the components are overwritten.
        const float length = m_keepVelocity ? velocity.getLength() : 0;
        const float x = shake(velocity.x);
        const float y = shake(velocity.y);
        const float z = shake(velocity.z);
        velocity.set(x, y, z);
        // The second test avoids dividing by zero when the shake happens to cancel the velocity.
        if (m_keepVelocity && velocity.getLength() > 0)
            velocity *= length / velocity.getLength();
    }
}

void DirectionRandomizerAffector::setRandomness(float randomness)
{
    // The upper limit keeps span, about 20 million at most, well inside int.
    if (std::isfinite(randomness) && randomness >= 0 && randomness <= 100000)
        m_randomness = randomness;
}

void DirectionRandomizerAffector::setScope(float scope)
{
    if (std::isfinite(scope))
        m_scope = scope;
}

} // namespace ombel
