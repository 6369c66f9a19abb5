/*
 * Holds the table of play controls and turns its entries into text for the controls screen. Small
 * builders fill the table with device codes; label() words one input, and labels() picks one
 * device family out of a line, words each input through label() and shortens a full right stick to
 * a single entry. The codes are SFML's own enum values stored as plain ints, so a code means
 * something only together with its device.
 */
#include "datagen/ControlList.h"

#include <SFML/Window/Joystick.hpp>
#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>

#include <algorithm>

namespace datagen
{

namespace
{

// No held key is -1 and not 0, because 0 is a real key code in SFML (the letter A); label() tests
// for >= 0 accordingly.
ControlInput key(sf::Keyboard::Key code, int heldKey = -1)
{
    return ControlInput{ControlInput::Device::Key, code, 0, heldKey};
}

ControlInput mouse(sf::Mouse::Button button)
{
    return ControlInput{ControlInput::Device::MouseButton, button, 0, -1};
}

ControlInput button(int index)
{
    return ControlInput{ControlInput::Device::PadButton, index, 0, -1};
}

// The direction is the sign of the push. Both signs of one axis can serve different actions, as Z
// does below for the bow (-1) and the warp cheat (1).
ControlInput axis(sf::Joystick::Axis code, int direction)
{
    return ControlInput{ControlInput::Device::PadAxis, code, direction, -1};
}

// Looks in the table of special names first, then takes letters, then falls back to the number, so
// a key missing from the table still gets a label.
std::string keyName(int code)
{
    struct Named
    {
        sf::Keyboard::Key key;
        const char* name;
    };
    static const Named named[] = {
        {sf::Keyboard::Left, "\xE2\x86\x90"}, {sf::Keyboard::Right, "\xE2\x86\x92"}, {sf::Keyboard::Up, "\xE2\x86\x91"},
        {sf::Keyboard::Down, "\xE2\x86\x93"}, {sf::Keyboard::Space, "Space"},        {sf::Keyboard::Escape, "Esc"},
        {sf::Keyboard::LControl, "Ctrl"},     {sf::Keyboard::Return, "Enter"},
    };
    for (const Named& entry : named)
    {
        if (entry.key == code)
            return entry.name;
    }
    // Relies on SFML numbering A to Z without gaps: E is 4 past A and gives 'A' + 4 = "E".
    if (code >= sf::Keyboard::A && code <= sf::Keyboard::Z)
        return std::string(1, static_cast<char>('A' + (code - sf::Keyboard::A)));
    return "Key " + std::to_string(code);
}

} // namespace

const std::vector<ControlLine>& ControlList::lines()
{
    using K = sf::Keyboard;
    using A = sf::Joystick;
    // Built once, on the first call, and kept until the program ends, so callers may hold on to
    // the reference. The order of lines and of the inputs within a line is the order in which
    // labels come out.
    static const std::vector<ControlLine> list = {
        {"Move left", "moveLeft", {key(K::Q), key(K::Left), axis(A::X, -1)}},
        {"Move right", "moveRight", {key(K::D), key(K::Right), axis(A::X, 1)}},
        {"Move up, climb", "moveUp", {key(K::Z), key(K::Up), axis(A::Y, -1)}},
        {"Move down", "moveDown", {key(K::S), key(K::Down), axis(A::Y, 1)}},
        {"Jump", "jump", {key(K::Space), button(0)}},
        {"Sword", "attack", {mouse(sf::Mouse::Left), button(1)}},
        {"Bow", "shoot", {mouse(sf::Mouse::Right), axis(A::Z, -1)}},
        {"Aim",
         "aim",
         {ControlInput{ControlInput::Device::MouseMove, 0, 0, -1}, axis(A::U, -1), axis(A::U, 1), axis(A::R, -1),
          axis(A::R, 1)}},
        {"Talk, use", "interact", {key(K::E), button(2)}},
        {"Pause", "togglePause", {key(K::F), button(7)}},
        {"Menu", "openPauseMenu", {key(K::Escape), button(6)}},
        {"Cheat: heal", "cheatHeal", {key(K::L), button(5)}},
        {"Cheat: warp to pointer", "cheatWarp", {key(K::T, K::LControl), axis(A::Z, 1)}},
    };
    return list;
}

bool ControlList::isGamepad(const ControlInput& input)
{
    return input.device == ControlInput::Device::PadButton || input.device == ControlInput::Device::PadAxis;
}

std::string ControlList::label(const ControlInput& input)
{
    switch (input.device)
    {
        case ControlInput::Device::Key:
            // The held key comes first: T with LControl held reads "Ctrl+T".
            return input.heldKey >= 0 ? keyName(input.heldKey) + "+" + keyName(input.code) : keyName(input.code);
        case ControlInput::Device::MouseButton:
            return input.code == sf::Mouse::Left    ? "Left click"
                   : input.code == sf::Mouse::Right ? "Right click"
                                                    : "Mouse button " + std::to_string(input.code);
        case ControlInput::Device::MouseMove:
            return "Mouse";
        case ControlInput::Device::PadButton:
            return "Button " + std::to_string(input.code);
        case ControlInput::Device::PadAxis:
        {
            const char* sign = input.direction < 0 ? "\xE2\x88\x92" : "+";
            switch (input.code)
            {
                case sf::Joystick::X:
                    // On the sticks a negative X is left and a negative Y is up, matching the
                    // signs given to the move lines in the table.
                    return input.direction < 0 ? "Stick \xE2\x86\x90" : "Stick \xE2\x86\x92";
                case sf::Joystick::Y:
                    return input.direction < 0 ? "Stick \xE2\x86\x91" : "Stick \xE2\x86\x93";
                case sf::Joystick::Z:
                    return std::string("Trigger Z") + sign;
                case sf::Joystick::U:
                    return input.direction < 0 ? "Right stick \xE2\x86\x90" : "Right stick \xE2\x86\x92";
                case sf::Joystick::R:
                    return input.direction < 0 ? "Right stick \xE2\x86\x91" : "Right stick \xE2\x86\x93";
                default:
                    return "Axis " + std::to_string(input.code) + sign;
            }
        }
    }
    // Reached only by a device value outside the enum, as every case above returns.
    return std::string();
}

// The gamepad flag splits a line in two: "Jump" gives "Space" when it is false and "Button 0" when
// it is true. A line with no input of the wanted family gives an empty list.
std::vector<std::string> ControlList::labels(const ControlLine& line, bool gamepad)
{
    std::vector<std::string> out;
    int stickDirections = 0;
    for (const ControlInput& input : line.inputs)
    {
        if (isGamepad(input) != gamepad)
            continue;
        const bool stick = input.device == ControlInput::Device::PadAxis &&
                           (input.code == sf::Joystick::U || input.code == sf::Joystick::R);
        if (stick)
            ++stickDirections;
        out.push_back(label(input));
    }
    // Only a full set is shortened; a line using fewer directions keeps its separate arrows.
    // Entries are counted, not compared, so a line must name each direction once. "Aim" names U
    // and R both ways, which makes 4, and its gamepad labels become just "Right stick".
    if (stickDirections == 4)
    {
        // The entries are found by their text, so this prefix must agree with the wording in
        // label(). The single replacement goes to the end, after any other label of the line.
        out.erase(std::remove_if(out.begin(), out.end(),
                                 [](const std::string& text) { return text.rfind("Right stick", 0) == 0; }),
                  out.end());
        out.push_back("Right stick");
    }
    return out;
}

} // namespace datagen
