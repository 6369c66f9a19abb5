/*
 * Writes a transform's position, scale, origin and rotation as keyword lines, and reads such
 * values back one keyword at a time. The reader gets a word already taken from the stream and
 * consumes just that key's value, so after a false result the caller can try the word as a key of
 * its own.
 */
#include "Core/TransformText.h"

#include "Physics/Vector2.h"

#include <SFML/Graphics/Transformable.hpp>

#include <cstdlib>

namespace ombel
{

void writeTransformProperties(std::ostream& stream, const sf::Transformable& transform)
{
    const auto line = [&stream](const char* key, const sf::Vector2f& value)
    { stream << key << ' ' << kinra::Vector2<float>(value.x, value.y) << '\n'; };
    line("position", transform.getPosition());
    line("scale", transform.getScale());
    line("origin", transform.getOrigin());
    stream << "rotation " << transform.getRotation() << '\n';
}

bool readTransformProperty(std::istream& stream, const std::string& word, sf::Transformable& transform)
{
    if (word == "position" || word == "scale" || word == "origin")
    {
        kinra::Vector2<float> value;
        // The current scale is the starting value, so a component that the vector read leaves
        // alone keeps its scale.
        if (word == "scale")
            value = kinra::Vector2<float>(transform.getScale().x, transform.getScale().y);
        stream >> value;
        const sf::Vector2f vector(value.x, value.y);
        if (word == "position")
            transform.setPosition(vector);
        else if (word == "scale")
            transform.setScale(vector);
        else
            transform.setOrigin(vector);
        return true;
    }
    std::string value;
    if (word == "rotation")
    {
        stream >> value;
        // atof gives 0 for text that is no number, which resets the rotation to 0.
        transform.setRotation(static_cast<float>(std::atof(value.c_str())));
        return true;
    }
    if (word == "color")
    {
        // All four channel words are consumed, as in "color 255 255 255 128", or the caller would
        // take the leftover numbers for keys.
        for (int channel = 0; channel < 4; ++channel)
            stream >> value;
        return true;
    }
    if (word == "blendMode")
    {
        stream >> value;
        return true;
    }
    return false;
}

} // namespace ombel
