/*
 * Turns window events into one-line text entries and back, so that a run's input can be logged and
 * read again. describe makes an entry from an event, write puts the frame number before it, and
 * toEvent parses an entry. load runs toEvent only to check the entries that are not shots, and
 * hands back their text grouped by frame, so events have to be made again from that text. The
 * wording in describe and toEvent must change together, or new logs stop loading.
 */
#include "tests/e2e/InputLog.h"

#include "tests/e2e/Script.h"
#include "tests/e2e/ScriptedInput.h"

#include <cstdio>
#include <sstream>

namespace e2e
{

namespace
{

// Bounds coordinates and wheel steps on either side of zero; negative positions are accepted, as a
// pointer can be left of or above the window.
constexpr int MaxPixel = 1000000;
constexpr int MaxFrame = 100000000;

const char* buttonName(sf::Mouse::Button button)
{
    return button == sf::Mouse::Right ? "right" : button == sf::Mouse::Middle ? "middle" : "left";
}

bool pixel(const std::string& text, int& value)
{
    return Script::toInt(text, -MaxPixel, MaxPixel, value);
}

} // namespace

bool InputLog::open(const std::string& path)
{
    m_file.open(path, std::ios::out | std::ios::trunc);
    return static_cast<bool>(m_file);
}

void InputLog::write(int frame, const std::string& entry)
{
    if (!m_file.is_open())
        return;
    char number[16];
    // Frame 42 becomes "00042 ". The width is a minimum, so longer numbers are written whole; the
    // longest int with its sign, the space and the terminator takes 13 of the 16 bytes.
    std::snprintf(number, sizeof number, "%05d ", frame);
    m_file << number << entry << '\n';
    // Flushed after each entry, so the lines leading up to a crash are already out of the stream's
    // buffer.
    m_file.flush();
}

std::string InputLog::describe(const sf::Event& event)
{
    const auto text = [](int value) { return std::to_string(value); };
    switch (event.type)
    {
        case sf::Event::KeyPressed:
        case sf::Event::KeyReleased:
            return std::string("key ") + (event.type == sf::Event::KeyPressed ? "down " : "up ") +
                   ScriptedInput::keyName(event.key.code);
        case sf::Event::MouseMoved:
            return "mouse move " + text(event.mouseMove.x) + " " + text(event.mouseMove.y);
        case sf::Event::MouseButtonPressed:
        case sf::Event::MouseButtonReleased:
            return std::string("mouse ") + (event.type == sf::Event::MouseButtonPressed ? "down " : "up ") +
                   buttonName(event.mouseButton.button) + " " + text(event.mouseButton.x) + " " +
                   text(event.mouseButton.y);
        case sf::Event::MouseWheelMoved:
            return "mouse wheel " + text(event.mouseWheel.delta) + " " + text(event.mouseWheel.x) + " " +
                   text(event.mouseWheel.y);
        case sf::Event::JoystickConnected:
        case sf::Event::JoystickDisconnected:
            return std::string("joystick ") +
                   (event.type == sf::Event::JoystickConnected ? "connect " : "disconnect ") +
                   text(static_cast<int>(event.joystickConnect.joystickId));
        case sf::Event::JoystickButtonPressed:
        case sf::Event::JoystickButtonReleased:
            return std::string("joystick ") + (event.type == sf::Event::JoystickButtonPressed ? "down " : "up ") +
                   text(static_cast<int>(event.joystickButton.joystickId)) + " " +
                   text(static_cast<int>(event.joystickButton.button));
        case sf::Event::Closed:
            return "close";
        default:
            return "";
    }
}

bool InputLog::toEvent(const std::string& entry, sf::Event& event)
{
    std::istringstream stream(entry);
    std::vector<std::string> w;
    for (std::string word; stream >> word;)
        w.push_back(word);
    event = sf::Event{};
    // The word count is tested first in each branch, which keeps the w[...] reads in range for
    // short or empty entries. It also helps part the mouse forms: a move has four words, a press
    // or a wheel step five.
    const std::size_t n = w.size();
    int a = 0, b = 0, c = 0;
    if (n == 1 && w[0] == "close")
    {
        event.type = sf::Event::Closed;
        return true;
    }
    if (n == 3 && w[0] == "key" && (w[1] == "down" || w[1] == "up"))
    {
        event.type = w[1] == "down" ? sf::Event::KeyPressed : sf::Event::KeyReleased;
        // An unknown key name fails only here, after the type was set, so event is meaningful only
        // when the result is true.
        return ScriptedInput::keyFromName(w[2], event.key.code);
    }
    if (n == 4 && w[0] == "mouse" && w[1] == "move" && pixel(w[2], a) && pixel(w[3], b))
    {
        event.type = sf::Event::MouseMoved;
        event.mouseMove.x = a;
        event.mouseMove.y = b;
        return true;
    }
    if (n == 5 && w[0] == "mouse" && (w[1] == "down" || w[1] == "up") && pixel(w[3], a) && pixel(w[4], b))
    {
        event.type = w[1] == "down" ? sf::Event::MouseButtonPressed : sf::Event::MouseButtonReleased;
        event.mouseButton.x = a;
        event.mouseButton.y = b;
        return ScriptedInput::mouseButtonFromName(w[2], event.mouseButton.button);
    }
    if (n == 5 && w[0] == "mouse" && w[1] == "wheel" && pixel(w[2], c) && pixel(w[3], a) && pixel(w[4], b))
    {
        event.type = sf::Event::MouseWheelMoved;
        event.mouseWheel.delta = c;
        event.mouseWheel.x = a;
        event.mouseWheel.y = b;
        return true;
    }
    // Ids 0 to 7 and, in the next branch, buttons 0 to 31 are the ranges SFML supports.
    if (n == 3 && w[0] == "joystick" && (w[1] == "connect" || w[1] == "disconnect") && Script::toInt(w[2], 0, 7, a))
    {
        event.type = w[1] == "connect" ? sf::Event::JoystickConnected : sf::Event::JoystickDisconnected;
        event.joystickConnect.joystickId = static_cast<unsigned int>(a);
        return true;
    }
    if (n == 4 && w[0] == "joystick" && (w[1] == "down" || w[1] == "up") && Script::toInt(w[2], 0, 7, a) &&
        Script::toInt(w[3], 0, 31, b))
    {
        event.type = w[1] == "down" ? sf::Event::JoystickButtonPressed : sf::Event::JoystickButtonReleased;
        event.joystickButton.joystickId = static_cast<unsigned int>(a);
        event.joystickButton.button = static_cast<unsigned int>(b);
        return true;
    }
    return false;
}

bool InputLog::load(const std::string& path, Frames& frames, std::string& error)
{
    std::ifstream stream(path);
    if (!stream)
    {
        error = "cannot read " + path;
        return false;
    }
    // Cleared only once the file is open: an unreadable path leaves frames as it was, while a
    // malformed line leaves the entries read before it.
    frames.clear();
    int line = 0;
    for (std::string text; std::getline(stream, text);)
    {
        // Blank lines are counted before they are skipped, so the number in an error matches the
        // file.
        ++line;
        if (text.empty())
            continue;
        const std::size_t space = text.find(' ');
        int frame = 0;
        sf::Event event;
        // Without the check for npos, space + 1 would wrap to 0 and make the whole line the entry.
        const std::string entry = space == std::string::npos ? "" : text.substr(space + 1);
        // toEvent knows no shots, so they are checked here: no slash, and at least one character
        // after "shot ", which is 5 long.
        const bool shot = entry.rfind("shot ", 0) == 0 && entry.find('/') == std::string::npos && entry.size() > 5;
        if (space == std::string::npos || !Script::toInt(text.substr(0, space), 1, MaxFrame, frame) ||
            (!shot && !toEvent(entry, event)))
        {
            error = "line " + std::to_string(line) + ": not a frame and an input";
            return false;
        }
        frames[frame].push_back(entry);
    }
    return true;
}

} // namespace e2e
