#ifndef DATAGEN_RGBA_H
#define DATAGEN_RGBA_H

#include <cstdint>

namespace datagen
{

/// An 8-bit RGBA colour, not premultiplied.
struct Rgba
{
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    bool operator==(const Rgba& other) const { return r == other.r && g == other.g && b == other.b && a == other.a; }
    bool operator!=(const Rgba& other) const { return !(*this == other); }

    /// This colour moved toward other by amount (0..1), alpha included.
    Rgba mixed(const Rgba& other, float amount) const;
    Rgba withAlpha(std::uint8_t alpha) const { return Rgba{r, g, b, alpha}; }
    /// Scales the colour channels by factor, clamped.
    Rgba scaled(float factor) const;
    /// The opaque colour of hue (degrees, any value: taken modulo 360), saturation and value (0..1).
    static Rgba fromHsv(float hue, float saturation, float value);
};

} // namespace datagen

#endif
