#ifndef TESTS_CORE_INPUTTESTSUPPORT_H
#define TESTS_CORE_INPUTTESTSUPPORT_H

#include "Core/DisplayInfo.h"
#include "support/EventInjection.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace testsupport
{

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
    EventQueue m_events;
};

} // namespace testsupport

#endif
