#ifndef OMBEL_ATLASREADER_H
#define OMBEL_ATLASREADER_H

#include "Physics/Vector2.h"

#include <istream>
#include <list>
#include <string>

namespace ombel
{

class DataManager;

/// Reads sprite-sheet and animation atlases into a resource manager. An atlas is a text of pages and regions;
/// each line's kind is found by the first key it contains, and its values are written after the key's ":" (one
/// blank after the colon, one after the comma of a pair). The line functions are static; a reader object
/// reads whole atlases.
class AtlasReader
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
    [[nodiscard]] static bool read(std::istream& stream, std::string& line);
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

    /// What an animation atlas made: its animations in order of appearance, and the page it loaded (empty when
    /// the page was already there).
    struct AnimationSheet
    {
        std::list<std::string> animations;
        std::string loadedPage;
    };

    /// Reads into manager (not owned; it must outlive the reader) under group.
    AtlasReader(DataManager& manager, const std::string& group);

    /// Every region of the sprite-sheet atlas file becomes an image (registered under its name) drawing part of
    /// its page; a name already in the image table is skipped. False when the file cannot be opened.
    [[nodiscard]] bool readSpriteSheet(const std::string& file);
    /// Every region of the animation atlas read from stream (named file) becomes a frame of the animation of its
    /// name, made and registered when new; a frame index already held is skipped.
    AnimationSheet readAnimationSheet(std::istream& stream, const std::string& file);

private:
    DataManager& m_manager;
    std::string m_group;
};

} // namespace ombel

#endif
