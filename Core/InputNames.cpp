/*
 * Translates input codes into display text by using the code as a position in a constant table.
 * Each public function hands its own table and fallback text to lookUp, which does the range check
 * for all of them. The order of the entries is therefore the contract: moving one gives other
 * codes the wrong name.
 */
#include "Core/InputNames.h"

namespace ombel
{

namespace
{

// Positions 0 to 4 follow SFML's button order, so its first extra button, 3, shows as "Mouse 1".
// The wheel entries at 5 to 7 lie beyond SFML's buttons.
const char* const mouseButtonNames[] = {"Mouse Left", "Mouse Right", "Mouse Middle", "Mouse 1",
                                        "Mouse 2",    "Wheel",       "WheelUp",      "WheelDown"};

// Letters take 0 to 25 and digits 26 to 35, so "Escape" is 36, "F1" is 85 and "Pause" is 100.
const char* const keyNames[] = {"a",           "b",          "c",           "d",          "e",
                                "f",           "g",          "h",           "i",          "j",
                                "k",           "l",          "m",           "n",          "o",
                                "p",           "q",          "r",           "s",          "t",
                                "u",           "v",          "w",           "x",          "y",
                                "z",           "0",          "1",           "2",          "3",
                                "4",           "5",          "6",           "7",          "8",
                                "9",           "Escape",     "Left ctrl",   "Left shift", "Left alt",
                                "Left OS Key", "Right ctrl", "Right shift", "Right atl",  "Right OS Key",
                                "Menu",        "[",          "]",           ";",          ",",
                                ".",           "'",          "/",           "\\",         "~",
                                "=",           "-",          "Space",       "Enter",      "Backspace",
                                "Tab",         "PageUp",     "PageDown",    "End",        "Home",
                                "Insert",      "Delete",     "NUMPAD +",    "NUMPAD -",   "NUMPAD *",
                                "NUMPAD /",    "Left",       "Right",       "Up",         "Down",
                                "NUMPAD 0",    "NUMPAD 1",   "NUMPAD 2",    "NUMPAD 3",   "NUMPAD 4",
                                "NUMPAD 5",    "NUMPAD 6",   "NUMPAD 7",    "NUMPAD 8",   "NUMPAD 9",
                                "F1",          "F2",         "F3",          "F4",         "F5",
                                "F6",          "F7",         "F8",          "F9",         "F10",
                                "F11",         "F12",        "F13",         "F14",        "F15",
                                "Pause"};

// Each row holds eight entries. The last two rows start at 32 and 40, matching the direction
// states of Joystick, so 33 is "AxisY -" and 41 is "AxisY +".
const char* const joystickButtonNames[] = {
    "(A)",        "(B)",         "(X)",     "(Y)",     "LB",      "RB",      "Back",       "Start",
    "Left Stick", "Right Stick", "10",      "11",      "12",      "13",      "14",         "15",
    "16",         "17",          "18",      "19",      "20",      "21",      "22",         "23",
    "24",         "25",          "26",      "27",      "28",      "29",      "30",         "31",
    "AxisX -",    "AxisY -",     "AxisZ -", "AxisR -", "AxisU -", "AxisV -", "AxisPovX -", "AxisPovY -",
    "AxisX +",    "AxisY +",     "AxisZ +", "AxisR +", "AxisU +", "AxisV +", "AxisPovX +", "AxisPovY +"};

// Same axis order as the two direction rows above; they have to change together.
const char* const joystickAxisNames[] = {"AxisX", "AxisY", "AxisZ", "AxisR", "AxisU", "AxisV", "AxisPovX", "AxisPovY"};

// The array lengths come from the initializers, so a lost or extra entry stops the build here
// instead of shifting the names after it. Swapped entries are not noticed.
static_assert(sizeof(mouseButtonNames) / sizeof(*mouseButtonNames) == 8);
static_assert(sizeof(keyNames) / sizeof(*keyNames) == 101);
static_assert(sizeof(joystickButtonNames) / sizeof(*joystickButtonNames) == 48);
static_assert(sizeof(joystickAxisNames) / sizeof(*joystickAxisNames) == 8);

// Taking the table as an array reference lets the compiler deduce N, so the bound cannot disagree
// with the table passed.
template <std::size_t N>
std::string lookUp(const char* const (&table)[N], int index, const char* missing)
{
    // Negative indexes (SFML's unknown key is -1) are out of range like the ones past the end.
    if (index < 0 || static_cast<std::size_t>(index) >= N)
        return missing;
    return table[index];
}

} // namespace

std::string mouseButtonName(int index)
{
    return lookUp(mouseButtonNames, index, "No Key");
}

std::string keyName(int index)
{
    return lookUp(keyNames, index, "No key");
}

// Takes the same numbers as the key of a joystick binding, so a binding can be named without
// conversion.
std::string joystickButtonName(int index)
{
    return lookUp(joystickButtonNames, index, "No Key");
}

// Expects a plain axis number, not a direction: 1 gives "AxisY", while the directions of that axis
// are named by joystickButtonName.
std::string joystickAxisName(int index)
{
    return lookUp(joystickAxisNames, index, "");
}

} // namespace ombel
