#ifndef TESTS_E2E_SCRIPTEDINPUT_H
#define TESTS_E2E_SCRIPTEDINPUT_H

#include "Core/EventManager.h"

#include <SFML/System/Vector2.hpp>
#include <SFML/Window/Event.hpp>
#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>

#include <deque>
#include <functional>
#include <string>

namespace e2e
{

/// The window events of a driven run, made as SFML makes them: what the script queues between two frames is
/// what the next frame's pump receives, in order. Also keeps the pointer's position for the display.
class ScriptedInput
{
public:
    /// The event manager's source: the queued events, then none. The input must outlive its installation.
    ombel::EventManager::EventSource source();

    void key(sf::Keyboard::Key code, bool down);
    /// Moves the pointer to the logical screen point (x, y) (1280 x 720), through the window's letterbox.
    void moveMouse(float x, float y);
    void mouseButton(sf::Mouse::Button button, bool down);
    /// The wheel turned by delta notches with the pointer where it is.
    void mouseWheel(int delta);
    void joystickConnection(unsigned int id, bool connected);
    void joystickButton(unsigned int id, unsigned int button, bool down);
    void closeWindow();
    /// Queues event as it stands; a mouse event also puts the pointer at its position.
    void send(const sf::Event& event);
    /// Called with each event as the source hands it to the game (empty: none).
    void setRecorder(std::function<void(const sf::Event&)> recorder) { m_recorder = std::move(recorder); }

    /// The pointer relative to the window; (-1, -1), outside it, until the first move.
    sf::Vector2i& pointer() { return m_pointer; }

    /// The key of SFML's enumerator name ("Escape", "Enter" or "Return", "A", "Num1", "Numpad1", "F12"...);
    /// false for an unknown name.
    static bool keyFromName(const std::string& name, sf::Keyboard::Key& code);
    /// SFML's enumerator name of code ("Unknown" outside the table).
    static std::string keyName(sf::Keyboard::Key code);
    /// "left", "right" or "middle"; false otherwise.
    static bool mouseButtonFromName(const std::string& name, sf::Mouse::Button& button);

private:
    std::deque<sf::Event> m_pending;
    std::function<void(const sf::Event&)> m_recorder;
    sf::Vector2i m_pointer{-1, -1};
};

} // namespace e2e

#endif
