#ifndef OMBEL_DISPLAYINFO_H
#define OMBEL_DISPLAYINFO_H

#include <SFML/Window/VideoMode.hpp>
#include <SFML/Window/Window.hpp>

#include <vector>

namespace ombel
{

/// What the window manager asks of the display: the fullscreen modes it offers, the desktop mode and whether
/// a window has the input focus. The default asks SFML.
class DisplayInfo
{
public:
    virtual ~DisplayInfo() = default;

    virtual std::vector<sf::VideoMode> getFullscreenModes() const;
    virtual sf::VideoMode getDesktopMode() const;
    /// False for a null window.
    virtual bool hasFocus(const sf::Window* window) const;
};

} // namespace ombel

#endif
