#ifndef TESTS_CORE_INPUTTESTSUPPORT_H
#define TESTS_CORE_INPUTTESTSUPPORT_H

#include "Core/DisplayInfo.h"
#include "support/EventInjection.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace testsupport
{

/// A display without X: a focus switch and a pointer position (relative to the window) the test sets, and a fixed
/// desktop mode.
class FakeDisplay : public ombel::DisplayInfo
{
public:
    /// Without a pointer of the test's, the pointer stays off the window, at (-1, -1).
    explicit FakeDisplay(std::shared_ptr<bool> focus,
                         std::shared_ptr<sf::Vector2i> pointer = std::make_shared<sf::Vector2i>(-1, -1))
        : m_focus(std::move(focus)), m_pointer(std::move(pointer))
    {
    }

    std::vector<sf::VideoMode> getFullscreenModes() const override { return {}; }
    sf::VideoMode getDesktopMode() const override { return sf::VideoMode(2560, 1600, 32); }
    bool hasFocus(const sf::Window*) const override { return *m_focus; }
    sf::Vector2i getPointerPosition(const sf::Window*) const override { return *m_pointer; }
    void setPointerPosition(const sf::Window*, const sf::Vector2i& position) override { *m_pointer = position; }

private:
    std::shared_ptr<bool> m_focus;
    std::shared_ptr<sf::Vector2i> m_pointer;
};

/// Fresh engine singletons per test: the window manager on a fake display that has the focus, and the event
/// manager reading the events queued with queue(). Everything is destroyed after the test.
class InputFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    /// Queues events for the next pump.
    void queue(const std::vector<sf::Event>& events);
    /// One frame of the engine loop as far as input goes: age the input manager's devices, pump the window
    /// events, then empty the frame's list.
    void frame(const std::vector<sf::Event>& events = {});
    void setFocus(bool focus) { *m_focus = focus; }
    /// Puts the display's pointer there, relative to the window; it starts at (-1, -1), off the window.
    void setPointer(int x, int y) { *m_pointer = sf::Vector2i(x, y); }

private:
    std::shared_ptr<bool> m_focus = std::make_shared<bool>(true);
    std::shared_ptr<sf::Vector2i> m_pointer = std::make_shared<sf::Vector2i>(-1, -1);
    EventQueue m_events;
};

} // namespace testsupport

#endif
