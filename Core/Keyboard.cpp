/*
 * Keeps a map from key code to state, written by window events and aged by update, with the last
 * typed character and the modifier flags beside it. The object subscribes itself on construction,
 * so events reach it directly and not through the input manager. That manager calls update before
 * a frame's events are polled, and releaseAll while the window lacks the focus.
 */
#include "Core/Keyboard.h"

#include "Core/EventManager.h"
#include "Core/EventType.h"
#include "Core/KeyState.h"

#include <SFML/Window/Keyboard.hpp>

namespace ombel
{

Keyboard::Keyboard() : m_lastKey(0), m_character(0), m_shift(false), m_alt(false), m_control(false)
{
    // The event manager is given this object's address, so a keyboard has to stay where it was
    // built until its destructor unsubscribes it.
    EventManager* events = EventManager::getInstance();
    events->addObserver(EventType::KeyPressed, this);
    events->addObserver(EventType::KeyReleased, this);
    events->addObserver(EventType::TextEntered, this);
}

Keyboard::~Keyboard()
{
    if (EventManager* events = EventManager::getExistingInstance())
    {
        events->removeObserver(EventType::KeyPressed, this);
        events->removeObserver(EventType::KeyReleased, this);
        events->removeObserver(EventType::TextEntered, this);
    }
}

void Keyboard::onWindowEvent(const sf::Event& event)
{
    switch (event.type)
    {
        case sf::Event::TextEntered:
            // Printable ASCII only: control codes (31 and below) and anything past 127 are ignored.
            if (event.text.unicode > 31 && event.text.unicode < 128)
                m_character = static_cast<char>(event.text.unicode);
            break;
        case sf::Event::KeyPressed:
        {
            const int code = event.key.code;
            auto found = m_states.find(code);
            // Key repeat sends presses for a held key: they are not new presses.
            if (found != m_states.end() && found->second == KeyState::Held)
                break;
            // Repeats of a held key never get this far, so they change neither the last key nor
            // the modifiers.
            m_lastKey = code;
            m_states[code] = KeyState::Pressed;
            takeModifiers(event.key);
            break;
        }
        case sf::Event::KeyReleased:
        {
            // A key without a state was pressed while the window was not listening: it stays without one.
            if (m_states.count(event.key.code) != 0)
                release(m_states, event.key.code);
            takeModifiers(event.key);
            break;
        }
        default:
            break;
    }
}

void Keyboard::update()
{
    for (auto it = m_states.begin(); it != m_states.end();)
    {
        // A release has been readable for its frame by now, so the entry goes. erase returns the
        // following entry, which is why the loop advances by hand.
        if (it->second == KeyState::Released)
        {
            it = m_states.erase(it);
            continue;
        }
        age(it->second);
        ++it;
    }
    // A typed character lasts until the next update, and 0 means none has arrived since. Of
    // several typed in one frame, the last one remains.
    m_character = 0;
}

void Keyboard::releaseAll()
{
    for (auto it = m_states.begin(); it != m_states.end();)
    {
        if (it->second == KeyState::Pressed || it->second == KeyState::Held)
        {
            // Marking the key Released, rather than erasing it, lets code waiting for a release
            // see one although no event came.
            it->second = KeyState::Released;
            ++it;
        }
        else
        {
            it = m_states.erase(it);
        }
    }
    // The release of a modifier may happen while another window has the focus and never be
    // reported here, so the flags are reset by hand.
    m_shift = false;
    m_alt = false;
    m_control = false;
}

// Drops the states without showing any release. A key that is still down counts as newly pressed
// at its next repeat, because no Held entry remains to filter it.
void Keyboard::clear()
{
    m_states.clear();
    m_shift = false;
    m_alt = false;
    m_control = false;
}

int Keyboard::getKeyState(int code) const
{
    return stateOf(m_states, code);
}

int Keyboard::getLeftState() const
{
    return getKeyState(sf::Keyboard::Left);
}

int Keyboard::getRightState() const
{
    return getKeyState(sf::Keyboard::Right);
}

int Keyboard::getUpState() const
{
    return getKeyState(sf::Keyboard::Up);
}

int Keyboard::getDownState() const
{
    return getKeyState(sf::Keyboard::Down);
}

int Keyboard::getSpaceState() const
{
    return getKeyState(sf::Keyboard::Space);
}

// The flags come from the event and not from the state map, so either shift key sets the same
// flag, even one without a state of its own.
void Keyboard::takeModifiers(const sf::Event::KeyEvent& key)
{
    m_shift = key.shift;
    m_alt = key.alt;
    m_control = key.control;
}

} // namespace ombel
