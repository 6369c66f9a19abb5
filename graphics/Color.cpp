#include "graphics/Color.h"

#include "utils/StreamFunctions.h"
#include "utils/TextBlock.h"

#include <sstream>
#include <string>

namespace ombel
{

Color::Color() : sf::Color(0, 0, 0, 255) {}

Color::Color(sf::Uint8 red, sf::Uint8 green, sf::Uint8 blue, sf::Uint8 alpha) : sf::Color(red, green, blue, alpha) {}

Color* Color::clone() const
{
    return new Color(*this);
}

void Color::printHeader(std::ostream& stream) const
{
    const std::string name = getClassName();
    stream << (name.empty() ? std::string("Color") : name) << "\n{\n";
}

void Color::printFooter(std::ostream& stream) const
{
    // The inline form ends with "}" and no line break: the block's own "}" must not be glued to it.
    stream << "\n}\n";
}

void Color::print(std::ostream& stream) const
{
    stream << *this;
}

void Color::read(std::istream& stream)
{
    // The block ends at the line that closes more braces than were opened, which also ends a block written with
    // its "}" glued to the inline form.
    std::string text;
    std::string line;
    long depth = 0;
    while (tools::hasMoreLines(stream))
    {
        tools::getLine(stream, line);
        text += line;
        text += '\n';
        depth += tools::braceBalance(line);
        if (depth < 0)
            break;
    }
    std::istringstream form(text);
    form >> *this;
}

std::ostream& operator<<(std::ostream& stream, const Color& color)
{
    stream << "{";
    stream << " r ";
    writeUInt8(stream, color.r);
    stream << " g ";
    writeUInt8(stream, color.g);
    stream << " b ";
    writeUInt8(stream, color.b);
    stream << " a ";
    writeUInt8(stream, color.a);
    return stream << " }";
}

std::istream& operator>>(std::istream& stream, Color& color)
{
    std::string word;
    while (stream >> word && word != "}")
    {
        sf::Uint8* channel = word == "r"   ? &color.r
                             : word == "g" ? &color.g
                             : word == "b" ? &color.b
                             : word == "a" ? &color.a
                                           : nullptr;
        if (channel != nullptr)
            readUInt8(stream, *channel);
    }
    return stream;
}

} // namespace ombel
