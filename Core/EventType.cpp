/*
 * Translates SFML's window event types into the numbers observers subscribe with. The two
 * enumerations are matched name by name, so neither depends on the other's order.
 */
#include "Core/EventType.h"

namespace ombel
{

// EventObservable::dispatchWindowEvent uses the result as its table key, so NoWindowEvent finds
// nobody unless someone subscribed under -1.
int EventType::fromWindowEvent(sf::Event::EventType type)
{
    switch (type)
    {
        case sf::Event::Closed:
            return Closed;
        case sf::Event::Resized:
            return Resized;
        case sf::Event::LostFocus:
            return LostFocus;
        case sf::Event::GainedFocus:
            return GainedFocus;
        case sf::Event::TextEntered:
            return TextEntered;
        case sf::Event::KeyPressed:
            return KeyPressed;
        case sf::Event::KeyReleased:
            return KeyReleased;
        case sf::Event::MouseWheelMoved:
            return MouseWheelMoved;
        // A cast would go wrong from here on: SFML 2 has MouseWheelScrolled before this type, so a
        // press is 9 there and 8 here, and 9 is the engine's MouseButtonReleased.
        case sf::Event::MouseButtonPressed:
            return MouseButtonPressed;
        case sf::Event::MouseButtonReleased:
            return MouseButtonReleased;
        case sf::Event::MouseMoved:
            return MouseMoved;
        case sf::Event::MouseEntered:
            return MouseEntered;
        case sf::Event::MouseLeft:
            return MouseLeft;
        case sf::Event::JoystickButtonPressed:
            return JoystickButtonPressed;
        case sf::Event::JoystickButtonReleased:
            return JoystickButtonReleased;
        case sf::Event::JoystickMoved:
            return JoystickMoved;
        case sf::Event::JoystickConnected:
            return JoystickConnected;
        case sf::Event::JoystickDisconnected:
            return JoystickDisconnected;
        default:
            // MouseWheelScrolled (SFML sends it beside MouseWheelMoved), touches, sensors.
            return NoWindowEvent;
    }
}

} // namespace ombel
