/*
 * Turns particles in two stages: initParticle draws a start rotation and a speed from the
 * configured ranges, and affect then advances the rotation by that speed. Changing a range
 * therefore reaches only particles initialised afterwards. The setters ignore values that are not
 * finite, and setAttribute goes through them, so text input meets the same check. printKeys writes
 * the keys that setAttribute reads.
 */
#include "effects/RotationAffector.h"

#include "effects/Particle.h"
#include "effects/ParticleSystem.h"
#include "utils/StringFunctions.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace ombel
{

RotationAffector::RotationAffector(ParticleSystem* system) : ParticleAffector(system, "Rotator") {}

// Copying the pointer alone would share one centre between both affectors, so the vector itself is
// duplicated; a null centre stays null.
RotationAffector::RotationAffector(const RotationAffector& other)
    : ParticleAffector(other),
      m_centre(other.m_centre ? std::make_shared<const kinra::Vector3<float>>(*other.m_centre) : nullptr),
      m_rotationSpeedRangeStart(other.m_rotationSpeedRangeStart),
      m_rotationSpeedRangeEnd(other.m_rotationSpeedRangeEnd), m_rotationRangeStart(other.m_rotationRangeStart),
      m_rotationRangeEnd(other.m_rotationRangeEnd)
{
}

RotationAffector* RotationAffector::clone() const
{
    return new RotationAffector(*this);
}

void RotationAffector::setAttribute(const std::string& key, const std::string& value)
{
    float number = 0;
    if (key == "axe")
    {
        kinra::Vector3<float> centre;
        std::istringstream stream(value);
        stream >> centre;
        setAxe(centre);
    }
    else if (key == "rotationSpeedRangeStart" || key == "rotationSpeedRangeEnd" || key == "rotationRangeStart" ||
             key == "rotationRangeEnd")
    {
        // Text that gives no number leaves the range as it was and is not passed to the base
        // class.
        if (!tools::fromString(number, value, std::dec))
            return;
        if (key == "rotationSpeedRangeStart")
            setRotationSpeedRangeStart(number);
        else if (key == "rotationSpeedRangeEnd")
            setRotationSpeedRangeEnd(number);
        else if (key == "rotationRangeStart")
            setRotationRangeStart(number);
        else
            setRotationRangeEnd(number);
    }
    else
        ParticleAffector::setAttribute(key, value);
}

void RotationAffector::printKeys(std::ostream& stream) const
{
    // Without a centre the key is left out, so reading the block back sets none.
    if (m_centre)
        stream << "\taxe " << *m_centre << "\n";
    stream << "\trotationSpeedRangeStart " << m_rotationSpeedRangeStart << "\n";
    stream << "\trotationSpeedRangeEnd " << m_rotationSpeedRangeEnd << "\n";
    stream << "\trotationRangeStart " << m_rotationRangeStart << "\n";
    stream << "\trotationRangeEnd " << m_rotationRangeEnd << "\n";
}

void RotationAffector::initParticle(Particle& particle)
{
    const float hundredth = 0.01f;
    const float tenth = 0.1f;
    // The draw has 1001 steps, both ends included: for a range of 0 to 90, a draw of 500 gives
    // about 45. A start above the end also works, as the difference turns negative.
    particle.rotation = m_rotationRangeStart + static_cast<float>(std::rand() % 1001) * (hundredth * tenth) *
                                                   (m_rotationRangeEnd - m_rotationRangeStart);
    // Speed uses a coarser draw of 101 steps: from 10 to 20, a draw of 25 gives about 12.5. Equal
    // ends give every particle the same speed.
    particle.rotationSpeed = m_rotationSpeedRangeStart + static_cast<float>(std::rand() % 101) * (tenth * tenth) *
                                                             (m_rotationSpeedRangeEnd - m_rotationSpeedRangeStart);
    // With no centre set, the particle keeps whatever rotation centre it already has.
    if (m_centre)
        particle.rotationCentre = m_centre;
}

void RotationAffector::affect(ParticleSystem& system, float dt)
{
    for (Particle* particle : system.getLiveParticles())
        particle->rotation += dt * particle->rotationSpeed;
}

void RotationAffector::setAxe(const kinra::Vector3<float>& centre)
{
    // A new vector is allocated instead of changing the old one, because live particles may still
    // point to it. One non-finite coordinate rejects the whole centre.
    if (std::isfinite(centre.x) && std::isfinite(centre.y) && std::isfinite(centre.z))
        m_centre = std::make_shared<const kinra::Vector3<float>>(centre);
}

void RotationAffector::setRotationSpeedRangeStart(float value)
{
    if (std::isfinite(value))
        m_rotationSpeedRangeStart = value;
}

void RotationAffector::setRotationSpeedRangeEnd(float value)
{
    if (std::isfinite(value))
        m_rotationSpeedRangeEnd = value;
}

void RotationAffector::setRotationRangeStart(float value)
{
    if (std::isfinite(value))
        m_rotationRangeStart = value;
}

void RotationAffector::setRotationRangeEnd(float value)
{
    if (std::isfinite(value))
        m_rotationRangeEnd = value;
}

} // namespace ombel
