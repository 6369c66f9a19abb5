/*
 * Turns single lines of an atlas text into typed values. A caller reads a line, asks classify for
 * its kind, then hands the same line to the matching read function. Each of those goes through
 * valueText for the text after the colon and writes to its output only when that text is there, so
 * the caller's earlier value stands otherwise. No state is kept between calls.
 */
#include "Core/AtlasLine.h"

#include "utils/StringFunctions.h"
#include "utils/TextBlock.h"

namespace ombel
{

bool AtlasLine::read(std::istream& stream, std::string& line)
{
    if (!tools::hasMoreLines(stream))
        return false;
    tools::getLine(stream, line);
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return true;
}

AtlasLine::Kind AtlasLine::classify(const std::string& line, bool animationAtlas)
{
    struct Key
    {
        const char* text;
        Kind kind;
        bool animationOnly;
    };
    // Order decides when a line holds several keys: "size.png" is a Page, since "png" is tried
    // before "size".
    static const Key keys[] = {
        {"png", Page, false},          {"repeat", Repeat, true},  {"pause", Pause, true},  {"format", Format, false},
        {"filter", Filter, false},     {"rotate", Rotate, false}, {"xy", Position, false}, {"size", Size, false},
        {"orig", OriginalSize, false}, {"offset", Offset, false}, {"index", Index, false},
    };
    for (const Key& key : keys)
    {
        if (key.animationOnly && !animationAtlas)
            continue;
        if (line.find(key.text) != std::string::npos)
            return key.kind;
    }
    return RegionName;
}

bool AtlasLine::valueText(const std::string& line, std::string& text)
{
    // For "xy: 2, 4" the colon is at 2 and the text is "2, 4"; "xy:" fails, while "xy: " succeeds
    // with an empty text.
    const std::string::size_type colon = line.find(':');
    if (colon == std::string::npos || colon + 2 > line.size())
        return false;
    text = line.substr(colon + 2);
    return true;
}

void AtlasLine::readInt(const std::string& line, int& number)
{
    std::string text;
    if (valueText(line, text))
        tools::fromString(number, text, std::dec);
}

void AtlasLine::readFloat(const std::string& line, float& number)
{
    std::string text;
    if (valueText(line, text))
        tools::fromString(number, text, std::dec);
}

void AtlasLine::readPair(const std::string& line, kinra::Vector2<int>& pair)
{
    std::string text;
    if (!valueText(line, text))
        return;
    const std::string::size_type comma = line.find(',');
    if (comma == std::string::npos)
        return;
    tools::fromString(pair.x, text, std::dec);
    if (comma + 2 <= line.size())
        tools::fromString(pair.y, line.substr(comma + 2), std::dec);
}

void AtlasLine::readRotation(const std::string& line, float& rotation)
{
    std::string text;
    if (valueText(line, text))
        rotation = text == "true" ? -90.f : 0.f;
}

std::string AtlasLine::pagePath(const std::string& atlasPath, const std::string& pageLine)
{
    // A backslash counts only when the path has no "/"; "data/hero.atlas" with "hero.png" gives
    // "data/hero.png".
    std::string::size_type separator = atlasPath.rfind('/');
    if (separator == std::string::npos)
        separator = atlasPath.rfind('\\');
    if (separator == std::string::npos)
        return pageLine;
    return atlasPath.substr(0, separator) + "/" + pageLine;
}

} // namespace ombel
