#ifndef OMBEL_GUILAYER_H
#define OMBEL_GUILAYER_H

#include "Core/EventObserver.h"
#include "Core/Viewport.h"
#include "Physics/Vector2.h"
#include "utils/Singleton.h"

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Sprite.hpp>

#include <atomic>
#include <memory>

namespace ombel
{

/// Root layer of the widget tree: draws the widgets into a texture of its own, which the game shell lays over
/// the scene through the layer's sprite. It follows the window's letterbox through the event manager's
/// ViewportChanged, subscribed while the layer exists. Main thread only.
class GuiLayer : public tools::Singleton<GuiLayer>, public EventObserver
{
public:
    ~GuiLayer() override;

    GuiLayer(const GuiLayer&) = delete;
    GuiLayer& operator=(const GuiLayer&) = delete;

    /// (Re)makes the layer's render texture, cleared to transparent, at the window manager's video-mode size
    /// and points the sprite at it. Needs an OpenGL context.
    void createRenderTarget();
    /// Draws the widget tree into the layer's texture; nothing while the layer has no root sheet.
    void render();
    /// The sprite showing the layer's texture, owned by the layer until the next createRenderTarget; null
    /// before the first.
    sf::Sprite* getSprite() const { return m_sprite.get(); }

    /// Keeps the letterbox the root sheet is laid out for (no root sheet exists yet).
    void onViewportChanged(const kinra::Vector2<float>& offset, const kinra::Vector2<float>& scale);
    /// ViewportChanged: onViewportChanged with the payload's offset and scale; a null payload is ignored.
    void onEvent(const Event& event) override;
    /// The last letterbox taken: offset (0, 0) and scale (1, 1) until the first.
    const Viewport& getViewport() const { return m_viewport; }

private:
    GuiLayer();

    friend class tools::Singleton<GuiLayer>;

    std::unique_ptr<sf::RenderTexture> m_renderTexture;
    std::unique_ptr<sf::Sprite> m_sprite;
    Viewport m_viewport{kinra::Vector2<float>(0.f, 0.f), kinra::Vector2<float>(1.f, 1.f)};
};

} // namespace ombel

#endif
