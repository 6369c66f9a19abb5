#include "Core/DisplayInfo.h"

namespace ombel
{

std::vector<sf::VideoMode> DisplayInfo::getFullscreenModes() const
{
    return sf::VideoMode::getFullscreenModes();
}

sf::VideoMode DisplayInfo::getDesktopMode() const
{
    return sf::VideoMode::getDesktopMode();
}

bool DisplayInfo::hasFocus(const sf::Window* window) const
{
    return window != nullptr && window->hasFocus();
}

} // namespace ombel
