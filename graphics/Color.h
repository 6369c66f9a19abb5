#ifndef OMBEL_COLOR_H
#define OMBEL_COLOR_H

#include "utils/Scriptable.h"

#include <SFML/Config.hpp>
#include <SFML/Graphics/Color.hpp>

#include <istream>
#include <ostream>

namespace ombel
{

/// Scriptable RGBA colour. Inside other blocks it is written and read in the inline form
/// "{ r 255 g 255 b 255 a 255 }"; as a block of its own the inline form stands on its own line.
class Color : public tools::Scriptable, public sf::Color
{
public:
    /// Opaque black.
    Color();
    Color(sf::Uint8 red, sf::Uint8 green, sf::Uint8 blue, sf::Uint8 alpha);
    Color(const Color& other) = default;
    Color& operator=(const Color& other) = default;
    ~Color() override = default;

    /// A new copy, owned by the caller.
    Color* clone() const override;

    /// The class name line ("Color" when the colour was not read under another name) and "{".
    void printHeader(std::ostream& stream) const override;
    /// Ends the inline form's line, then the closing "}" line.
    void printFooter(std::ostream& stream) const override;
    /// Writes the inline form, without a line break.
    void print(std::ostream& stream) const override;
    /// Reads a block of its own, from after its "{" line up to and including its closing "}" line: the inline
    /// form is taken from the lines in between.
    void read(std::istream& stream) override;
};

/// Writes the inline form "{ r <red> g <green> b <blue> a <alpha> }", without a line break.
std::ostream& operator<<(std::ostream& stream, const Color& color);

/// Reads words up to "}" or the end of the stream. The word after "r", "g", "b" or "a" is read as a decimal number
/// (0 when it is none) whose low 8 bits go to that channel; other words are skipped. Missing channels keep their
/// values.
std::istream& operator>>(std::istream& stream, Color& color);

} // namespace ombel

#endif
