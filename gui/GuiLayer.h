#ifndef OMBEL_GUILAYER_H
#define OMBEL_GUILAYER_H

#include "Core/EventObserver.h"
#include "Core/Viewport.h"
#include "Physics/Vector2.h"
#include "graphics/Color.h"
#include "utils/Singleton.h"

#include <SFML/Graphics/RenderTexture.hpp>

#include <memory>

namespace ombel
{

class GUISheet;
class Sprite;

/// Root layer of the widget tree: owns the sheet "root" (automatic layout off) and draws it into a texture of its
/// own, which the game shell lays over the scene, unscaled at the letterbox offset, through the layer's sprite.
/// Widgets are laid out in window pixels: the texture has the video mode's size and the root's screen size is the
/// definition's. The layer follows the letterbox through the event manager's ViewportChanged, subscribed while the
/// layer exists. Main thread only.
class GuiLayer : public tools::Singleton<GuiLayer>, public EventObserver
{
public:
    /// Deletes the widgets, then the sprite and the texture.
    ~GuiLayer() override;

    GuiLayer(const GuiLayer&) = delete;
    GuiLayer& operator=(const GuiLayer&) = delete;

    /// (Re)makes the layer's render texture, cleared to transparent, at the window manager's video-mode size and
    /// shows it whole in the sprite. Needs an OpenGL context.
    void createRenderTarget();
    /// Clears the texture to transparent black, updates and draws a visible root, and displays the texture;
    /// nothing before createRenderTarget. While the layer is blank the texture is cleared once, not every frame.
    void render();
    /// True when the root draws nothing: hidden, or without background, options and visible children. The texture
    /// is then fully transparent after render, and laying it over the scene would change no pixel.
    bool isBlank() const;

    /// Keeps the letterbox, gives the root the definition's size and refreshes it; remakes an existing texture
    /// whose size is no longer the video mode's.
    void onViewportChanged(const kinra::Vector2<float>& offset, const kinra::Vector2<float>& scale);
    /// ViewportChanged: onViewportChanged with the payload's offset and scale; a null payload is ignored.
    void onEvent(const Event& event) override;
    /// The last letterbox taken: offset (0, 0) and scale (1, 1) until the first.
    const Viewport& getViewport() const { return m_viewport; }

    /// The layer's own, valid until destroyInstance.
    GUISheet* getRoot() const { return m_root.get(); }
    /// Null before createRenderTarget; valid until the next one.
    sf::RenderTexture* getRenderTexture() const { return m_renderTexture.get(); }
    /// The sprite showing the texture, valid until destroyInstance; without texture before createRenderTarget.
    Sprite* getSprite() const { return m_sprite.get(); }
    /// Deletes every widget under the root.
    void clear();
    Color getTint() const { return m_tint; }
    void setTint(const Color& tint) { m_tint = tint; }

private:
    GuiLayer();

    friend class tools::Singleton<GuiLayer>;

    std::unique_ptr<GUISheet> m_root;
    std::unique_ptr<sf::RenderTexture> m_renderTexture;
    std::unique_ptr<Sprite> m_sprite;
    Color m_tint = Color(255, 255, 255, 255);
    /// The texture holds no drawing since its last clear.
    bool m_textureBlank = false;
    Viewport m_viewport{kinra::Vector2<float>(0.f, 0.f), kinra::Vector2<float>(1.f, 1.f)};
};

} // namespace ombel

#endif
