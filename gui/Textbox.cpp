/*
 * Builds and tears down the text element and icon of a box. Each is created with new, handed to
 * addChild and remembered in a raw pointer only once accepted, so that pointer is either null or a
 * current child. Removal goes through detachChild, which clears the matching pointer before the
 * child is deleted.
 */
#include "gui/Textbox.h"

#include "gui/Button.h"
#include "gui/TextElement.h"

namespace ombel
{

Textbox::Textbox(const std::string& name, int layer, const kinra::Vector2<float>& relativeSize,
                 const kinra::Vector2<float>& relativePosition, kinra::Vector2<float> spare1,
                 kinra::Vector2<float> spare2)
    : GUIContainer(name, layer, relativeSize, relativePosition, spare1, spare2)
{
    setAutoSize(false);
    setAutoPosition(false);
}

Textbox::~Textbox()
{
    // Inside the destructor the virtual detachChild resolves to this class's override, so both
    // pointers are cleared before the base destructor runs.
    removeTextElement();
    removeIcon();
}

void Textbox::createTextElement(const kinra::Vector2<float>& relativeSize,
                                const kinra::Vector2<float>& relativePosition)
{
    removeTextElement();
    auto* element = new TextElement(getName() + "/text", 1, relativeSize, relativePosition, kinra::Vector2<float>(),
                                    kinra::Vector2<float>());
    if (!addChild(element))
    {
        // A refused element has no owner, so it is deleted here.
        delete element;
        return;
    }
    m_textElement = element;
}

void Textbox::createIcon(const std::string& imageName, const kinra::Vector2<float>& relativeSize,
                         const kinra::Vector2<float>& relativePosition)
{
    removeIcon();
    auto* icon = new Button(getName() + "\\Icon", 2147483647, relativeSize, relativePosition, kinra::Vector2<float>(),
                            kinra::Vector2<float>());
    if (!imageName.empty())
        icon->setBackground(imageName);
    if (!addChild(icon))
        delete icon;
    else
        m_icon = icon;
    // Runs even when the box refused the icon, since the old one is gone by then.
    refresh();
}

void Textbox::setText(const std::string& text)
{
    if (m_textElement != nullptr)
        m_textElement->setText(text);
}

void Textbox::setTextColor(const Color& colour)
{
    // Only stores the colour; unlike setText, no layout runs here.
    if (m_textElement != nullptr)
        m_textElement->setColor(colour);
}

GUIElement* Textbox::detachChild(int key)
{
    GUIElement* child = GUIContainer::detachChild(key);
    if (child != nullptr && child == m_textElement)
        m_textElement = nullptr;
    if (child != nullptr && child == static_cast<GUIElement*>(m_icon))
        m_icon = nullptr;
    return child;
}

void Textbox::removeTextElement()
{
    if (m_textElement != nullptr)
        delete detachChild(m_textElement->getIndex());
}

void Textbox::removeIcon()
{
    if (m_icon != nullptr)
        delete detachChild(m_icon->getIndex());
}

} // namespace ombel
