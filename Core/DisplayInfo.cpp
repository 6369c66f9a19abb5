/*
 * Puts the display queries to SFML and holds the null-window checks in one place, so callers need
 * none of their own.
 */
#include "Core/DisplayInfo.h"

#include <SFML/Window/Mouse.hpp>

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

sf::Vector2i DisplayInfo::getPointerPosition(const sf::Window* window) const
{
    // (-1, -1) fails the 0 <= x test, so without a window the pointer counts as outside.
    return window != nullptr ? sf::Mouse::getPosition(*window) : sf::Vector2i(-1, -1);
}

void DisplayInfo::setPointerPosition(const sf::Window* window, const sf::Vector2i& position)
{
    if (window != nullptr)
        sf::Mouse::setPosition(position, *window);
}

} // namespace ombel
