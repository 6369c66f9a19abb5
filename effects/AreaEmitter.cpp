/*
 * Gives particle emitters a flat area to spread over, and keeps three range vectors derived from
 * it. The size and direction setters finish by calling updateRanges, which rebuilds the ranges
 * from the area's size and the base's up and direction vectors. Text loading works differently:
 * setAttribute writes a range as given and addChild swaps the area, both without a recompute, so
 * loaded ranges last until the next setter call.
 */
#include "effects/AreaEmitter.h"

#include "Physics/PoundedPoint.h"

#include <cmath>
#include <sstream>

namespace ombel
{

AreaEmitter::AreaEmitter(ParticleSystem* system, kinra::GeomShape<float>* area, const std::string& typeName)
    : ParticleEmitter(system), m_area(area)
{
    storeDirection(kinra::Vector3<float>(0, -10, 0));
    storeUp(kinra::Vector3<float>(0, 0, 1));
    m_area->setSize(100, 100);
    // Must come after the direction, up vector and size are set, since the ranges are computed
    // from all three.
    updateRanges();
    setTypeName(typeName);
}

// The area is cloned so that two emitters never share one. The ranges are copied, not recomputed,
// which preserves values that were read from text.
AreaEmitter::AreaEmitter(const AreaEmitter& other)
    : ParticleEmitter(other), m_area(other.m_area->clone()), m_xRange(other.m_xRange), m_yRange(other.m_yRange),
      m_zRange(other.m_zRange)
{
}

AreaEmitter::~AreaEmitter() = default;

void AreaEmitter::addChild(const std::string& childName, std::unique_ptr<tools::Scriptable> child)
{
    if (childName.find("area") != std::string::npos)
    {
        // A child of another type fails the cast: it is destroyed on return and the current area
        // stays.
        if (auto* area = dynamic_cast<kinra::GeomShape<float>*>(child.get()))
        {
            // The child pointer lets go before m_area takes the same object, so that only one
            // owner deletes it.
            child.release();
            m_area.reset(area);
        }
        return;
    }
    ParticleEmitter::addChild(childName, std::move(child));
}

void AreaEmitter::setAttribute(const std::string& key, const std::string& value)
{
    kinra::Vector3<float>* range = key == "XRange"   ? &m_xRange
                                   : key == "YRange" ? &m_yRange
                                   : key == "ZRange" ? &m_zRange
                                                     : nullptr;
    if (range != nullptr)
    {
        std::istringstream stream(value);
        stream >> *range;
        return;
    }
    if (key != "area")
    {
        ParticleEmitter::setAttribute(key, value);
        return;
    }
    std::istringstream stream(value);
    std::string word;
    if (!(stream >> word))
        return;
    // The opening brace is optional. Text that ends early simply stops the reading, and what was
    // already applied stays.
    if (word == "{" && !(stream >> word))
        return;
    while (word != "}")
    {
        if (word == "center")
        {
            // Read into a copy, so that the area's centre changes only when x, y and pound are all
            // finite.
            kinra::PoundedPoint<float> centre = m_area->getCenter();
            stream >> centre;
            if (std::isfinite(centre.x) && std::isfinite(centre.y) && std::isfinite(centre.pound))
                m_area->getCenter() = centre;
        }
        if (!(stream >> word))
            return;
    }
}

void AreaEmitter::printOwnKeys(std::ostream& stream) const
{
    stream << "\tarea { center";
    m_area->getCenter().print(stream);
    stream << "}\n";
    stream << "\tXRange " << m_xRange << "\n";
    stream << "\tYRange " << m_yRange << "\n";
    stream << "\tZRange " << m_zRange << "\n";
}

void AreaEmitter::setDirection(const kinra::Vector3<float>& direction)
{
    // The base must store the direction first, because updateRanges reads it back through
    // getDirection.
    ParticleEmitter::setDirection(direction);
    updateRanges();
}

void AreaEmitter::setSize(float width, float height)
{
    // A rejected size leaves the area as it was; the ranges are rebuilt either way.
    if (std::isfinite(width) && std::isfinite(height) && width >= 0 && height >= 0)
        m_area->setSize(width, height);
    updateRanges();
}

void AreaEmitter::setWidth(float width)
{
    setSize(width, getHeight());
}

void AreaEmitter::setHeight(float height)
{
    setSize(getWidth(), height);
}

float AreaEmitter::getWidth() const
{
    float width = 0;
    float height = 0;
    m_area->getSize(width, height);
    return width;
}

float AreaEmitter::getHeight() const
{
    float width = 0;
    float height = 0;
    m_area->getSize(width, height);
    return height;
}

void AreaEmitter::updateRanges()
{
    float width = 0;
    float height = 0;
    m_area->getSize(width, height);
    const kinra::Vector3<float>& up = getUp();
    const kinra::Vector3<float>& direction = getDirection();
    // The X range scales with the direction's length, as the direction is not normalised here.
    // With up (0, 0, 1) and direction (0, -10, 0), a width of 100 gives a vector 500 long.
    m_xRange = up.cross(direction) * (width / 2);
    m_yRange = up * (height / 2);
    m_zRange = direction * 0.5f;
}

} // namespace ombel
