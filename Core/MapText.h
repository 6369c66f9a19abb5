#ifndef OMBEL_MAPTEXT_H
#define OMBEL_MAPTEXT_H

#include <functional>
#include <istream>
#include <memory>
#include <ostream>
#include <string>

namespace tools
{
class Scriptable;
}

namespace sf
{
class Transformable;
}

namespace ombel
{

/// The transform lines of maps and layers: "position", "scale" and "origin" as "{ x .. y .. }" vectors and
/// "rotation" in degrees, one line each, unindented.
void writeTransformProperties(std::ostream& stream, const sf::Transformable& transform);

/// Reads the value of one transform key when word is one ("position", "scale", "origin", "rotation", and
/// "color" and "blendMode", read and dropped); false, with nothing read, for any other word.
[[nodiscard]] bool readTransformProperty(std::istream& stream, const std::string& word, sf::Transformable& transform);

/// Reads through the script loader the line that starts at word (already read, put back first): a line opening a
/// block of a registered class gives its object in child; an unknown block is kept in object; any other line goes
/// to object's setAttribute. Returns true when the line closes the block.
[[nodiscard]] bool readOtherLine(std::istream& stream, const std::string& word, tools::Scriptable& object,
                                 std::unique_ptr<tools::Scriptable>& child);

/// What a properties reader does after a nested object.
enum class AfterChild
{
    GoOn,
    StopOpen,
    StopClosed
};

/// Reads the properties of a map or layer block from word on: transform keys into transform, other lines through
/// readOtherLine into object, each nested object to onChild. Returns true when it read the block's closing "}".
[[nodiscard]] bool readBlockProperties(std::istream& stream, std::string word, sf::Transformable& transform,
                                       tools::Scriptable& object,
                                       const std::function<AfterChild(std::unique_ptr<tools::Scriptable>)>& onChild);

} // namespace ombel

#endif
