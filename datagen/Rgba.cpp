#include "datagen/Rgba.h"

#include <algorithm>

namespace datagen
{

namespace
{

std::uint8_t channel(float value)
{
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

} // namespace datagen
