#ifndef OMBEL_KEYBOARD_H
#define OMBEL_KEYBOARD_H

#include "Core/BaseInput.h"

#include <map>

namespace ombel
{

/// Key states of the keyboard (SFML key codes 0-100), the last key pressed, the character typed this frame
/// and the modifier flags of the last key event. Subscribes itself to the event manager for text entered, key
/// pressed and key released.
class Keyboard : public BaseInput
{
public:
    Keyboard();
    ~Keyboard() override;

    Keyboard(const Keyboard&) = delete;
    Keyboard& operator=(const Keyboard&) = delete;

    void onWindowEvent(const sf::Event& event) override;
    /// Erases released keys, turns pressed keys into held ones and keys pressed and released within the last
    /// frame into released ones, and forgets the typed character.
    void update() override;
    /// For a window without focus: pressed and held keys become released, the rest is erased, and the
    /// modifiers are cleared.
    void releaseAll();
    /// Erases every state and clears the modifier flags.
    void clear();

    /// KeyState of a key code; None when the key has no state.
    int getKeyState(int code) const;
    int getLeftState() const;
    int getRightState() const;
    int getUpState() const;
    int getDownState() const;
    int getSpaceState() const;

    int getLastKey() const { return m_lastKey; }
    /// The printable ASCII character typed this frame, or 0.
    char getChar() const { return m_character; }
    bool getShift() const { return m_shift; }
    bool getAlt() const { return m_alt; }
    bool getControl() const { return m_control; }

private:
    void takeModifiers(const sf::Event::KeyEvent& key);

    std::map<int, int> m_states;
    int m_lastKey;
    char m_character;
    bool m_shift;
    bool m_alt;
    bool m_control;
};

} // namespace ombel

#endif
