/*
 * Blends two colours over time: the clock that advance() builds up becomes a factor from 0 to 1 in
 * colorAt, and lerpColor applies it to each channel, alpha included.
 */
#include "graphics/ColorTransition.h"

#include <cmath>
#include <utility>

namespace ombel
{

namespace
{

sf::Uint8 lerpChannel(sf::Uint8 from, sf::Uint8 to, float t)
{
    // Signed, since a channel may fall: from 200 to 100 at 0.25 gives -100 * 0.25 + 200 = 175.
    const int difference = static_cast<int>(to) - static_cast<int>(from);
    const float value = std::trunc(static_cast<float>(difference) * t + static_cast<float>(from));
    if (!std::isfinite(value))
        return 0;
    // The low 8 bits of the truncated value, for any factor (a plain conversion to int overflows for large ones).
    float low = std::fmod(value, 256.f);
    // fmod keeps the sign, so -10 becomes 246.
    if (low < 0.f)
        low += 256.f;
    return static_cast<sf::Uint8>(low);
}

} // namespace

ColorTransition::ColorTransition(Color from, Color to, float duration)
    : m_from(std::move(from)), m_to(std::move(to)), m_duration(duration), m_elapsed(0.f)
{
}

Color ColorTransition::getColor() const
{
    return colorAt(m_from, m_to, m_duration, m_elapsed);
}

Color ColorTransition::colorAt(const Color& from, const Color& to, float duration, float elapsed)
{
    float t;
    // Tested first, so a zero duration never reaches the division.
    if (elapsed <= 0.f)
    {
        t = 0.f;
    }
    else if (elapsed >= duration)
    {
        t = 1.f;
    }
    else
    {
        t = elapsed / duration;
    }
    return lerpColor(from, to, t);
}

Color lerpColor(Color from, Color to, float t)
{
    return Color(lerpChannel(from.r, to.r, t), lerpChannel(from.g, to.g, t), lerpChannel(from.b, to.b, t),
                 lerpChannel(from.a, to.a, t));
}

} // namespace ombel
