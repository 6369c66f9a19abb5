/*
 * Recolours every live particle on each affect call by the share of its life that has passed.
 * affect turns age into a fraction, and colourAt counts the change points below it to pick two
 * table colours and blend them. Colours and change points sit in two maps keyed by index, filled
 * by setAttribute or the setters; printKeys writes them under key names that setAttribute
 * recognises.
 */
#include "effects/ColourFaderAffector.h"

#include "effects/Particle.h"
#include "effects/ParticleSystem.h"
#include "utils/MathFunctions.h"
#include "utils/StringFunctions.h"

#include <cmath>
#include <sstream>

namespace ombel
{

namespace
{

/// The index written after the first skip characters of key; 0 when none is.
int keyIndex(const std::string& key, std::size_t skip)
{
    int index = 0;
    // The size check keeps substr within the key. "color2" with skip 5 gives 2, while plain
    // "color" gives 0.
    if (key.size() > skip && tools::fromString(index, key.substr(skip), std::dec))
        return index;
    return 0;
}

/// A channel of 0..1 as a byte: times 255, truncated.
sf::Uint8 toByte(float fraction)
{
    return static_cast<sf::Uint8>(tools::clamp01(fraction) * 255.0f);
}

/// The fraction that reads back as the byte: the middle of its 1/255 step (1 for 255).
float toFraction(sf::Uint8 channel)
{
    // The half step protects against truncation in toByte: 100 is written as about 0.394118, which
    // times 255 is about 100.5 and reads back as 100. Without it, rounding in the text could drop
    // a channel by one.
    return channel == 255 ? 1.0f : (static_cast<float>(channel) + 0.5f) / 255.0f;
}

} // namespace

ColourFaderAffector::ColourFaderAffector(ParticleSystem* system) : ParticleAffector(system, "ColourFader")
{
    // With this single change point at the end of life, particles stay white until other values
    // are set.
    m_colours[0] = sf::Color::White;
    m_changePoints[0] = 1.0f;
}

ColourFaderAffector* ColourFaderAffector::clone() const
{
    return new ColourFaderAffector(*this);
}

void ColourFaderAffector::setAttribute(const std::string& key, const std::string& value)
{
    float number = 0;
    if (key.find("changeStateValue") != std::string::npos)
    {
        if (tools::fromString(number, value, std::dec))
            setStateValue(number, keyIndex(key, 16));
    }
    else if (key == "scaleColorFactor")
    {
        if (tools::fromString(number, value, std::dec) && std::isfinite(number))
            m_scaleColorFactor = number;
    }
    else if (key.find("color") != std::string::npos)
    {
        // Channels not named in the text keep 1, so "{ r 0 }" gives opaque cyan.
        float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        std::istringstream stream(value);
        std::string word;
        while (stream >> word && word != "}")
        {
            const std::string names = "rgba";
            // Only one-letter words count as channels; the opening brace and other words are
            // skipped.
            const std::size_t channel = word.size() == 1 ? names.find(word[0]) : std::string::npos;
            if (channel == std::string::npos)
                continue;
            if (!(stream >> word))
                break;
            if (tools::fromString(number, word, std::dec) && std::isfinite(number))
                channels[channel] = number;
        }
        setColour(toByte(channels[0]), toByte(channels[1]), toByte(channels[2]), toByte(channels[3]), keyIndex(key, 5));
    }
}

void ColourFaderAffector::printKeys(std::ostream& stream) const
{
    for (const auto& entry : m_colours)
    {
        const sf::Color& c = entry.second;
        stream << "\tcolor" << entry.first << " { r " << toFraction(c.r) << " g " << toFraction(c.g) << " b "
               << toFraction(c.b) << " a " << toFraction(c.a) << " }\n";
    }
    for (const auto& entry : m_changePoints)
        stream << "\tchangeStateValue" << entry.first << " " << entry.second << "\n";
    stream << "\tscaleColorFactor " << m_scaleColorFactor << "\n";
}

sf::Color ColourFaderAffector::colourAt(float t)
{
    int below = 0;
    float last = m_changePoints.empty() ? 0.0f : m_changePoints.begin()->second;
    // Walks the points in index order and stops at the first one not below t, so change points
    // must rise with their index. A point equal to t does not count as passed.
    for (const auto& entry : m_changePoints)
    {
        if (!(entry.second < t))
            break;
        ++below;
        last = entry.second;
    }
    if (below == 0)
        return m_colours[0];

    const int count = static_cast<int>(m_changePoints.size());
    const bool inside = below < count;
    const float span = inside ? last : 1.0f - last;
    // A last change point at 1 leaves no span, so the second colour is taken whole instead of
    // dividing by zero. With a single point at 0.5 and t 0.75, the weight is 0.25 / 0.5 = 0.5,
    // halfway from colour 1 to colour 2.
    const float weight = span > 0 ? tools::clamp01(t - last) / span : 1.0f;
    // Indexing the map inserts colours it lacks, which is why colourAt cannot be const.
    const sf::Color from = m_colours[inside ? below - 1 : count];
    const sf::Color to = m_colours[inside ? below : count + 1];
    const auto blend = [weight](sf::Uint8 a, sf::Uint8 b)
    {
        const float mixed = static_cast<float>(a) * (1.0f - weight) + static_cast<float>(b) * weight;
        return toByte(mixed / 255.0f);
    };
    return sf::Color(blend(from.r, to.r), blend(from.g, to.g), blend(from.b, to.b), blend(from.a, to.a));
}

void ColourFaderAffector::affect(ParticleSystem& system, float)
{
    for (Particle* particle : system.getLiveParticles())
    {
        // A particle without a positive lifetime counts as fully aged, which avoids dividing by
        // zero.
        const float t = particle->initialTimeToLive > 0 ? particle->age / particle->initialTimeToLive : 1.0f;
        particle->colour = colourAt(t);
    }
}

void ColourFaderAffector::setStateValue(float value, int index)
{
    if (std::isfinite(value))
        m_changePoints[index] = value;
}

float ColourFaderAffector::getStateValue(int index) const
{
    // Looks up with find because indexing would add a change point, and colourAt depends on how
    // many there are.
    const auto found = m_changePoints.find(index);
    return found == m_changePoints.end() ? 0.0f : found->second;
}

void ColourFaderAffector::setColour(sf::Uint8 r, sf::Uint8 g, sf::Uint8 b, sf::Uint8 a, int index)
{
    m_colours[index] = sf::Color(r, g, b, a);
}

sf::Color ColourFaderAffector::getColour(int index) const
{
    const auto found = m_colours.find(index);
    return found == m_colours.end() ? sf::Color() : found->second;
}

} // namespace ombel
