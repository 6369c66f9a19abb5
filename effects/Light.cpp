/*
 * Holds the state common to all lights and runs the colour fade. The base draw paints nothing and
 * just moves the fade on by one frame, so the fade's progress depends on draw being called.
 */
#include "effects/Light.h"

#include "Core/SFMLManager.h"
#include "graphics/ColorTransition.h"

#include <cmath>

namespace ombel
{

Light::Light() : Light(-1) {}

Light::Light(int id) : m_color(255, 255, 255, 255), m_id(id) {}

Light::Light(const kinra::Vector2<float>& position, float radius, const Color& color)
    : Light(-1, position, radius, color)
{
}

// Going through the setters applies their checks, so a bad position or radius leaves the default
// in place.
Light::Light(int id, const kinra::Vector2<float>& position, float radius, const Color& color) : Light(id)
{
    setPosition(position);
    setRadius(radius);
    m_color = color;
}

// Derived destructors call this one, so the pure virtual destructor still needs a body.
Light::~Light() = default;

void Light::draw(sf::RenderTarget& /*target*/)
{
    advanceFade(SFMLManager::getInstance()->getFrameTime());
}

void Light::update(const ObstacleMap& /*obstacles*/) {}

void Light::setPosition(const kinra::Vector2<float>& position)
{
    if (std::isfinite(position.x) && std::isfinite(position.y))
        m_position = position;
}

void Light::setRadius(float radius)
{
    if (std::isfinite(radius) && radius >= 0.f)
        m_radius = radius;
}

void Light::fadeTo(const Color& color, float seconds)
{
    // Starting from m_color, which follows a running fade, lets a replacement begin without a
    // jump.
    if (std::isfinite(seconds))
        m_fade = std::make_unique<ColorTransition>(m_color, color, seconds);
}

void Light::advanceFade(float dt)
{
    if (m_fade == nullptr)
        return;
    m_fade->advance(dt);
    if (m_fade->isFinished())
    {
        // The end colour must be read before reset destroys the transition.
        m_color = m_fade->getEndColor();
        m_fade.reset();
    }
    else
        m_color = m_fade->getColor();
}

} // namespace ombel
