/*
 * Turns the events of one joystick into two records: states for buttons and directions, which
 * update ages, and the last position of each axis, which stays until the next move. Directions
 * share the map with the buttons, so one query serves both. getRightStick works from the stored
 * positions, whereas getAxisPosition asks a live source.
 */
#include "Core/Joystick.h"

#include "Core/KeyState.h"

#include <SFML/Window/Joystick.hpp>

namespace ombel
{

namespace
{

// Directions start right after buttons 0 to 31, and the eight axes fill 32 to 39 and 40 to 47
// without overlap.
const int firstNegativeDirection = 32;
const int firstPositiveDirection = 40;
// Positions from -25 to 25 inclusive count as neither direction.
const float directionThreshold = 25;

/// SFML indexes its joystick tables without checking.
bool isSfmlIndex(int index, unsigned int count)
{
    return index >= 0 && static_cast<unsigned int>(index) < count;
}

} // namespace

Joystick::Joystick(int id) : m_id(id) {}

void Joystick::onWindowEvent(const sf::Event& event)
{
    switch (event.type)
    {
        case sf::Event::JoystickButtonPressed:
            m_states[static_cast<int>(event.joystickButton.button)] = KeyState::Pressed;
            break;
        case sf::Event::JoystickButtonReleased:
            release(m_states, static_cast<int>(event.joystickButton.button));
            break;
        case sf::Event::JoystickMoved:
        {
            // Every move sets both directions of the axis again.
            const int axis = static_cast<int>(event.joystickMove.axis);
            const float position = event.joystickMove.position;
            // A swing from -60 to 40 within one event releases the negative direction here and
            // presses the positive one below.
            if (position < -directionThreshold)
                m_states[firstNegativeDirection + axis] = KeyState::Pressed;
            else
                release(m_states, firstNegativeDirection + axis);
            if (position > directionThreshold)
                m_states[firstPositiveDirection + axis] = KeyState::Pressed;
            else
                release(m_states, firstPositiveDirection + axis);
            // Stored unfiltered, even when too small to press a direction.
            m_axes[axis] = position;
            break;
        }
        default:
            break;
    }
}

void Joystick::update()
{
    ageKeepingNone(m_states);
}

void Joystick::clear()
{
    // The axis positions are kept, so getRightStick is unaffected.
    m_states.clear();
}

int Joystick::getButtonState(int index) const
{
    return stateOf(m_states, index);
}

float Joystick::getAxisPosition(int axis) const
{
    // The check also covers a replaced source, which is never asked about an id or axis outside
    // these ranges.
    if (!isSfmlIndex(m_id, sf::Joystick::Count) || !isSfmlIndex(axis, sf::Joystick::AxisCount))
        return 0;
    if (m_axisSource)
        return m_axisSource(static_cast<unsigned int>(m_id), static_cast<unsigned int>(axis));
    return sf::Joystick::getAxisPosition(static_cast<unsigned int>(m_id), static_cast<sf::Joystick::Axis>(axis));
}

unsigned int Joystick::getButtonCount() const
{
    if (!isSfmlIndex(m_id, sf::Joystick::Count))
        return 0;
    return sf::Joystick::getButtonCount(static_cast<unsigned int>(m_id));
}

bool Joystick::hasAxis(int axis) const
{
    if (!isSfmlIndex(m_id, sf::Joystick::Count) || !isSfmlIndex(axis, sf::Joystick::AxisCount))
        return false;
    return sf::Joystick::hasAxis(static_cast<unsigned int>(m_id), static_cast<sf::Joystick::Axis>(axis));
}

kinra::Vector2<float> Joystick::getRightStick() const
{
    // Stored values of 30 and 40 give (0.6, 0.8): the direction survives, the strength of the push
    // does not.
    kinra::Vector2<float> stick(storedPosition(sf::Joystick::U), storedPosition(sf::Joystick::R));
    // normalize leaves a zero vector as it is instead of dividing by its zero length.
    stick.normalize();
    return stick;
}

float Joystick::storedPosition(int axis) const
{
    auto found = m_axes.find(axis);
    return found == m_axes.end() ? 0.f : found->second;
}

} // namespace ombel
