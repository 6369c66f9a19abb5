#ifndef OMBEL_TEXTOPTION_H
#define OMBEL_TEXTOPTION_H

#include "Physics/Vector2.h"
#include "graphics/Color.h"

#include <SFML/Graphics/Color.hpp>

#include <string>

namespace ombel
{

/// The look of a text element: font name (looked up in resource group "General"), colour and alignment per axis
/// (1 centres, anything else aligns to the start). Mode, character size and style are kept for the owner.
class TextOption
{
public:
    struct Style
    {
        int kind = 1;
        sf::Color colour = sf::Color(0, 0, 0, 255);
        int size = 0;
    };

    void setAlignment(int x, int y) { m_alignment = kinra::Vector2<int>(x, y); }
    const kinra::Vector2<int>& getAlignment() const { return m_alignment; }
    void setMode(int mode) { m_mode = mode; }
    int getMode() const { return m_mode; }
    /// Mode and both alignments at once.
    void setModeAndAlignment(int mode, int alignX, int alignY);
    void setCharacterSize(int size) { m_characterSize = size; }
    int getCharacterSize() const { return m_characterSize; }
    void setFontName(const std::string& name) { m_fontName = name; }
    const std::string& getFontName() const { return m_fontName; }
    void setColor(const Color& colour) { m_colour = colour; }
    const Color& getColor() const { return m_colour; }
    void setStyle(const Style& style) { m_style = style; }
    const Style& getStyle() const { return m_style; }

private:
    int m_mode = 0;
    kinra::Vector2<int> m_alignment = kinra::Vector2<int>(0, 0);
    int m_characterSize = 20;
    std::string m_fontName = "Arial";
    Color m_colour = Color(0, 0, 0, 255);
    Style m_style;
};

} // namespace ombel

#endif
