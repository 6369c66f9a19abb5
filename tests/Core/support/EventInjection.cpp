/*
 * Builds SFML window events by hand and feeds them to the event manager through a callback. The
 * event makers start from plainEvent, which sets the type, and then fill the union member that
 * goes with that type. EventQueue keeps events in a deque: queue() appends at the back, and the
 * callback registered by install() takes one from the front per call until it answers false.
 */
#include "support/EventInjection.h"

#include "Core/EventManager.h"

namespace testsupport
{

sf::Event plainEvent(sf::Event::EventType type)
{
    sf::Event event{};
    // Only the type is set here; the caller fills the union member that belongs to it.
    event.type = type;
    return event;
}

sf::Event keyEvent(sf::Event::EventType type, sf::Keyboard::Key code, bool shift, bool alt, bool control)
{
    sf::Event event = plainEvent(type);
    event.key.code = code;
    event.key.shift = shift;
    event.key.alt = alt;
    event.key.control = control;
    // No parameter covers the system key, so the flag is written as false rather than left out.
    event.key.system = false;
    return event;
}

sf::Event keyPressed(sf::Keyboard::Key code)
{
    return keyEvent(sf::Event::KeyPressed, code);
}

sf::Event keyReleased(sf::Keyboard::Key code)
{
    return keyEvent(sf::Event::KeyReleased, code);
}

sf::Event textEntered(sf::Uint32 unicode)
{
    sf::Event event = plainEvent(sf::Event::TextEntered);
    event.text.unicode = unicode;
    return event;
}

sf::Event mousePressed(sf::Mouse::Button button)
{
    sf::Event event = plainEvent(sf::Event::MouseButtonPressed);
    event.mouseButton.button = button;
    return event;
}

sf::Event mouseReleased(sf::Mouse::Button button)
{
    sf::Event event = plainEvent(sf::Event::MouseButtonReleased);
    event.mouseButton.button = button;
    return event;
}

sf::Event mouseMoved(int x, int y)
{
    sf::Event event = plainEvent(sf::Event::MouseMoved);
    event.mouseMove.x = x;
    event.mouseMove.y = y;
    return event;
}

sf::Event wheelMoved(int delta)
{
    // This is the wheel event with an int delta, not MouseWheelScrolled with its float one.
    sf::Event event = plainEvent(sf::Event::MouseWheelMoved);
    event.mouseWheel.delta = delta;
    return event;
}

sf::Event joystickPressed(unsigned int id, unsigned int button)
{
    sf::Event event = plainEvent(sf::Event::JoystickButtonPressed);
    event.joystickButton.joystickId = id;
    event.joystickButton.button = button;
    return event;
}

sf::Event joystickReleased(unsigned int id, unsigned int button)
{
    sf::Event event = plainEvent(sf::Event::JoystickButtonReleased);
    event.joystickButton.joystickId = id;
    event.joystickButton.button = button;
    return event;
}

sf::Event joystickMoved(unsigned int id, sf::Joystick::Axis axis, float position)
{
    sf::Event event = plainEvent(sf::Event::JoystickMoved);
    event.joystickMove.joystickId = id;
    event.joystickMove.axis = axis;
    event.joystickMove.position = position;
    return event;
}

sf::Event joystickConnected(unsigned int id)
{
    sf::Event event = plainEvent(sf::Event::JoystickConnected);
    event.joystickConnect.joystickId = id;
    return event;
}

sf::Event joystickDisconnected(unsigned int id)
{
    sf::Event event = plainEvent(sf::Event::JoystickDisconnected);
    // Disconnection uses the joystickConnect member too, so only the type tells the two events
    // apart.
    event.joystickConnect.joystickId = id;
    return event;
}

void EventQueue::install()
{
    // The callback holds a bare pointer to this queue and looks at m_pending when it is called, so
    // events queued after install() are delivered as well.
    ombel::EventManager::getInstance()->setEventSource(
        [this](sf::Event& event)
        {
            if (m_pending.empty())
                return false;
            // The copy must come before pop_front, which destroys the element that front() refers
            // to.
            event = m_pending.front();
            m_pending.pop_front();
            return true;
        });
}

void EventQueue::queue(const std::vector<sf::Event>& events)
{
    // Events not yet taken stay ahead: with A pending, queuing B and C gives A, B, C.
    m_pending.insert(m_pending.end(), events.begin(), events.end());
}

} // namespace testsupport
