#include "gui/GuiLayer.h"

#include "Core/SFMLManager.h"

namespace ombel
{

void GuiLayer::createRenderTarget()
{
    const sf::VideoMode& mode = SFMLManager::getInstance()->getVideoMode();
    // The sprite keeps a pointer to the texture: drop it before the texture it shows.
    m_sprite.reset();
    m_renderTexture = std::make_unique<sf::RenderTexture>();
    m_renderTexture->create(mode.width, mode.height);
    // A new texture's pixels are undefined: start transparent.
    m_renderTexture->clear(sf::Color::Transparent);
    m_renderTexture->display();
    m_sprite = std::make_unique<sf::Sprite>(m_renderTexture->getTexture());
}

// The widget tree has no root sheet yet: nothing to draw.
void GuiLayer::render() {}

void GuiLayer::onViewportChanged(const kinra::Vector2<float>& /*offset*/, const kinra::Vector2<float>& /*scale*/) {}

} // namespace ombel
