#ifndef OMBEL_SHORTCUT_H
#define OMBEL_SHORTCUT_H

#include <string>

namespace ombel
{

/// A key binding: one key of one device bound to a game action.
struct Shortcut
{
    enum Device : int
    {
        Mouse = 1,
        Keyboard = 2,
        Joystick = 3,
    };

    int action = 0;
    /// 1 mouse, 2 keyboard, 3 joystick.
    int device = Keyboard;
    /// Index of the keyboard or mouse in the input manager's lists, or the joystick id (0-7).
    int deviceId = 0;
    /// Mouse button (0-7), keyboard key code (0-100) or joystick button or direction (0-47).
    int key = 0;

    /// The bound key's display name from the device's name table; "No Key" for an unknown device.
    std::string getKeyName() const;
};

} // namespace ombel

#endif
