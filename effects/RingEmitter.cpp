/*
 * Scatters new particles over a ring by drawing an angle and two radius ratios, then scaling them
 * by the area's size. The inner ratios are the lower limits of those draws and pass the same range
 * check whether they come from text or from a setter.
 */
#include "effects/RingEmitter.h"

#include "Physics/Circle.h"
#include "Physics/TrigTable.h"
#include "effects/Particle.h"
#include "utils/StringFunctions.h"

#include <cstdlib>

namespace ombel
{

namespace
{

bool isRatio(float value)
{
    // NaN fails both comparisons, so it is refused like 0 and 1.
    return value > 0 && value < 1;
}

} // namespace

RingEmitter::RingEmitter(ParticleSystem* system)
    : AreaEmitter(system, new kinra::Circle<float>(kinra::Point<float>(400, 400), 100), "Ring")
{
}

RingEmitter* RingEmitter::clone() const
{
    return new RingEmitter(*this);
}

void RingEmitter::initParticle(Particle& particle)
{
    startParticle(particle);
    const float alpha = static_cast<float>(std::rand() % 36001) / 100.0f;
    const float u = hundredthsDraw(m_innerX, 1);
    const float v = hundredthsDraw(m_innerY, 1);
    float width = 0;
    float height = 0;
    getAreaSize(width, height);
    // The depth shift runs from -1 to 1 whatever the area's size.
    const float z = static_cast<float>(std::rand() % 201 - 100) * 0.01f;
    // Sine drives x and cosine y, so angle 0 points along y: with height 100 and v = 0.8 it moves
    // y by 80.
    particle.position +=
        kinra::Vector3<float>(width * u * kinra::TrigTable::sin(alpha), height * v * kinra::TrigTable::cos(alpha), z);
    drawParticle(particle);
}

void RingEmitter::setAttribute(const std::string& key, const std::string& value)
{
    float ratio = 0;
    if (key == "innerX" || key == "innerY")
    {
        // Text that gives no number leaves the ratio unchanged, and the key does not go on to the
        // area.
        if (tools::fromString(ratio, value, std::dec))
            key == "innerX" ? setInnerX(ratio) : setInnerY(ratio);
        return;
    }
    AreaEmitter::setAttribute(key, value);
}

void RingEmitter::printOwnKeys(std::ostream& stream) const
{
    AreaEmitter::printOwnKeys(stream);
    stream << "\tinnerX " << m_innerX << "\n";
    stream << "\tinnerY " << m_innerY << "\n";
}

void RingEmitter::setInnerX(float ratio)
{
    if (isRatio(ratio))
        m_innerX = ratio;
}

void RingEmitter::setInnerY(float ratio)
{
    if (isRatio(ratio))
        m_innerY = ratio;
}

void RingEmitter::setInnerSize(float x, float y)
{
    if (isRatio(x) && isRatio(y))
    {
        m_innerX = x;
        m_innerY = y;
    }
}

} // namespace ombel
