#ifndef OMBEL_TRANSFORMTEXT_H
#define OMBEL_TRANSFORMTEXT_H

#include <istream>
#include <ostream>
#include <string>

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

} // namespace ombel

#endif
