#include "graphics/Color.h"

namespace ombel
{

Color::Color() : sf::Color(0, 0, 0, 255) {}

Color::Color(sf::Uint8 red, sf::Uint8 green, sf::Uint8 blue, sf::Uint8 alpha) : sf::Color(red, green, blue, alpha) {}

Color* Color::clone() const
{
    return new Color(*this);
}

} // namespace ombel
