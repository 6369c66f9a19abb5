#ifndef OMBEL_ATLASLINE_H
#define OMBEL_ATLASLINE_H

#include "Physics/Vector2.h"

#include <istream>
#include <string>

namespace ombel
{

/// One line of a sprite-sheet or animation atlas: its kind, found by the first key it contains, and the
/// values written after the key's ":" (one blank after the colon, one after the comma of a pair).
class AtlasLine
{
public:
    enum Kind
    {
        RegionName,
        Page,
        Repeat,
        Pause,
        Format,
        Filter,
        Rotate,
        Position,
        Size,
        OriginalSize,
        Offset,
        Index
    };

    /// Reads the next line, comments cut and one trailing carriage return dropped; false at the end of input.
    static bool read(std::istream& stream, std::string& line);
    /// The kind of line; "repeat" and "pause" are keys of animation atlases only.
    static Kind classify(const std::string& line, bool animationAtlas);
    /// The text two characters after the first ":"; false when the line has no ":" or is too short.
    static bool valueText(const std::string& line, std::string& text);
    /// Parses the value into number; leaves it when the value does not parse.
    static void readInt(const std::string& line, int& number);
    static void readFloat(const std::string& line, float& number);
    /// Parses "a, b"; each number is left when it does not parse.
    static void readPair(const std::string& line, kinra::Vector2<int>& pair);
    /// -90 when the value is exactly "true", else 0; rotation is left when the line has no value.
    static void readRotation(const std::string& line, float& rotation);
    /// The page file of a page line: beside the atlas, or in the working directory when the atlas path has
    /// no directory.
    static std::string pagePath(const std::string& atlasPath, const std::string& pageLine);
};

} // namespace ombel

#endif
