#ifndef OMBEL_TEXTELEMENT_H
#define OMBEL_TEXTELEMENT_H

#include "gui/GUIElement.h"
#include "gui/TextOption.h"

#include <map>
#include <memory>
#include <string>

namespace ombel
{

class Text;

/// A widget showing text: split into lines at line breaks (at most the line count), each line too wide for the
/// element wrapped at its last spaces while lines are left, characters sized from the element's height, drawn
/// left-aligned or centred. Lines are laid out again by every refresh. Main thread only.
class TextElement : public GUIElement, public TextOption
{
public:
    TextElement(const std::string& name, int layer, const kinra::Vector2<float>& relativeSize,
                const kinra::Vector2<float>& relativePosition, kinra::Vector2<float> spare1,
                kinra::Vector2<float> spare2);
    /// Character scale 0.5; keeps text as the element's text and lays it out when there is a parent.
    TextElement(const std::string& text, const std::string& name, int layer, const kinra::Vector2<float>& relativeSize,
                const kinra::Vector2<float>& relativePosition, kinra::Vector2<float> spare1,
                kinra::Vector2<float> spare2);
    ~TextElement() override;

    /// Lays the text out again, then the element refresh.
    void refresh() override;
    std::string getTypeName() const override { return "TextElement"; }
    /// (1/n, 1): text elements share a container as a row.
    kinra::Vector2<float> getShareRatio(int n) const override;
    /// (index/n, 0).
    kinra::Vector2<float> getShareOffset(int n) const override;

    /// Drops the lines and lays text out. False, with no lines, when the element has no parent (the text is not
    /// kept) or text is empty (the empty text is kept).
    bool setText(const std::string& text);
    /// setText with the element's own text.
    bool relayout();
    /// Replaces the text without layout.
    void storeText(const std::string& text) { m_text = text; }
    const std::string& getText() const { return m_text; }

    /// The laid-out lines by number from 0, owned by the element until the next layout.
    const std::map<int, std::unique_ptr<Text>>& getLines() const { return m_lines; }
    /// Character size of the last layout: line height x absolute height x character scale, toward zero, made even.
    unsigned int getLaidOutCharacterSize() const { return m_laidOutSize; }

    // These setters do not lay out again; the next refresh or setText does. NaN and infinite values are refused.
    void setLineCount(unsigned int count) { m_lineCount = count; }
    unsigned int getLineCount() const { return m_lineCount; }
    void setLineHeight(float height);
    float getLineHeight() const { return m_lineHeight; }
    void setCharacterScale(float scale);
    float getCharacterScale() const { return m_characterScale; }
    /// Not owned: lines are clipped to its vertical extent, in the coordinates the tree is drawn in (window pixels
    /// less the root's letterbox offset); it must outlive the element or be unset first.
    void setClipElement(GUIElement* element) { m_clipElement = element; }

protected:
    void draw(sf::RenderTarget& target, sf::RenderStates states) const override;

private:
    std::string m_text;
    std::map<int, std::unique_ptr<Text>> m_lines;
    unsigned int m_lineCount = 5;
    float m_characterScale = 0.8f;
    float m_lineHeight = 0.2f;
    GUIElement* m_clipElement = nullptr;
    unsigned int m_laidOutSize = 0;
};

} // namespace ombel

#endif
