/*
 * Breaks a string into lines that fit the element's pixel width and draws them one below another.
 * setText does the breaking and keeps one Text object per line, keyed by line number; refresh
 * repeats it, since character size and breaks depend on the parent's size. The line height and
 * character scale setters only store their value, which takes effect at the next layout. draw
 * places and colours the kept lines each time, so those changes need no new layout.
 */
#include "gui/TextElement.h"

#include "Core/DataManager.h"
#include "graphics/Text.h"
#include "gui/GUIContainer.h"

#include <SFML/Graphics/RenderTarget.hpp>

#include <cmath>
#include <vector>

namespace ombel
{

namespace
{

/// The horizontal position just after the last character.
float lineWidth(const Text& line)
{
    return line.findCharacterPos(line.getString().getSize()).x;
}

} // namespace

TextElement::TextElement(const std::string& name, int layer, const kinra::Vector2<float>& relativeSize,
                         const kinra::Vector2<float>& relativePosition, kinra::Vector2<float> spare1,
                         kinra::Vector2<float> spare2)
    : GUIElement(name, layer, relativeSize, relativePosition, spare1, spare2)
{
}

TextElement::TextElement(const std::string& text, const std::string& name, int layer,
                         const kinra::Vector2<float>& relativeSize, const kinra::Vector2<float>& relativePosition,
                         kinra::Vector2<float> spare1, kinra::Vector2<float> spare2)
    : GUIElement(name, layer, relativeSize, relativePosition, spare1, spare2), m_text(text), m_characterScale(0.5f)
{
    // There is no parent yet, so this call returns before storing or laying out anything. The text
    // survives because the initializer list has set m_text, and setParent's refresh lays it out
    // later.
    setText(text);
}

TextElement::~TextElement() = default;

void TextElement::refresh()
{
    relayout();
    GUIElement::refresh();
}

// Children share a row instead of the square root split: with n = 4, index 2 is 0.25 wide, full
// height and starts at 0.5. n must not be 0.
kinra::Vector2<float> TextElement::getShareRatio(int n) const
{
    return kinra::Vector2<float>(1.f / static_cast<float>(n), 1.f);
}

kinra::Vector2<float> TextElement::getShareOffset(int n) const
{
    return kinra::Vector2<float>(static_cast<float>(getIndex()) / static_cast<float>(n), 0.f);
}

void TextElement::setLineHeight(float height)
{
    if (std::isfinite(height))
        m_lineHeight = height;
}

void TextElement::setCharacterScale(float scale)
{
    if (std::isfinite(scale))
        m_characterScale = scale;
}

bool TextElement::relayout()
{
    // The argument is m_text itself, so the assignment inside setText is a harmless
    // self-assignment.
    return setText(m_text);
}

bool TextElement::setText(const std::string& text)
{
    m_lines.clear();
    if (getParent() == nullptr)
        return false;
    // An emptied text must stay empty at the next refresh.
    m_text = text;
    if (text.empty())
        return false;
    const kinra::Vector2<float> size = getAbsoluteSize();

    // The size is made even by rounding down, so 21 becomes 20 and 1 becomes 0; negative results
    // end as 0.
    int characterSize = static_cast<int>(m_lineHeight * size.y * m_characterScale);
    if (characterSize % 2 != 0)
        characterSize -= 1;
    m_laidOutSize = characterSize > 0 ? static_cast<unsigned int>(characterSize) : 0u;

    std::vector<std::string> segments;
    std::string::size_type start = 0;
    for (std::string::size_type end = text.find('\n'); end != std::string::npos; end = text.find('\n', start))
    {
        // Segments past the line limit are dropped, but start still advances so that the remainder
        // is cut correctly. An empty line between two breaks is kept, while a final newline adds
        // none.
        if (segments.size() < m_lineCount)
            segments.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    const std::string last = text.substr(start);
    if (!last.empty() && segments.size() < m_lineCount)
        segments.push_back(last);

    const sf::Font* font = DataManager::getInstance()->getFont(getFontName(), "General");
    auto makeLine = [&](const std::string& string)
    {
        auto line = std::make_unique<Text>(string);
        if (font != nullptr)
            line->setFont(*font);
        line->setCharacterSize(m_laidOutSize);
        return line;
    };

    for (std::size_t k = 0; k < segments.size(); ++k)
    {
        std::unique_ptr<Text> line = makeLine(segments[k]);
        std::string overflow;
        // Words are taken off the end until the rest fits. If only "one two" fits of "one two
        // three", "three " becomes the overflow; putting each word in front keeps their order. A
        // single word that is too wide stays whole, and once the line limit is reached nothing
        // more is wrapped.
        if (lineWidth(*line) > size.x && segments.size() < m_lineCount)
        {
            std::string& current = segments[k];
            for (std::string::size_type space = current.rfind(' '); space != std::string::npos;
                 space = current.rfind(' '))
            {
                const std::string word = current.substr(space + 1);
                if (!word.empty())
                    overflow.insert(0, word + " ");
                current.erase(space);
                line->setString(current);
                if (lineWidth(*line) <= size.x)
                    break;
            }
        }
        m_lines[static_cast<int>(k)] = std::move(line);
        // The overflow becomes the next segment, which the loop then measures and wraps in turn.
        // The insertion may move the strings, so it has to wait until the reference current is out
        // of use.
        if (!overflow.empty())
            segments.insert(segments.begin() + static_cast<std::ptrdiff_t>(k) + 1, overflow);
    }
    return true;
}

void TextElement::draw(sf::RenderTarget& target, sf::RenderStates states) const
{
    if (getParent() == nullptr || m_text.empty() || !isVisible())
        return;
    // The base call combines the transform itself and must get the untouched states; combining
    // first would apply it twice.
    GUIElement::draw(target, states);
    states = withTransform(states);
    const kinra::Vector2<float> size = getAbsoluteSize();
    const float linePixels = m_lineHeight * size.y;
    float y0 = 0.f;
    // Centres the block of lines: three lines of 20 pixels in a height of 100 start at (100 - 60)
    // / 2 = 20.
    if (getAlignment().y == 1)
        y0 = (size.y - linePixels * static_cast<float>(m_lines.size())) / 2.f;
    for (const auto& entry : m_lines)
    {
        Text& line = *entry.second;
        float x = 0.f;
        float y = y0 + static_cast<float>(entry.first) * linePixels;
        if (getAlignment().x == 1)
            x = size.x / 2.f - lineWidth(line) / 2.f;
        if (getAlignment().y == 1)
            y += linePixels / 2.f - line.getLocalBounds().height / 2.f;
        line.setFillColor(getColor());
        line.sf::Text::setPosition(x, y);
        if (m_clipElement != nullptr)
        {
            // Absolute positions are window pixels; the tree is drawn from its root's pixel offset.
            const GUIElement* root = this;
            while (root->getParent() != nullptr)
                root = root->getParent();
            // With a letterbox offset of 60 and a root pixel offset of 0, the origin is 60, and an
            // element at window y 160 is drawn at 100.
            const kinra::Vector2<float> origin = root->getAbsolutePosition() - root->getPixelOffset();
            const kinra::Vector2<float> ePos = getAbsolutePosition() - origin;
            const kinra::Vector2<float> cPos = m_clipElement->getAbsolutePosition() - origin;
            const kinra::Vector2<float> cSize = m_clipElement->getAbsoluteSize();
            // An element at y 100 with height 50, under a clip element starting at 120, keeps the
            // 30 pixels from 120 down.
            if (cPos.y > ePos.y)
                line.setClipRect(ePos.x, cPos.y, size.x, size.y - (cPos.y - ePos.y));
            else if (ePos.y + size.y > cPos.y + cSize.y)
                line.setClipRect(ePos.x, ePos.y, size.x, size.y - ((ePos.y + size.y) - (cPos.y + cSize.y)));
        }
        target.draw(line, states);
    }
}

} // namespace ombel
