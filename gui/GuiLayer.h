#ifndef OMBEL_GUILAYER_H
#define OMBEL_GUILAYER_H

#include "Physics/Vector2.h"
#include "utils/Singleton.h"

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Sprite.hpp>

#include <atomic>
#include <memory>

namespace ombel
{

/// Root layer of the widget tree: draws the widgets into a texture of its own, which the game shell lays over
/// the scene through the layer's sprite.
class GuiLayer : public tools::Singleton<GuiLayer>
{
public:
    virtual ~GuiLayer() = default;

    GuiLayer(const GuiLayer&) = delete;
    GuiLayer& operator=(const GuiLayer&) = delete;

    /// (Re)makes the layer's render texture, cleared to transparent, at the window manager's video-mode size
    /// and points the sprite at it. Needs an OpenGL context.
    void createRenderTarget();
    /// Draws the widget tree into the layer's texture; nothing while the layer has no root sheet.
    void render();
    /// The sprite showing the layer's texture; null before createRenderTarget.
    sf::Sprite* getSprite() const { return m_sprite.get(); }

    /// Refreshes the root sheet's layout after the letterbox changed; neither argument is read.
    void onViewportChanged(const kinra::Vector2<float>& offset, const kinra::Vector2<float>& scale);

private:
    GuiLayer() = default;

    friend class tools::Singleton<GuiLayer>;

    std::unique_ptr<sf::RenderTexture> m_renderTexture;
    std::unique_ptr<sf::Sprite> m_sprite;
};

} // namespace ombel

#endif
