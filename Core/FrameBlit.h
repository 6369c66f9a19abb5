#ifndef OMBEL_CORE_FRAMEBLIT_H
#define OMBEL_CORE_FRAMEBLIT_H

#include <SFML/Config.hpp>

namespace sf
{
class RenderWindow;
class Texture;
} // namespace sf

namespace ombel
{

/// Copies a finished frame, a render texture of the window's own size, into the window pixel for pixel with a
/// framebuffer blit: a copy, where drawing the texture as a window-sized sprite makes a software renderer shade
/// every pixel (about twice the work). The window then holds the frame's colours; a sprite drawn with alpha
/// blending gives the same wherever the frame is opaque, which a scene cleared opaque and drawn over with alpha or
/// add blending always is.
/// Keeps one framebuffer object in the window's OpenGL context; a new context (a remade window) gets a new one.
class FrameBlit
{
public:
    FrameBlit() = default;
    FrameBlit(const FrameBlit&) = delete;
    FrameBlit& operator=(const FrameBlit&) = delete;
    /// Frees the framebuffer object when its context is the active one; otherwise it went with its context.
    ~FrameBlit();

    /// Activates window's context and copies frame (read during the call only; a render texture's, already
    /// displayed) into it. False, with the window untouched, when their sizes differ, when the OpenGL in use has no
    /// framebuffer blit, or when the frame cannot be read through a framebuffer: the caller then draws it itself.
    [[nodiscard]] bool copy(sf::RenderWindow& window, const sf::Texture& frame);

private:
    unsigned int m_framebuffer = 0;
    sf::Uint64 m_context = 0;
    /// Whether this OpenGL offers the framebuffer calls, once asked.
    bool m_asked = false;
    bool m_available = false;
};

} // namespace ombel

#endif
