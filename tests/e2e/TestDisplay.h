#ifndef TESTS_E2E_TESTDISPLAY_H
#define TESTS_E2E_TESTDISPLAY_H

#include "Core/DisplayInfo.h"

#include <SFML/System/Vector2.hpp>

namespace e2e
{

/// The display of a driven run: the window always has the focus and the pointer is where the script put it
/// or the game last moved it (outside the window until then). Video modes come from the real display.
class TestDisplay : public ombel::DisplayInfo
{
public:
    /// pointer is the script's (not owned; it must outlive the display).
    explicit TestDisplay(sf::Vector2i& pointer) : m_pointer(pointer) {}

    bool hasFocus(const sf::Window* /*window*/) const override { return true; }
    sf::Vector2i getPointerPosition(const sf::Window* /*window*/) const override { return m_pointer; }
    void setPointerPosition(const sf::Window* /*window*/, const sf::Vector2i& position) override
    {
        m_pointer = position;
    }

private:
    sf::Vector2i& m_pointer;
};

} // namespace e2e

#endif
