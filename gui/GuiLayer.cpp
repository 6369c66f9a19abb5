/*
 * Keeps a widget tree and the texture it is drawn into in step with the window. Each render
 * updates the tree, then redraws the texture unless it is already clear and there is nothing to
 * show. A ViewportChanged event resizes the root and, when the video mode has changed, replaces
 * the texture. Nothing is drawn until createRenderTarget has been called once.
 */
#include "gui/GuiLayer.h"

#include "Core/Event.h"
#include "Core/EventManager.h"
#include "Core/EventType.h"
#include "Core/SFMLManager.h"
#include "graphics/Sprite.h"
#include "gui/GUISheet.h"

namespace ombel
{

GuiLayer::GuiLayer()
    : m_root(std::make_unique<GUISheet>("root", 0, SFMLManager::getInstance()->getDefinitionSize(),
                                        kinra::Vector2<float>(0.f, 0.f))),
      m_sprite(std::make_unique<Sprite>())
{
    m_root->setAutoSize(false);
    m_root->setAutoPosition(false);
    // Subscribing comes last, when the root that the event handler uses already exists.
    EventManager::getInstance()->addObserver(EventType::ViewportChanged, this);
}

GuiLayer::~GuiLayer()
{
    if (EventManager* events = EventManager::getExistingInstance())
        events->removeObserver(EventType::ViewportChanged, this);
    m_root.reset();
    // The sprite refers to the render texture's picture, so it goes first.
    m_sprite.reset();
    m_renderTexture.reset();
}

void GuiLayer::createRenderTarget()
{
    const sf::VideoMode& mode = SFMLManager::getInstance()->getVideoMode();
    auto texture = std::make_unique<sf::RenderTexture>();
    if (texture->create(mode.width, mode.height))
    {
        // A new texture's pixels are undefined: start transparent.
        texture->clear(sf::Color::Transparent);
        texture->display();
        m_textureBlank = true;
    }
    else
    {
        m_textureBlank = false;
    }
    // The sprite shows the new texture whole before the old one goes.
    m_sprite->sf::Sprite::setTexture(texture->getTexture(), true);
    m_renderTexture = std::move(texture);
}

void GuiLayer::render()
{
    if (m_root == nullptr || m_renderTexture == nullptr)
        return;
    // Hidden widgets are updated too: a button's hold timer runs every frame.
    if (m_root->isVisible())
        m_root->updateIfDirty();
    // Asked after the update, so that a change of visibility made there counts in this frame.
    const bool blank = isBlank();
    // When the last visible child is hidden, the first blank frame still passes here and clears
    // the old picture; m_textureBlank then stops the following ones.
    if (blank && m_textureBlank)
        return;
    m_renderTexture->clear(sf::Color(0, 0, 0, 0));
    if (!blank)
        m_renderTexture->draw(*m_root, sf::RenderStates::Default);
    m_renderTexture->display();
    m_textureBlank = blank;
}

bool GuiLayer::isBlank() const
{
    if (!m_root->isVisible())
        return true;
    if (m_root->getBackgroundSprite() != nullptr || m_root->hasOptions())
        return false;
    for (const auto& child : m_root->getChildren())
    {
        if (child.second->isVisible())
            return false;
    }
    return true;
}

void GuiLayer::onViewportChanged(const kinra::Vector2<float>& offset, const kinra::Vector2<float>& scale)
{
    m_viewport = Viewport{offset, scale};
    SFMLManager* window = SFMLManager::getInstance();
    const kinra::Vector2<int> definition = window->getDefinitionSize();
    // Called even when the definition is unchanged: the refresh inside is what applies the new
    // letterbox scale to the tree.
    m_root->setScreenSize(static_cast<float>(definition.x), static_cast<float>(definition.y));
    if (m_renderTexture != nullptr)
    {
        const sf::Vector2u size = m_renderTexture->getSize();
        if (size.x != window->getVideoMode().width || size.y != window->getVideoMode().height)
            createRenderTarget();
    }
}

void GuiLayer::onEvent(const Event& event)
{
    if (event.type != EventType::ViewportChanged || event.data == nullptr)
        return;
    // The cast is unchecked, so whoever sends ViewportChanged must pass a Viewport.
    const auto* viewport = static_cast<const Viewport*>(event.data);
    onViewportChanged(viewport->offset, viewport->scale);
}

void GuiLayer::clear()
{
    m_root->removeAllChildren();
}

} // namespace ombel
