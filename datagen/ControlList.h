#ifndef DATAGEN_CONTROLLIST_H
#define DATAGEN_CONTROLLIST_H

#include <string>
#include <vector>

namespace datagen
{

/// One way to give a control.
struct ControlInput
{
    enum class Device
    {
        Key,         ///< code: an sf::Keyboard::Key; heldKey: one held down before it, or -1
        MouseButton, ///< code: an sf::Mouse::Button
        MouseMove,   ///< the mouse moved (code unused)
        PadButton,   ///< code: the gamepad button's index
        PadAxis      ///< code: an sf::Joystick::Axis pushed past the game's threshold in direction (-1 or 1)
    };

    Device device = Device::Key;
    int code = 0;
    int direction = 0;
    int heldKey = -1;
};

/// One line of the controls screen: what the player does, the game's name for it, and the inputs that do it.
struct ControlLine
{
    std::string text;
    std::string action;
    std::vector<ControlInput> inputs;
};

/// The keys, mouse buttons and gamepad inputs the game reads in play, as the controls screen shows them.
class ControlList
{
public:
    static const std::vector<ControlLine>& lines();
    /// The input as the screen prints it, e.g. "Space", "Ctrl+T", "Right click", "Button 2", "Stick ←".
    static std::string label(const ControlInput& input);
    static bool isGamepad(const ControlInput& input);
    /// The labels of a line's keyboard and mouse inputs, or of its gamepad ones, in order; the four directions of
    /// the right stick read as one "Right stick".
    static std::vector<std::string> labels(const ControlLine& line, bool gamepad);
};

} // namespace datagen

#endif
