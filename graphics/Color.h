#ifndef OMBEL_COLOR_H
#define OMBEL_COLOR_H

#include "utils/Scriptable.h"

#include <SFML/Config.hpp>
#include <SFML/Graphics/Color.hpp>

namespace ombel
{

/// Scriptable RGBA colour.
class Color : public tools::Scriptable, public sf::Color
{
public:
    /// Opaque black.
    Color();
    Color(sf::Uint8 red, sf::Uint8 green, sf::Uint8 blue, sf::Uint8 alpha);
    Color(const Color& other) = default;
    Color& operator=(const Color& other) = default;
    ~Color() override = default;

    Color* clone() const override;
};

} // namespace ombel

#endif
