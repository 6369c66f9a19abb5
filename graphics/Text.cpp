#include "graphics/Text.h"

#include "Core/SfmlErrorCapture.h"
#include "Physics/Rectangle.h"
#include "graphics/ClipPlanes.h"
#include "utils/Logger.h"

#include <SFML/Graphics/RenderTarget.hpp>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace ombel
{

namespace
{

constexpr sf::Uint32 NoBreakSpace = 0xA0;

/// A no-break space is kept as a plain one: SFML lays out every character but its own blanks as a glyph quad, and
/// an empty glyph's quad shows the pixels its font page keeps for underlines, a mark on the baseline.
sf::String fromUtf8(const std::string& string)
{
    sf::String shown = sf::String::fromUtf8(string.begin(), string.end());
    for (std::size_t i = 0; i < shown.getSize(); ++i)
        if (shown[i] == NoBreakSpace)
            shown[i] = U' ';
    return shown;
}

template <typename T>
std::string format(T number)
{
    std::ostringstream text;
    text << number;
    return text.str();
}

unsigned int truncatedSize(float size)
{
    return size > 0.f ? static_cast<unsigned int>(size) : 0u;
}

/// Decimal with leading blanks and a sign, digits up to the first other character; 0 when there are none, and
/// for a negative value, which no character size can be.
unsigned int parseSize(const std::string& value)
{
    const long size = std::strtol(value.c_str(), nullptr, 10);
    if (size <= 0)
        return 0;
    return size > INT_MAX ? static_cast<unsigned int>(INT_MAX) : static_cast<unsigned int>(size);
}

/// A line break is written as "\n" and a backslash as "\\", so the string stays on its line.
std::string escape(const std::string& string)
{
    std::string escaped;
    escaped.reserve(string.size());
    for (const char c : string)
    {
        if (c == '\\')
            escaped += "\\\\";
        else if (c == '\n')
            escaped += "\\n";
        else
            escaped += c;
    }
    return escaped;
}

std::string unescape(const std::string& string)
{
    std::string plain;
    plain.reserve(string.size());
    for (std::size_t i = 0; i < string.size(); ++i)
    {
        const char c = string[i];
        if (c == '\\' && i + 1 < string.size() && (string[i + 1] == '\\' || string[i + 1] == 'n'))
        {
            plain += string[i + 1] == 'n' ? '\n' : '\\';
            ++i;
        }
        else
        {
            plain += c;
        }
    }
    return plain;
}

/// The rest of the line after a key: the one blank separating it is dropped, the rest kept as written (trailing
/// blanks included), bar a carriage return ending the line.
std::string readRestOfLine(std::istream& stream)
{
    if (stream.peek() == ' ' || stream.peek() == '\t')
        stream.get();
    std::string rest;
    std::getline(stream, rest);
    if (!rest.empty() && rest.back() == '\r')
        rest.pop_back();
    // A line read to the end of the stream is still a line.
    if (stream.eof() && stream.fail())
        stream.clear(std::ios_base::eofbit);
    return rest;
}

} // namespace

Text::Text()
{
    setUp(std::string(), getDefaultFont(), kDefaultCharacterSize, sf::Color::White);
}

Text::Text(const std::string& string)
{
    setUp(string, getDefaultFont(), kDefaultCharacterSize, sf::Color::White);
}

Text::Text(const std::string& string, const sf::Color& color)
{
    setUp(string, getDefaultFont(), kDefaultCharacterSize, color);
}

Text::Text(const std::string& string, const sf::Font& font, float size, const sf::Color& color)
{
    setUp(string, font, truncatedSize(size), color);
}

Text::Text(int number)
{
    setUp(format(number), getDefaultFont(), kDefaultCharacterSize, sf::Color::White);
}

Text::Text(int number, const sf::Color& color)
{
    setUp(format(number), getDefaultFont(), kDefaultCharacterSize, color);
}

Text::Text(int number, const sf::Font& font, float size)
{
    setUp(format(number), font, truncatedSize(size), sf::Color::White);
}

Text::Text(int number, const sf::Font& font, float size, const sf::Color& color)
{
    setUp(format(number), font, truncatedSize(size), color);
}

Text::Text(float number, const sf::Color& color)
{
    setUp(format(number), getDefaultFont(), kDefaultCharacterSize, color);
}

Text::Text(float number, const sf::Font& font, float size, const sf::Color& color)
{
    setUp(format(number), font, truncatedSize(size), color);
}

Text::Text(const Text& other) : sf::Text(other), Graphic() {}

Text::~Text() = default;

Text* Text::clone() const
{
    return new Text(*this);
}

void Text::setUp(const std::string& string, const sf::Font& font, unsigned int size, const sf::Color& color)
{
    setString(string);
    setFont(font);
    setCharacterSize(size);
    setFillColor(color);
}

const sf::Font& Text::getDefaultFont()
{
    static const sf::Font font = []
    {
        sf::Font loaded;
        SfmlErrorCapture capture;
        if (!loaded.loadFromFile(kDefaultFontPath))
            tools::Logger::print(stderr, "[Text] default font %s cannot be read; texts without a font show nothing\n",
                                 kDefaultFontPath);
        return loaded;
    }();
    return font;
}

void Text::setString(const std::string& string)
{
    sf::Text::setString(fromUtf8(string));
}

void Text::setString(const char* string)
{
    setString(std::string(string != nullptr ? string : ""));
}

std::string Text::getStdString() const
{
    const std::basic_string<sf::Uint8> utf8 = getString().toUtf8();
    return std::string(utf8.begin(), utf8.end());
}

void Text::append(const std::string& string)
{
    setString(getStdString() + string);
}

void Text::append(int number)
{
    append(format(number));
}

void Text::append(float number)
{
    append(format(number));
}

void Text::setClipRect(float left, float top, float width, float height)
{
    m_clipRect = sf::FloatRect(left, top, width, height);
}

tools::SharedCounted<kinra::GeomShape<float>> Text::getBounds() const
{
    const sf::FloatRect bounds = getGlobalBounds();
    return tools::SharedCounted<kinra::GeomShape<float>>(new kinra::Rectangle<float>(bounds.width, bounds.height));
}

void Text::animate() {}

void Text::onActivate() {}

void Text::draw(sf::RenderTarget& target, sf::RenderStates states) const
{
    // A text on a layer is updated by its layer.
    if (m_mapLayer == nullptr)
        const_cast<Text*>(this)->Graphic::update();
    if (!m_visible)
        return;

    // Bring the geometry up to date here, so the copy takes it instead of rebuilding it at every draw.
    getLocalBounds();
    m_glyphs = static_cast<const sf::Text&>(*this);
    states.blendMode = toSfBlendMode(m_blendMode);
    if (m_clipRect)
    {
        const ClipPlanes clip(target, *m_clipRect);
        target.draw(m_glyphs, states);
    }
    else
    {
        target.draw(m_glyphs, states);
    }
}

void Text::print(std::ostream& stream) const
{
    stream << "\t\t\tText\n\t\t\t{\n";
    stream << static_cast<const Identifiable&>(*this);
    stream << "\t\t\t\tstring " << escape(getStdString()) << '\n';
    stream << "\t\t\t\tsize " << getCharacterSize() << '\n';
    writeAttributes(stream, this);
    stream << "\t\t\t}\n";
}

void Text::read(std::istream& stream)
{
    std::string word;
    stream >> word;
    while (!stream.fail() && word != "}")
    {
        if (word == "string")
        {
            setString(unescape(readRestOfLine(stream)));
        }
        else if (word == "size" || word == "id")
        {
            std::string value;
            stream >> value;
            setAttribute(word, value);
        }
        else
        {
            // The graphic reader takes the rest of the block, "id" and nested blocks included.
            readAttributes(stream, this, word);
            return;
        }
        stream >> word;
    }
}

void Text::setAttribute(const std::string& key, const std::string& value)
{
    if (key == "string")
        setString(unescape(value));
    else if (key == "size")
        setCharacterSize(parseSize(value));
    else
        Graphic::setAttribute(key, value);
}

} // namespace ombel
