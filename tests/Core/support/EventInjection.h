#ifndef TESTS_CORE_EVENTINJECTION_H
#define TESTS_CORE_EVENTINJECTION_H

#include <SFML/Window/Event.hpp>
#include <SFML/Window/Joystick.hpp>
#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>

#include <deque>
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

/// Window events handed to the event manager in place of the window's: after install(), each pump takes the
/// events queued so far, in order. The queue must outlive the event manager or the next install of a source.
class EventQueue
{
public:
    /// Makes the event manager (made on first use) read its window events from this queue.
    void install();
    /// Appends events for the next pump.
    void queue(const std::vector<sf::Event>& events);
    void clear() { m_pending.clear(); }
    bool empty() const { return m_pending.empty(); }

private:
    std::deque<sf::Event> m_pending;
};

} // namespace testsupport

#endif
