/*
 * Turns a binding into display text by passing its key to the name lookup of its device number.
 */
#include "Core/Shortcut.h"

#include "Core/InputNames.h"

namespace ombel
{

std::string Shortcut::getKeyName() const
{
    switch (device)
    {
        case Mouse:
            return mouseButtonName(key);
        case Keyboard:
            return keyName(key);
        case Joystick:
            return joystickButtonName(key);
        default:
            return "No Key";
    }
}

} // namespace ombel
