/*
 * Turns emission settings into particle counts and starting values. Per update, getEmissionCount
 * converts rate and time into a whole count and steps the phase timer; initParticle then fills a
 * particle in two stages, fixed values first and random draws over them. Settings and running
 * timer counters share one struct, which is copied whole between emitters. The draws use
 * std::rand, so their number and order influence every later draw in the program that uses it.
 */
#include "effects/ParticleEmitter.h"

#include "Core/DataManager.h"
#include "Physics/BoundingCircle.h"
#include "Physics/DynamicObject.h"
#include "Physics/TrigTable.h"
#include "effects/Particle.h"
#include "effects/ParticleSystem.h"
#include "graphics/Sprite.h"
#include "utils/StringFunctions.h"
#include "utils/TextBlock.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace ombel
{

namespace
{

bool finite(float value)
{
    return std::isfinite(value);
}

/// The value read as a float when it is a finite number.
bool readFloat(const std::string& value, float& target)
{
    // The target is written only after both checks, so a bad value keeps the old setting.
    float read = 0;
    if (!tools::fromString(read, value, std::dec) || !finite(read))
        return false;
    target = read;
    return true;
}

// The vector passed in is the current setting, so components the stream operator does not write
// keep their old numbers.
kinra::Vector3<float> readVector(const std::string& value, kinra::Vector3<float> vector)
{
    std::istringstream stream(value);
    stream >> vector;
    return vector;
}

Color readColour(const std::string& value, Color colour)
{
    std::istringstream stream(value);
    stream >> colour;
    return colour;
}

/// Truncated hundredths of a float, kept inside the int range.
int hundredths(float value)
{
    // Truncation works on the stored float: 1.15f is slightly below 1.15 and gives 114. The double
    // keeps large floats from overflowing in the product.
    const double scaled = static_cast<double>(value) * 100.0;
    // The negated comparison is also true for NaN, which becomes 0. Casting a NaN or an
    // out-of-range double to int would be undefined.
    if (!(scaled > -2e9))
        return scaled != scaled ? 0 : -2000000000;
    if (scaled > 2e9)
        return 2000000000;
    return static_cast<int>(scaled);
}

} // namespace

ParticleEmitter::ParticleEmitter(ParticleSystem* system) : m_system(system)
{
    // Inside a constructor this virtual call runs this class's version, even while a derived
    // emitter is being built.
    setDirection(kinra::Vector3<float>());
}

// The timer counters and the fractional remainder are part of m_s, so the copy continues from the
// same point in the phase.
ParticleEmitter::ParticleEmitter(const ParticleEmitter& other)
    : tools::Scriptable(other), m_s(other.m_s), m_imageIdx(other.m_imageIdx), m_system(nullptr),
      m_typeName(other.m_typeName)
{
}

ParticleEmitter::~ParticleEmitter() = default;

// The time left in the current phase is not written; a reader draws a new length when it meets the
// "enabled" key.
void ParticleEmitter::print(std::ostream& stream) const
{
    stream << getBlockName() << "\n{\n";
    stream << "\tname " << m_s.name << "\n";
    stream << "\temissionRate " << m_s.emissionRate << "\n";
    // One line per image, because the reader appends an image for each such key. Reading into an
    // emitter that already has images adds to them.
    for (const std::string& image : m_s.imageNames)
        stream << "\timageName " << image << "\n";
    if (m_s.particleIsEmitter)
        stream << "\tparticle emitter\n";
    stream << "\timageIdx " << m_imageIdx << "\n";
    stream << "\tdirection " << m_s.direction << "\n";
    stream << "\tup " << m_s.up << "\n";
    stream << "\tminScale " << m_s.minScale << "\n";
    stream << "\tmaxScale " << m_s.maxScale << "\n";
    stream << "\tminSpeed " << m_s.minSpeed << "\n";
    stream << "\tmaxSpeed " << m_s.maxSpeed << "\n";
    stream << "\tminTTL " << m_s.minTTL << "\n";
    stream << "\tmaxTTL " << m_s.maxTTL << "\n";
    stream << "\tcolourRangeStart " << m_s.colourRangeStart << "\n";
    stream << "\tcolourRangeEnd " << m_s.colourRangeEnd << "\n";
    stream << "\tangle " << m_s.angle << "\n";
    stream << "\tdurationMin " << m_s.durationMin << "\n";
    stream << "\tdurationMax " << m_s.durationMax << "\n";
    stream << "\trepeatDelayMin " << m_s.repeatDelayMin << "\n";
    stream << "\trepeatDelayMax " << m_s.repeatDelayMax << "\n";
    // "enabled" draws the phase length from the bounds above, and the start time follows it.
    stream << "\tenabled " << (m_s.enabled ? 1 : 0) << "\n";
    stream << "\tstartTime " << m_s.startTime << "\n";
    stream << "\temitted " << (m_s.emitted ? 1 : 0) << "\n";
    stream << "\tposition " << m_s.position << "\n";
    printOwnKeys(stream);
    if (m_shape)
        m_shape->print(stream);
    stream << "}\n";
}

void ParticleEmitter::printOwnKeys(std::ostream&) const {}

void ParticleEmitter::read(std::istream& stream)
{
    while (tools::readAttributeOrChild(stream, *this))
    {
    }
    std::string closing;
    tools::getLine(stream, closing);
}

void ParticleEmitter::addChild(const std::string& childName, std::unique_ptr<tools::Scriptable> child)
{
    if (childName == "Shape")
    {
        // Ownership moves only after the cast succeeds; otherwise child still holds the object and
        // deletes it on return.
        if (auto* shape = dynamic_cast<Shape*>(child.get()))
        {
            child.release();
            m_shape.reset(shape);
        }
        return;
    }
    const auto* colour = dynamic_cast<const Color*>(child.get());
    if (colour == nullptr)
        return;
    if (childName == "colourRangeStart")
        m_s.colourRangeStart = *colour;
    else if (childName == "colourRangeEnd")
        m_s.colourRangeEnd = *colour;
}

void ParticleEmitter::setAttribute(const std::string& key, const std::string& value)
{
    // The readFloat test in the middle of the chain below fills number, so float keys must stay
    // below it and keys with other text above it. A whole-number key whose text does not parse
    // falls through the chain without matching another branch and keeps its setting.
    float number = 0;
    int whole = 0;
    if (key == "imageName")
        m_s.imageNames.push_back(value);
    else if (key == "particle")
        m_s.particleIsEmitter = value == "emitter";
    else if (key == "emissionRate" && tools::fromString(whole, value, std::dec))
        m_s.emissionRate = whole;
    else if (key == "imageIdx" && tools::fromString(whole, value, std::dec))
        m_imageIdx = whole;
    else if (key == "direction")
        m_s.direction = readVector(value, m_s.direction);
    else if (key == "up")
        m_s.up = readVector(value, m_s.up);
    else if (key == "minScale")
        m_s.minScale = readVector(value, m_s.minScale);
    else if (key == "maxScale")
        m_s.maxScale = readVector(value, m_s.maxScale);
    else if (key == "colourRangeStart")
        m_s.colourRangeStart = readColour(value, m_s.colourRangeStart);
    else if (key == "colourRangeEnd")
        m_s.colourRangeEnd = readColour(value, m_s.colourRangeEnd);
    else if (key == "angle" && tools::fromString(whole, value, std::dec))
        m_s.angle = whole;
    else if (key == "enabled")
    {
        // Any text other than "1" disables the emitter.
        m_s.enabled = value == "1";
        resetTimer();
    }
    else if (key == "name")
    {
        std::string rest;
        tools::splitFirstWord(value, m_s.name, rest);
    }
    else if (key == "emitted")
        m_s.emitted = value == "1";
    else if (key == "position")
        m_s.position = readVector(value, m_s.position);
    else if (!readFloat(value, number))
        return;
    else if (key == "minSpeed")
        m_s.minSpeed = number;
    else if (key == "maxSpeed")
        m_s.maxSpeed = number;
    else if (key == "minTTL")
        m_s.minTTL = number;
    else if (key == "maxTTL")
        m_s.maxTTL = number;
    else if (key == "startTime")
        m_s.startTime = number;
    else if (key == "durationMin")
        m_s.durationMin = number;
    else if (key == "durationMax")
        m_s.durationMax = number;
    else if (key == "repeatDelayMin")
        m_s.repeatDelayMin = number;
    else if (key == "repeatDelayMax")
        m_s.repeatDelayMax = number;
}

std::uint16_t ParticleEmitter::getEmissionCount(float dt)
{
    if (!m_s.enabled)
    {
        // A repeat delay maximum of 0 switches repeating off: the emitter then waits for its start
        // time or an outside call. The two countdowns are independent, and the first to run out
        // enables the emitter.
        if (m_s.repeatDelayMax != 0)
        {
            m_s.repeatLeft -= dt;
            if (m_s.repeatLeft <= 0)
            {
                m_s.enabled = true;
                resetTimer();
            }
        }
        if (m_s.startTime != 0)
        {
            m_s.startTime -= dt;
            if (m_s.startTime <= 0)
            {
                m_s.enabled = true;
                resetTimer();
                m_s.startTime = 0;
            }
        }
        // The update that enables the emitter still starts nothing; counting begins with the next
        // call.
        return 0;
    }

    // The remainder keeps fractions from being lost: rate 100 and dt 0.016 want 1.6, giving 1
    // particle with 0.6 kept, then 2.2, giving 2 with 0.2 kept.
    const float wanted = static_cast<float>(m_s.emissionRate) * dt + m_s.emissionRemainder;
    std::uint16_t count = 0;
    // Converting a float beyond the 16-bit range would be undefined, so the limit is tested before
    // the cast.
    if (wanted >= 65535.0f)
    {
        // Saturate; only the fraction carries over.
        count = 65535;
        m_s.emissionRemainder = wanted - std::floor(wanted);
    }
    else if (wanted >= 0)
    {
        count = static_cast<std::uint16_t>(wanted);
        m_s.emissionRemainder = wanted - count;
    }
    else
    {
        // A negative rate starts nothing and keeps only the fraction, -2.5 leaving -0.5, so no
        // debt builds up against later emission.
        m_s.emissionRemainder = wanted - std::trunc(wanted);
    }

    // A duration maximum of 0 means the emitting phase has no end.
    if (m_s.durationMax != 0)
    {
        m_s.durationLeft -= dt;
        if (m_s.durationLeft <= 0)
        {
            m_s.enabled = false;
            resetTimer();
        }
    }
    return count;
}

// Only the counter of the current phase is redrawn, so enabled must be set before the call. Equal
// bounds are taken exactly, without rounding to hundredths or using a random number.
void ParticleEmitter::resetTimer()
{
    if (m_s.enabled)
        m_s.durationLeft =
            m_s.durationMin == m_s.durationMax ? m_s.durationMin : hundredthsDraw(m_s.durationMin, m_s.durationMax);
    else
        m_s.repeatLeft = m_s.repeatDelayMin == m_s.repeatDelayMax
                             ? m_s.repeatDelayMin
                             : hundredthsDraw(m_s.repeatDelayMin, m_s.repeatDelayMax);
}

float ParticleEmitter::hundredthsDraw(float a, float b)
{
    const long long lo = hundredths(a);
    const long long hi = hundredths(b);
    // The 1 makes the far end reachable and keeps the modulo from being zero: 1 to 1.5 gives 100
    // plus 0 to 50, so 1.00 to 1.50. The range extends upward from a, also when b is smaller. The
    // difference can reach 4 billion, hence long long.
    const long long span = std::llabs(hi - lo) + 1;
    return static_cast<float>(lo + std::rand() % span) / 100.0f;
}

float ParticleEmitter::fractionDraw(float a, float b)
{
    if (a == b)
        return a;
    const float tenth = 0.1f;
    // Both ends are reachable and the bounds may be in either order: from 2 to 1, a draw of 50
    // gives 1.5.
    return a + static_cast<float>(std::rand() % 101) * (tenth * tenth) * (b - a);
}

void ParticleEmitter::initParticle(Particle& particle)
{
    startParticle(particle);
    drawParticle(particle);
}

void ParticleEmitter::startParticle(Particle& particle)
{
    // The velocity holds the bare direction until applyRandomSpeed multiplies it.
    particle.velocity = m_s.direction;
    particle.timeToLive = m_s.maxTTL;
    // The later life draw replaces timeToLive only; this value stays at the maximum.
    particle.initialTimeToLive = m_s.maxTTL;
    particle.age = 0;
    particle.colour = m_s.colourRangeStart;
    particle.position = m_s.position;
    // Particle::reset leaves the scale alone, so a reused particle would otherwise keep its
    // previous one.
    particle.scale = randomScale();

    if (!particle.hasDrawable())
    {
        // The test also keeps the modulo below from dividing by zero.
        if (!m_s.imageNames.empty())
        {
            const std::string& image = m_s.imageNames[std::rand() % m_s.imageNames.size()];
            particle.setSprite(std::make_unique<Sprite>(DataManager::getInstance()->getImage(image, "General")));
        }
        else
        {
            // White matches the colour setShape records for a new drawable, so colourDrawable
            // skips the shape only while the particle is white too.
            particle.setShape(Shape::makeCircle(m_s.position.x, m_s.position.y, 1, Color(255, 255, 255, 255), true));
        }
    }
    if (particle.getBody() == nullptr)
    {
        auto body = std::make_unique<kinra::DynamicObject>(new kinra::BoundingCircle(1),
                                                           kinra::Vector2<float>(m_s.position.x, m_s.position.y),
                                                           kinra::Vector2<float>(0, 0), m_s.maxSpeed, 0, 0);
        // A zero or negative mass has no inverse.
        if (m_s.angle > 0)
            body->setMass(static_cast<float>(m_s.angle));
        particle.setBody(std::move(body));
    }
}

// Direction must come before speed, because randomDirection overwrites the velocity that
// applyRandomSpeed scales.
void ParticleEmitter::drawParticle(Particle& particle)
{
    randomColour(particle);
    randomDirection(particle);
    applyRandomSpeed(particle);
    randomTimeToLive(particle);
}

kinra::Vector2<float> ParticleEmitter::randomScale() const
{
    const kinra::Vector3<float>& lo = m_s.minScale;
    const kinra::Vector3<float>& hi = m_s.maxScale;
    // The shortcut needs one value in all six components. Equal bounds such as (1, 2, 1) twice
    // still go through the draws, which return them in hundredths.
    const bool fixed = lo.x == lo.y && lo.y == lo.z && lo == hi;
    if (fixed)
        return kinra::Vector2<float>(lo.x, lo.y);
    const float x = hundredthsDraw(lo.x, hi.x);
    const float y = hundredthsDraw(lo.y, hi.y);
    // The result is unused, but the call advances std::rand; removing it would shift the draws
    // that follow.
    hundredthsDraw(lo.z, hi.z);
    return kinra::Vector2<float>(x, y);
}

void ParticleEmitter::randomColour(Particle& particle) const
{
    const Color& start = m_s.colourRangeStart;
    const Color& end = m_s.colourRangeEnd;
    // Equal colours use up no random numbers.
    if (static_cast<const sf::Color&>(start) == static_cast<const sf::Color&>(end))
    {
        particle.colour = start;
        return;
    }
    // From 100 to 150 this adds 0 to 50. The 1 keeps the modulo valid for a channel equal at both
    // ends. Channels are drawn separately, so the result need not be a blend of the two colours.
    const auto channel = [](sf::Uint8 from, sf::Uint8 to)
    { return static_cast<sf::Uint8>(from + std::rand() % (std::abs(to - from) + 1)); };
    particle.colour.r = channel(start.r, end.r);
    particle.colour.g = channel(start.g, end.g);
    particle.colour.b = channel(start.b, end.b);
    particle.colour.a = channel(start.a, end.a);
}

void ParticleEmitter::randomDirection(Particle& particle) const
{
    if (m_s.angle == 0)
        return;
    // Halving truncates, so the spread is symmetric in whole degrees: angle 45 gives half 22 and a
    // turn from -22 to 22.
    const long long half = static_cast<long long>(static_cast<double>(m_s.angle) * 0.5);
    const long long degrees = std::rand() % (std::llabs(2 * half) + 1) - half;
    const float c = kinra::TrigTable::cos(static_cast<float>(degrees));
    const float s = kinra::TrigTable::sin(static_cast<float>(degrees));
    const kinra::Vector3<float>& d = m_s.direction;
    // Rotates about the z axis and keeps the length: a turn of 90 degrees takes (1, 0) to (0, -1).
    particle.velocity.set(d.x * c + d.y * s, -d.x * s + d.y * c, d.z);
}

void ParticleEmitter::applyRandomSpeed(Particle& particle) const
{
    particle.velocity *= fractionDraw(m_s.minSpeed, m_s.maxSpeed);
}

void ParticleEmitter::randomTimeToLive(Particle& particle) const
{
    particle.timeToLive = fractionDraw(m_s.minTTL, m_s.maxTTL);
}

// The copy includes name, position and the running timer counters, so other also takes over the
// current phase.
void ParticleEmitter::copySettingsTo(ParticleEmitter& other) const
{
    other.m_s = m_s;
}

void ParticleEmitter::setSystem(ParticleSystem* system)
{
    // Setting the same owner again must leave the emitter in that owner's list.
    if (m_system != nullptr && m_system != system)
        m_system->removeEmitter(this);
    m_system = system;
}

// Normalising happens here only; the "direction" key stores its vector as read. Since up is
// replaced as well, a different up has to be stored after this call.
void ParticleEmitter::setDirection(const kinra::Vector3<float>& direction)
{
    if (!finite(direction.x) || !finite(direction.y) || !finite(direction.z))
        return;
    m_s.direction = direction;
    m_s.direction.normalize();
    m_s.up = kinra::Vector3<float>(0, 0, 1);
}

void ParticleEmitter::setPosition(const kinra::Vector3<float>& position)
{
    if (finite(position.x) && finite(position.y) && finite(position.z))
        m_s.position = position;
}

void ParticleEmitter::setAngle(float degrees)
{
    // The limit keeps the cast inside the int range; 45.9 becomes 45.
    if (finite(degrees) && std::fabs(degrees) < 1e9f)
        m_s.angle = static_cast<int>(degrees);
}

// Each bound is checked separately, so one can change while the other is refused.
void ParticleEmitter::setSpeed(float minSpeed, float maxSpeed)
{
    setMinSpeed(minSpeed);
    setMaxSpeed(maxSpeed);
}

void ParticleEmitter::setMinSpeed(float speed)
{
    if (finite(speed))
        m_s.minSpeed = speed;
}

void ParticleEmitter::setMaxSpeed(float speed)
{
    if (finite(speed))
        m_s.maxSpeed = speed;
}

void ParticleEmitter::setEmissionRate(float rate)
{
    // Rates between 0 and 1 truncate to 0, which emits nothing.
    if (finite(rate) && std::fabs(rate) < 1e9f)
        m_s.emissionRate = static_cast<int>(rate);
}

void ParticleEmitter::setTimeToLive(float minTtl, float maxTtl)
{
    setMinTimeToLive(minTtl);
    setMaxTimeToLive(maxTtl);
}

void ParticleEmitter::setMinTimeToLive(float ttl)
{
    if (finite(ttl))
        m_s.minTTL = ttl;
}

void ParticleEmitter::setMaxTimeToLive(float ttl)
{
    if (finite(ttl))
        m_s.maxTTL = ttl;
}

void ParticleEmitter::setScaleRange(const kinra::Vector3<float>& minScale, const kinra::Vector3<float>& maxScale)
{
    m_s.minScale = minScale;
    m_s.maxScale = maxScale;
}

void ParticleEmitter::setColourRange(const Color& start, const Color& end)
{
    m_s.colourRangeStart = start;
    m_s.colourRangeEnd = end;
}

void ParticleEmitter::setColourRangeStart(const Color& colour)
{
    m_s.colourRangeStart = colour;
}

void ParticleEmitter::setColourRangeEnd(const Color& colour)
{
    m_s.colourRangeEnd = colour;
}

void ParticleEmitter::setEnabled(bool enabled)
{
    m_s.enabled = enabled;
    resetTimer();
}

void ParticleEmitter::setDuration(float minDuration, float maxDuration)
{
    // The two bounds change together or not at all, unlike those of speed and life.
    if (finite(minDuration) && finite(maxDuration))
    {
        m_s.durationMin = minDuration;
        m_s.durationMax = maxDuration;
    }
    // Runs even when the values were refused, and restarts the current phase at a new full length.
    resetTimer();
}

void ParticleEmitter::setDurationMin(float duration)
{
    // Passing the stored maximum along reuses the check and the timer reset, so setting both
    // bounds one after the other draws twice and the second draw counts.
    setDuration(duration, m_s.durationMax);
}

void ParticleEmitter::setDurationMax(float duration)
{
    setDuration(m_s.durationMin, duration);
}

void ParticleEmitter::setRepeatDelay(float minDelay, float maxDelay)
{
    if (finite(minDelay) && finite(maxDelay))
    {
        m_s.repeatDelayMin = minDelay;
        m_s.repeatDelayMax = maxDelay;
    }
    // While the emitter is enabled this redraws the emitting time; the new delay takes effect when
    // the next waiting phase begins.
    resetTimer();
}

void ParticleEmitter::setRepeatDelayMin(float delay)
{
    setRepeatDelay(delay, m_s.repeatDelayMax);
}

void ParticleEmitter::setRepeatDelayMax(float delay)
{
    setRepeatDelay(m_s.repeatDelayMin, delay);
}

void ParticleEmitter::setStartTime(float seconds)
{
    if (!finite(seconds))
        return;
    // Disabling first makes resetTimer draw the repeat delay. A start time of 0 is not counted
    // down, so only the repeat delay or setEnabled then wakes the emitter; a negative one enables
    // it at the next update.
    m_s.enabled = false;
    resetTimer();
    m_s.startTime = seconds;
}

} // namespace ombel
