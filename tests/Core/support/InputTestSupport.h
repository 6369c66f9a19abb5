#ifndef TESTS_CORE_INPUTTESTSUPPORT_H
#define TESTS_CORE_INPUTTESTSUPPORT_H

#include "Core/DisplayInfo.h"

#include <SFML/Window/Event.hpp>
#include <SFML/Window/Joystick.hpp>
#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <vector>

namespace testsupport
{

// Window events as SFML makes them.
sf::Event plainEvent(sf::Event::EventType type);
sf::Event keyEvent(sf::Event::EventType type, sf::Keyboard::Key code, bool shift = false, bool alt = false,
                   bool control = false);
sf::Event keyPressed(sf::Keyboard::Key code);
sf::Event keyReleased(sf::Keyboard::Key code);
sf::Event textEntered(sf::Uint32 unicode);
sf::Event mousePressed(sf::Mouse::Button button);
sf::Event mouseReleased(sf::Mouse::Button button);
sf::Event mouseMoved(int x, int y);
sf::Event wheelMoved(int delta);
sf::Event joystickPressed(unsigned int id, unsigned int button);
sf::Event joystickReleased(unsigned int id, unsigned int button);
sf::Event joystickMoved(unsigned int id, sf::Joystick::Axis axis, float position);
sf::Event joystickConnected(unsigned int id);
sf::Event joystickDisconnected(unsigned int id);

/// A display without X: a focus switch the test flips and a fixed desktop mode.
class FakeDisplay : public ombel::DisplayInfo
{
public:
    explicit FakeDisplay(std::shared_ptr<bool> focus) : m_focus(std::move(focus)) {}

    std::vector<sf::VideoMode> getFullscreenModes() const override { return {}; }
    sf::VideoMode getDesktopMode() const override { return sf::VideoMode(2560, 1600, 32); }
    bool hasFocus(const sf::Window*) const override { return *m_focus; }

private:
    std::shared_ptr<bool> m_focus;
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

private:
    std::shared_ptr<bool> m_focus = std::make_shared<bool>(true);
    std::deque<sf::Event> m_pending;
};

} // namespace testsupport

#endif
