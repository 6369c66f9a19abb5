#ifndef OMBEL_BLENDMODE_H
#define OMBEL_BLENDMODE_H

#include <SFML/Graphics/BlendMode.hpp>

#include <istream>
#include <ostream>

namespace ombel
{

/// How a graphic's pixels combine with what lies beneath; the numbers are those of the text form. A value
/// outside the four (a number read from elsewhere) draws and writes as None.
enum class BlendMode
{
    Alpha = 0,
    Add = 1,
    Multiply = 2,
    None = 3
};

/// The SFML render blend of mode.
sf::BlendMode toSfBlendMode(BlendMode mode);
/// Reads a word: "Alpha", "Add", "Multiply", anything else None (case-sensitive).
std::istream& readBlendMode(std::istream& stream, BlendMode& mode);
/// Writes the word of mode.
std::ostream& writeBlendMode(std::ostream& stream, BlendMode mode);

} // namespace ombel

#endif
