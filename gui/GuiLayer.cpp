#include "gui/GuiLayer.h"

#include "Core/Event.h"
#include "Core/EventManager.h"
#include "Core/EventType.h"
#include "Core/SFMLManager.h"

namespace ombel
{

GuiLayer::GuiLayer()
{
    EventManager::getInstance()->addObserver(EventType::ViewportChanged, this);
}

GuiLayer::~GuiLayer()
{
    if (EventManager* events = EventManager::getExistingInstance())
        events->removeObserver(EventType::ViewportChanged, this);
}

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

void GuiLayer::onViewportChanged(const kinra::Vector2<float>& offset, const kinra::Vector2<float>& scale)
{
    m_viewport = Viewport{offset, scale};
}

void GuiLayer::onEvent(const Event& event)
{
    if (event.type != EventType::ViewportChanged || event.data == nullptr)
        return;
    const auto* viewport = static_cast<const Viewport*>(event.data);
    onViewportChanged(viewport->offset, viewport->scale);
}

} // namespace ombel
