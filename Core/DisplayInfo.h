#ifndef OMBEL_DISPLAYINFO_H
#define OMBEL_DISPLAYINFO_H

#include <SFML/System/Vector2.hpp>
#include <SFML/Window/VideoMode.hpp>
#include <SFML/Window/Window.hpp>

#include <vector>

namespace ombel
{

/// What the window manager asks of the display: the fullscreen modes it offers, the desktop mode, whether a
/// window has the input focus and where the pointer is. The default asks SFML.
class DisplayInfo
{
public:
    virtual ~DisplayInfo() = default;

    virtual std::vector<sf::VideoMode> getFullscreenModes() const;
    virtual sf::VideoMode getDesktopMode() const;
    /// False for a null window.
    virtual bool hasFocus(const sf::Window* window) const;
    /// The pointer's position relative to the window's top-left corner; it lies over the window when
    /// 0 <= x < width and 0 <= y < height. (-1, -1) for a null window.
    virtual sf::Vector2i getPointerPosition(const sf::Window* window) const;
    /// Moves the pointer to position, relative to the window; nothing for a null window.
    virtual void setPointerPosition(const sf::Window* window, const sf::Vector2i& position);
};

} // namespace ombel

#endif
