#ifndef OMBEL_TEXTBOX_H
#define OMBEL_TEXTBOX_H

#include "gui/GUIContainer.h"

#include <string>

namespace ombel
{

class Button;
class Color;
class TextElement;

/// A container with at most one text element ("<box>/text", layer 1) and one icon button ("<box>\Icon", layer
/// 2147483647), each made on request at the geometry given (automatic layout is off) and owned as a child.
/// Main thread only.
class Textbox : public GUIContainer
{
public:
    Textbox(const std::string& name, int layer, const kinra::Vector2<float>& relativeSize,
            const kinra::Vector2<float>& relativePosition, kinra::Vector2<float> spare1, kinra::Vector2<float> spare2);
    /// Deletes the text element and the icon, then the other children.
    ~Textbox() override;

    std::string getTypeName() const override { return "Textbox"; }
    /// Also forgets the text element or the icon when it is the child detached.
    GUIElement* detachChild(int key) override;

    /// Replaces the text element by a new one; when the box refuses it (another child has its name), the new one
    /// is deleted and the box keeps none.
    void createTextElement(const kinra::Vector2<float>& relativeSize, const kinra::Vector2<float>& relativePosition);
    /// Replaces the icon by a new button showing imageName (none when empty or unknown), as createTextElement;
    /// then refreshes the box.
    void createIcon(const std::string& imageName, const kinra::Vector2<float>& relativeSize,
                    const kinra::Vector2<float>& relativePosition);
    /// Passed to the text element; dropped without one.
    void setText(const std::string& text);
    void setTextColor(const Color& colour);
    /// Owned by the box; null when none.
    TextElement* getTextElement() const { return m_textElement; }
    Button* getIcon() const { return m_icon; }
    void removeTextElement();
    void removeIcon();

private:
    TextElement* m_textElement = nullptr;
    Button* m_icon = nullptr;
};

} // namespace ombel

#endif
