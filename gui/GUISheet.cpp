/*
 * Anchors a widget tree to the window by answering the geometry questions that other elements pass
 * up to their parent. Size and position are read from the window manager's letterbox at each call,
 * so descendants get current values, but their stored transforms change only when they are
 * refreshed.
 */
#include "gui/GUISheet.h"

#include "Core/SFMLManager.h"

#include <SFML/Graphics/RenderWindow.hpp>

#include <cmath>

namespace ombel
{

GUISheet::GUISheet(const std::string& name, int layer, const kinra::Vector2<int>& screenSize,
                   const kinra::Vector2<float>& relativePosition)
    : GUIContainer(name, layer, kinra::Vector2<float>(1.f, 1.f), relativePosition, kinra::Vector2<float>(),
                   kinra::Vector2<float>()),
      m_screenSize(screenSize)
{
    // The default of 2 would resolve to false without a parent, and so would the children that
    // inherit.
    setVisible(1);
    setActive(1);
}

kinra::Vector2<float> GUISheet::getAbsoluteSize() const
{
    float offsetX = 0.f, offsetY = 0.f, scaleX = 1.f, scaleY = 1.f;
    SFMLManager::getInstance()->getViewport(offsetX, offsetY, scaleX, scaleY);
    return kinra::Vector2<float>(static_cast<float>(m_screenSize.x) * scaleX,
                                 static_cast<float>(m_screenSize.y) * scaleY);
}

kinra::Vector2<float> GUISheet::getAbsolutePosition() const
{
    float offsetX = 0.f, offsetY = 0.f, scaleX = 1.f, scaleY = 1.f;
    SFMLManager::getInstance()->getViewport(offsetX, offsetY, scaleX, scaleY);
    return kinra::Vector2<float>(offsetX, offsetY);
}

// Leaves the letterbox offset out, so a sheet at (0, 0) draws from the target's origin while its
// absolute position still includes the offset.
kinra::Vector2<float> GUISheet::getPixelOffset() const
{
    if (getParent() != nullptr)
        return offsetInParent();
    return getPosition() * getAbsoluteSize();
}

kinra::Vector2<float> GUISheet::getWindowRatio() const
{
    const sf::RenderWindow* window = SFMLManager::getInstance()->getWindow();
    if (window == nullptr)
        return kinra::Vector2<float>(1.f, 1.f);
    const sf::Vector2f view = window->getView().getSize();
    return kinra::Vector2<float>(static_cast<float>(m_screenSize.x) / view.x,
                                 static_cast<float>(m_screenSize.y) / view.y);
}

void GUISheet::setScreenSize(float width, float height)
{
    if (!std::isfinite(width) || !std::isfinite(height))
        return;
    // Truncation turns 799.9 into 799. Both values must fit an int, as the conversion is undefined
    // beyond its range.
    m_screenSize = kinra::Vector2<int>(static_cast<int>(width), static_cast<int>(height));
    refresh();
}

} // namespace ombel
