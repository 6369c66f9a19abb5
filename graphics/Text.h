#ifndef OMBEL_TEXT_H
#define OMBEL_TEXT_H

#include "graphics/Graphic.h"

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/Text.hpp>

#include <istream>
#include <optional>
#include <ostream>
#include <string>

namespace ombel
{

/// A drawable line of text: an SFML text that is also an engine graphic. Adds constructors showing numbers,
/// appending, an optional clip rectangle in world coordinates, the map-aware position convention and the "Text"
/// block. Strings given as std::string are UTF-8 (shown as setString shows them). A font given to a constructor is
/// kept, not copied: it must outlive the text (SFML's rule); other reference parameters are read during the call only.
/// Main thread only.
class Text : public sf::Text, public Graphic
{
public:
    /// Character size of the constructors that take no size.
    static constexpr unsigned int kDefaultCharacterSize = 20;
    /// The font of the constructors that take none (DejaVu Sans from fonts-dejavu-core).
    static constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    Text();
    explicit Text(const std::string& string);
    Text(const std::string& string, const sf::Color& color);
    /// The size is truncated toward zero.
    Text(const std::string& string, const sf::Font& font, float size, const sf::Color& color);
    explicit Text(int number);
    Text(int number, const sf::Color& color);
    Text(int number, const sf::Font& font, float size);
    Text(int number, const sf::Font& font, float size, const sf::Color& color);
    Text(float number, const sf::Color& color);
    Text(float number, const sf::Font& font, float size, const sf::Color& color);
    /// Copies the SFML text (string, font, size, style, colour, transform); the graphic part is new (fresh id,
    /// default switches) and the copy is not clipped.
    Text(const Text& other);
    Text& operator=(const Text&) = delete;
    ~Text() override;

    /// A new copy, owned by the caller.
    Text* clone() const override;

    /// Loaded once from kDefaultFontPath and kept to the end of the process; an empty font (nothing drawn) when
    /// that file cannot be read.
    static const sf::Font& getDefaultFont();

    using sf::Text::setString;
    /// Shows a UTF-8 string, a no-break space (U+00A0) as a plain one: SFML would draw a mark for its empty glyph.
    void setString(const std::string& string);
    void setString(const char* string);
    /// The displayed string as UTF-8.
    std::string getStdString() const;

    /// Appends to the displayed string; numbers are formatted by a default output string stream.
    void append(const std::string& string);
    void append(int number);
    void append(float number);

    /// Limits drawing to this rectangle of world coordinates, replacing any previous one.
    void setClipRect(float left, float top, float width, float height);
    const std::optional<sf::FloatRect>& getClipRect() const { return m_clipRect; }

    // Transform changes through the graphic interface; none raises an event but setPosition's.
    using Graphic::getPosition;
    using Graphic::move;
    using Graphic::setPosition;
    using Graphic::setScale;
    using sf::Text::getPosition;
    using sf::Text::setPosition;

    /// A rectangle of the global bounds' width and height, centred on (0, 0).
    tools::SharedCounted<kinra::GeomShape<float>> getBounds() const override;
    void animate() override;
    void onActivate() override;

    /// Writes the "Text" block: id, string, size, then the shared transform lines.
    void print(std::ostream& stream) const override;
    /// Reads the block after its "{" up to its "}" or the end of the stream.
    void read(std::istream& stream) override;
    /// "string" (UTF-8, written escapes undone) and "size"; other keys go to the graphic.
    void setAttribute(const std::string& key, const std::string& value) override;

protected:
    sf::Transformable* transformable() override { return this; }
    /// Runs the update gate when on no layer; draws nothing when hidden; otherwise draws with the graphic's
    /// blend mode, clipped when a clip rectangle is set.
    void draw(sf::RenderTarget& target, sf::RenderStates states) const override;

private:
    void setUp(const std::string& string, const sf::Font& font, unsigned int size, const sf::Color& color);

    std::optional<sf::FloatRect> m_clipRect;
    /// sf::Text keeps its own drawing private: this plain copy, refreshed at each draw, draws the glyphs.
    mutable sf::Text m_glyphs;
};

} // namespace ombel

#endif
