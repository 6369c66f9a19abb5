/*
 * Computes a unit direction from a sprite's position to a target point, and prints, reads and
 * copies the settings behind it. Each computeSteering call first refreshes the point from the
 * followed sprite, then derives the direction and the reached flag from one distance. Once the
 * sprite's lifetime token has expired, the last stored point stays the target.
 */
#include "Core/Seek.h"

#include "graphics/Sprite.h"
#include "utils/StringFunctions.h"

#include <ios>

namespace ombel
{

Seek::Seek() : Seek(kinra::Vector2<float>(), 0.f, 0.f) {}

Seek::Seek(const kinra::Vector2<float>& target, float activateDistance, float stepNumber)
    : m_targetSprite(nullptr), m_currentTarget(target), m_activateDistance(activateDistance), m_stepNumber(stepNumber),
      m_reached(false)
{
}

Seek::Seek(Sprite* target, float activateDistance, float stepNumber)
    : Seek(kinra::Vector2<float>(), activateDistance, stepNumber)
{
    // With a null target the token stays empty, and an empty weak_ptr counts as expired, so the
    // seek behaves as one with a fixed point.
    if (target == nullptr)
        return;
    m_targetSprite = target;
    m_targetLifetime = target->getLifetime();
    m_currentTarget = target->getPosition(0);
}

Seek* Seek::clone() const
{
    return new Seek(*this);
}

Sprite* Seek::getTargetSprite() const
{
    // The raw pointer may dangle after the sprite dies, so it must be reached through this check
    // and not read directly.
    return m_targetLifetime.expired() ? nullptr : m_targetSprite;
}

void Seek::followTarget()
{
    if (Sprite* target = getTargetSprite())
        m_currentTarget = target->getPosition(0);
}

void Seek::computeSteering(Sprite* self, kinra::Vector2<float>& steering)
{
    followTarget();
    const kinra::Vector2<float> from = self != nullptr ? self->getPosition(0) : kinra::Vector2<float>();
    steering = kinra::Vector2<float>(m_currentTarget.x - from.x, m_currentTarget.y - from.y);
    const float distance = steering.getLength();
    // On the target the distance is 0 and dividing by it would give NaN, so the zero vector is
    // kept.
    if (distance > 0.f)
        steering = kinra::Vector2<float>(steering.x / distance, steering.y / distance);
    // The comparison is strict: with an activate distance of 10, a distance of 4.9 is reached and
    // 5 is not. An activate distance of 0 is never reached, even on the target.
    m_reached = m_activateDistance * 0.5f > distance;
}

void Seek::copySettings(const Behavior* other)
{
    // A null pointer or another kind of behavior fails the cast and changes nothing. The reached
    // flag is not copied and keeps this object's last result.
    const auto* seek = dynamic_cast<const Seek*>(other);
    if (seek == nullptr)
        return;
    m_activateDistance = seek->m_activateDistance;
    m_currentTarget = seek->m_currentTarget;
    m_stepNumber = seek->m_stepNumber;
    m_targetSprite = seek->m_targetSprite;
    m_targetLifetime = seek->m_targetLifetime;
}

void Seek::print(std::ostream& stream) const
{
    // Printing is const, so the followed sprite's position goes into a local copy instead of the
    // stored target.
    kinra::Vector2<float> target = m_currentTarget;
    if (const Sprite* followed = getTargetSprite())
        target = followed->getPosition(0);
    stream << "Seek\n{\n";
    stream << "\tcurrentTarget " << target << "\n";
    stream << "\tactivateDistance " << m_activateDistance << "\n";
    stream << "\tstepNumber " << m_stepNumber << "\n";
    stream << "}\n";
}

void Seek::read(std::istream& stream)
{
    stream >> *this;
}

std::istream& operator>>(std::istream& stream, Seek& seek)
{
    std::string word;
    while (stream >> word && word != "}")
    {
        if (word == "currentTarget")
        {
            stream >> seek.m_currentTarget;
        }
        else if (word == "activateDistance" || word == "stepNumber")
        {
            // The value is taken as a word first, so text that is no number does not put the
            // stream in a failed state and end the loop early.
            std::string value;
            stream >> value;
            tools::fromString(word == "activateDistance" ? seek.m_activateDistance : seek.m_stepNumber, value,
                              std::dec);
        }
    }
    return stream;
}

} // namespace ombel
