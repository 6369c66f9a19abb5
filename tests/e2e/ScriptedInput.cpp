/*
 * Turns script calls into SFML events and queues them in m_pending; the closure made by source()
 * hands them out one at a time, oldest first, and reports none once the queue is empty. The mouse
 * calls share m_pointer: moveMouse and send set it, while mouseButton and mouseWheel stamp it on
 * their events, so a move has to be queued before the click meant for its place. The static
 * functions translate between names and SFML codes and touch none of that state.
 */
#include "tests/e2e/ScriptedInput.h"

#include "Core/SFMLManager.h"

#include <cmath>
#include <iterator>

namespace e2e
{

namespace
{

/// SFML's key enumerators in enumeration order (sf::Keyboard::A is 0).
const char* const KeyNames[] = {
    "A",       "B",        "C",        "D",         "E",       "F",         "G",        "H",       "I",
    "J",       "K",        "L",        "M",         "N",       "O",         "P",        "Q",       "R",
    "S",       "T",        "U",        "V",         "W",       "X",         "Y",        "Z",       "Num0",
    "Num1",    "Num2",     "Num3",     "Num4",      "Num5",    "Num6",      "Num7",     "Num8",    "Num9",
    "Escape",  "LControl", "LShift",   "LAlt",      "LSystem", "RControl",  "RShift",   "RAlt",    "RSystem",
    "Menu",    "LBracket", "RBracket", "Semicolon", "Comma",   "Period",    "Quote",    "Slash",   "Backslash",
    "Tilde",   "Equal",    "Hyphen",   "Space",     "Enter",   "Backspace", "Tab",      "PageUp",  "PageDown",
    "End",     "Home",     "Insert",   "Delete",    "Add",     "Subtract",  "Multiply", "Divide",  "Left",
    "Right",   "Up",       "Down",     "Numpad0",   "Numpad1", "Numpad2",   "Numpad3",  "Numpad4", "Numpad5",
    "Numpad6", "Numpad7",  "Numpad8",  "Numpad9",   "F1",      "F2",        "F3",       "F4",      "F5",
    "F6",      "F7",       "F8",       "F9",        "F10",     "F11",       "F12",      "F13",     "F14",
    "F15",     "Pause"};
// A name's index is its key code, so a missing or extra name would shift the ones after it. This
// checks the count only; the order must be kept by hand.
static_assert(std::size(KeyNames) == sf::Keyboard::KeyCount);

} // namespace

ombel::EventManager::EventSource ScriptedInput::source()
{
    // Captures this rather than a copy of the queue, so events queued after the source is
    // installed are still delivered.
    return [this](sf::Event& event)
    {
        if (m_pending.empty())
            return false;
        // Copied out and popped before the recorder runs, so input queued from inside the recorder
        // goes behind this event and does not disturb it.
        event = m_pending.front();
        m_pending.pop_front();
        if (m_recorder)
            m_recorder(event);
        return true;
    };
}

// Held modifiers are not tracked: queuing LShift first does not make this code set the shift flag
// on a later key's event.
void ScriptedInput::key(sf::Keyboard::Key code, bool down)
{
    sf::Event event{};
    event.type = down ? sf::Event::KeyPressed : sf::Event::KeyReleased;
    event.key.code = code;
    m_pending.push_back(event);
}

void ScriptedInput::moveMouse(float x, float y)
{
    // These defaults are the identity mapping: left as they are, they pass the point through
    // unscaled.
    float offsetX = 0.f, offsetY = 0.f, scaleX = 1.f, scaleY = 1.f;
    ombel::SFMLManager::getInstance()->getViewport(offsetX, offsetY, scaleX, scaleY);
    // With offset (0, 60) and scale 0.75, logical (100, 100) becomes (75, 135). Rounding to the
    // nearest pixel keeps a product such as 74.9999 from being cut to 74. m_pointer changes here,
    // when the move is queued, so a reader of pointer() sees the new place before the event is
    // delivered.
    m_pointer = sf::Vector2i(static_cast<int>(std::lround(offsetX + x * scaleX)),
                             static_cast<int>(std::lround(offsetY + y * scaleY)));
    sf::Event event{};
    event.type = sf::Event::MouseMoved;
    event.mouseMove.x = m_pointer.x;
    event.mouseMove.y = m_pointer.y;
    m_pending.push_back(event);
}

void ScriptedInput::mouseButton(sf::Mouse::Button button, bool down)
{
    sf::Event event{};
    event.type = down ? sf::Event::MouseButtonPressed : sf::Event::MouseButtonReleased;
    event.mouseButton.button = button;
    // The position is fixed at queuing time; a move queued afterwards does not alter this click.
    // Before any move it is (-1, -1).
    event.mouseButton.x = m_pointer.x;
    event.mouseButton.y = m_pointer.y;
    m_pending.push_back(event);
}

void ScriptedInput::mouseWheel(int delta)
{
    sf::Event event{};
    event.type = sf::Event::MouseWheelMoved;
    event.mouseWheel.delta = delta;
    event.mouseWheel.x = m_pointer.x;
    event.mouseWheel.y = m_pointer.y;
    m_pending.push_back(event);
}

void ScriptedInput::send(const sf::Event& event)
{
    // Each mouse type keeps its coordinates in its own member of the event's union, so the type
    // decides which one may be read. Any other type is queued without moving the pointer.
    if (event.type == sf::Event::MouseMoved)
        m_pointer = sf::Vector2i(event.mouseMove.x, event.mouseMove.y);
    else if (event.type == sf::Event::MouseButtonPressed || event.type == sf::Event::MouseButtonReleased)
        m_pointer = sf::Vector2i(event.mouseButton.x, event.mouseButton.y);
    else if (event.type == sf::Event::MouseWheelMoved)
        m_pointer = sf::Vector2i(event.mouseWheel.x, event.mouseWheel.y);
    m_pending.push_back(event);
}

void ScriptedInput::joystickConnection(unsigned int id, bool connected)
{
    sf::Event event{};
    event.type = connected ? sf::Event::JoystickConnected : sf::Event::JoystickDisconnected;
    event.joystickConnect.joystickId = id;
    m_pending.push_back(event);
}

void ScriptedInput::joystickButton(unsigned int id, unsigned int button, bool down)
{
    sf::Event event{};
    event.type = down ? sf::Event::JoystickButtonPressed : sf::Event::JoystickButtonReleased;
    event.joystickButton.joystickId = id;
    event.joystickButton.button = button;
    m_pending.push_back(event);
}

void ScriptedInput::closeWindow()
{
    sf::Event event{};
    event.type = sf::Event::Closed;
    m_pending.push_back(event);
}

// Scans the table for an exact, case-sensitive match and turns its index into the code: "Num0"
// sits at index 26, after the 26 letters. On false, code keeps its old value.
bool ScriptedInput::keyFromName(const std::string& name, sf::Keyboard::Key& code)
{
    // The table has one spelling for this key, so "Return" is mapped to it first, and keyName
    // gives "Enter" back for either.
    const std::string canonical = name == "Return" ? "Enter" : name;
    for (std::size_t i = 0; i < std::size(KeyNames); ++i)
    {
        if (canonical == KeyNames[i])
        {
            code = static_cast<sf::Keyboard::Key>(i);
            return true;
        }
    }
    return false;
}

std::string ScriptedInput::keyName(sf::Keyboard::Key code)
{
    const auto index = static_cast<std::size_t>(code);
    // A negative code, such as SFML's Unknown (-1), yields "Unknown", a text keyFromName refuses
    // because the table does not hold it.
    return code >= 0 && index < std::size(KeyNames) ? KeyNames[index] : "Unknown";
}

// On false, button keeps its old value.
bool ScriptedInput::mouseButtonFromName(const std::string& name, sf::Mouse::Button& button)
{
    if (name == "left")
        button = sf::Mouse::Left;
    else if (name == "right")
        button = sf::Mouse::Right;
    else if (name == "middle")
        button = sf::Mouse::Middle;
    else
        return false;
    return true;
}

} // namespace e2e
