#ifndef KEOLI_BENCH_FOCUSEDDISPLAY_H
#define KEOLI_BENCH_FOCUSEDDISPLAY_H

#include "Core/DisplayInfo.h"

namespace benchsupport
{

/// Focused, with the pointer over the window: the game does not pause for the lost focus.
class FocusedDisplay : public ombel::DisplayInfo
{
public:
    sf::VideoMode getDesktopMode() const override { return sf::VideoMode(1920, 1080, 32); }
    bool hasFocus(const sf::Window*) const override { return true; }
    sf::Vector2i getPointerPosition(const sf::Window*) const override { return {640, 360}; }
};

} // namespace benchsupport

#endif
