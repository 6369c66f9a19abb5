/*
 * Converts blend modes to SFML's and carries them through text as integers: both stream functions
 * cast the enum and leave the words to the int overloads, so the enum's numbers must keep matching
 * those overloads.
 */
#include "graphics/BlendMode.h"

#include "utils/StreamFunctions.h"

namespace ombel
{

sf::BlendMode toSfBlendMode(BlendMode mode)
{
    switch (mode)
    {
        case BlendMode::Alpha:
            return sf::BlendAlpha;
        case BlendMode::Add:
            return sf::BlendAdd;
        case BlendMode::Multiply:
            return sf::BlendMultiply;
        default:
            return sf::BlendNone;
    }
}

std::istream& readBlendMode(std::istream& stream, BlendMode& mode)
{
    int number = 0;
    readBlendMode(stream, number);
    mode = static_cast<BlendMode>(number);
    return stream;
}

std::ostream& writeBlendMode(std::ostream& stream, BlendMode mode)
{
    return writeBlendMode(stream, static_cast<int>(mode));
}

} // namespace ombel
