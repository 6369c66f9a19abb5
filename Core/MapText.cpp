/*
 * Writes the transform lines of a block and parses them back among its other content.
 * readBlockProperties drives the reading: it offers each word to readTransformProperty and gives
 * what that refuses to readOtherLine, which goes back to the start of the word to take the whole
 * line. The stream is rewound on the way, so it must be seekable.
 */
#include "Core/MapText.h"

#include "Physics/Vector2.h"
#include "utils/ScriptLoader.h"
#include "utils/Scriptable.h"
#include "utils/StreamMark.h"
#include "utils/StringFunctions.h"
#include "utils/TextBlock.h"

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
        // The present scale is the starting value, so a component that the read leaves untouched
        // keeps it.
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
        // atof gives 0 for text that is no number, so such a line resets the rotation.
        transform.setRotation(static_cast<float>(std::atof(value.c_str())));
        return true;
    }
    if (word == "color")
    {
        // All four channel words must go, or the next one would be taken for a key.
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

bool readOtherLine(std::istream& stream, const std::string& word, tools::Scriptable& object,
                   std::unique_ptr<tools::Scriptable>& child)
{
    tools::ScriptLoader& loader = *tools::ScriptLoader::getInstance();
    // The position must still be right behind word here; any further read in between would make
    // the step back land in the wrong place.
    stream.seekg(-static_cast<std::streamoff>(word.size()), std::ios_base::cur);
    const std::string line = loader.readObject(stream, child, std::string());
    if (tools::startsWith(line, "}"))
        return true;
    if (line.empty())
        return false;
    const tools::StreamMark beforeNext(stream);
    bool consumed = false;
    // Whether line is an attribute or the head of a block shows only in what follows it, so the
    // next line is read ahead.
    const std::string next = loader.readObject(stream, child, line, &consumed);
    if (child != nullptr || consumed)
        return false;
    std::string key, value;
    tools::splitFirstWord(line, key, value);
    if (tools::startsWith(next, "{"))
    {
        object.keepUnknownBlock(stream, key, value);
        return false;
    }
    // The line read ahead belongs to the caller's next turn. With "name forest" followed by a
    // "position" line, name is set here and position is read afterwards.
    beforeNext.restore();
    if (!key.empty())
        object.setAttribute(key, value);
    return false;
}

bool readBlockProperties(std::istream& stream, std::string word, sf::Transformable& transform,
                         tools::Scriptable& object,
                         const std::function<AfterChild(std::unique_ptr<tools::Scriptable>)>& onChild)
{
    while (true)
    {
        if (word == "}")
            return true;
        if (!readTransformProperty(stream, word, transform))
        {
            std::unique_ptr<tools::Scriptable> child;
            if (readOtherLine(stream, word, object, child))
                return true;
            if (child != nullptr)
            {
                const AfterChild after = onChild(std::move(child));
                // StopClosed gives true, StopOpen gives false: the caller then still has the rest
                // of the block to read.
                if (after != AfterChild::GoOn)
                    return after == AfterChild::StopClosed;
            }
        }
        // A stream that ends without a "}" ends the block too, with the same result.
        if (!(stream >> word))
            return true;
    }
}

} // namespace ombel
