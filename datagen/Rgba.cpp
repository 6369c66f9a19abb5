/*
 * Computes colours in float and brings each computed channel back to 8 bits through one rounding
 * helper, so mixing, scaling and HSV conversion round and clamp alike.
 */
#include "datagen/Rgba.h"

#include <algorithm>
#include <cmath>

namespace datagen
{

namespace
{

std::uint8_t channel(float value)
{
    // Adding a half makes the truncating cast round to nearest, and the clamp keeps it in range:
    // 127.6 gives 128, 300 gives 255.
    return static_cast<std::uint8_t>(std::clamp(value + 0.5f, 0.f, 255.f));
}

} // namespace

Rgba Rgba::mixed(const Rgba& other, float amount) const
{
    const float keep = 1.f - amount;
    return Rgba{channel(r * keep + other.r * amount), channel(g * keep + other.g * amount),
                channel(b * keep + other.b * amount), channel(a * keep + other.a * amount)};
}

Rgba Rgba::scaled(float factor) const
{
    return Rgba{channel(r * factor), channel(g * factor), channel(b * factor), a};
}

Rgba Rgba::fromHsv(float hue, float saturation, float value)
{
    // The second fmod brings negative hues into range: -30 becomes 330, so h is 5.5.
    const float h = std::fmod(std::fmod(hue, 360.f) + 360.f, 360.f) / 60.f;
    const float chroma = value * saturation;
    // Rises and falls between the primaries: hue 90 at full saturation and value has h = 1.5 and
    // second = 0.5, giving (128, 255, 0).
    const float second = chroma * (1.f - std::fabs(std::fmod(h, 2.f) - 1.f));
    const float base = value - chroma;
    float r = 0.f;
    float g = 0.f;
    float b = 0.f;
    switch (static_cast<int>(h) % 6)
    {
        case 0:
            r = chroma, g = second;
            break;
        case 1:
            r = second, g = chroma;
            break;
        case 2:
            g = chroma, b = second;
            break;
        case 3:
            g = second, b = chroma;
            break;
        case 4:
            r = second, b = chroma;
            break;
        default:
            r = chroma, b = second;
            break;
    }
    return Rgba{channel((r + base) * 255.f), channel((g + base) * 255.f), channel((b + base) * 255.f), 255};
}

} // namespace datagen
