/*
 * Changes particle velocities by a constant vector during each system update; settings come in as
 * key and value text and are written back under the same keys. The affect method first advances
 * one time accumulator shared by all particles, then walks the live particles and decides for each
 * one whether the vector reaches it. The accumulator persists between updates, so affect has to
 * run once per update for the rate to hold.
 */
#include "effects/LinearForceAffector.h"

#include "effects/Particle.h"
#include "effects/ParticleSystem.h"
#include "utils/StringFunctions.h"

#include <cmath>
#include <sstream>

namespace ombel
{

LinearForceAffector::LinearForceAffector(ParticleSystem* system) : ParticleAffector(system, "LinearForce") {}

LinearForceAffector* LinearForceAffector::clone() const
{
    // The accumulator is copied too, but the base copy constructor leaves the clone without an
    // owner.
    return new LinearForceAffector(*this);
}

void LinearForceAffector::setAttribute(const std::string& key, const std::string& value)
{
    float number = 0;
    int whole = 0;
    if (key == "target" || key == "force")
    {
        std::istringstream stream(value);
        kinra::Vector3<float>& vector = key == "target" ? m_target : m_force;
        stream >> vector;
    }
    else if (key == "fixTime")
    {
        if (tools::fromString(whole, value, std::dec))
            m_fixTime = whole;
    }
    else if (key == "applicationRate")
    {
        if (tools::fromString(number, value, std::dec))
            setApplicationRate(number);
    }
    else if (key == "forceApplication")
        m_forceApplication = value == "add" ? Add : Average;
    else
        ParticleAffector::setAttribute(key, value);
}

void LinearForceAffector::printKeys(std::ostream& stream) const
{
    stream << "\ttarget " << m_target << "\n";
    stream << "\tfixTime " << m_fixTime << "\n";
    stream << "\tapplicationRate " << m_applicationRate << "\n";
    stream << "\tforce " << m_force << "\n";
    stream << "\tforceApplication " << (m_forceApplication == Add ? "add" : "average") << "\n";
}

void LinearForceAffector::affect(ParticleSystem& system, float dt)
{
    bool rateApplies = false;
    if (m_fixTime < 0 && m_applicationRate > 0)
    {
        // With rate 2 and dt 0.3 the sum goes 0.6, then 1.2: the second update applies the force
        // and about 0.2 stays. A sum above 2 still applies it once.
        m_applicationAccumulator += m_applicationRate * dt;
        if (m_applicationAccumulator >= 1)
        {
            rateApplies = true;
            m_applicationAccumulator -= std::floor(m_applicationAccumulator);
        }
    }
    const kinra::Vector3<float> step = m_force * dt;
    for (Particle* particle : system.getLiveParticles())
    {
        const bool pastFixTime = m_fixTime >= 0 && particle->updateCount > m_fixTime;
        bool applies = false;
        // A just emitted particle gets the force at once, whatever the accumulator holds. With
        // rate 0 and no fix time that is its only application.
        if (m_applicationRate < 0 || particle->justEmitted || m_fixTime >= 0)
            applies = !pastFixTime;
        else
            applies = rateApplies;
        if (!applies)
            continue;
        // Averaging takes the unscaled force, so dt plays no part: velocity 4 and force -10 give
        // -3.
        if (m_forceApplication == Add)
            particle->velocity += step;
        else
            particle->velocity = (particle->velocity + m_force) * 0.5f;
    }
}

void LinearForceAffector::setApplicationRate(float rate)
{
    // An infinite rate would turn the accumulator into NaN, which never reaches 1 again.
    if (std::isfinite(rate))
        m_applicationRate = rate;
}

void LinearForceAffector::setForce(const kinra::Vector3<float>& force)
{
    if (std::isfinite(force.x) && std::isfinite(force.y) && std::isfinite(force.z))
        m_force = force;
}

} // namespace ombel
