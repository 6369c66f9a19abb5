#ifndef OMBEL_INPUTNAMES_H
#define OMBEL_INPUTNAMES_H

#include <string>

namespace ombel
{

/// Display names of mouse buttons 0-7; "No Key" for any other index.
std::string mouseButtonName(int index);
/// Display names of keyboard keys 0-100 in SFML key order; "No key" for any other index.
std::string keyName(int index);
/// Display names of joystick buttons 0-31 and directions 32-47 (32 + axis below, 40 + axis above);
/// "No Key" for any other index.
std::string joystickButtonName(int index);
/// Display names of joystick axes 0-7; an empty string for any other index.
std::string joystickAxisName(int index);

} // namespace ombel

#endif
