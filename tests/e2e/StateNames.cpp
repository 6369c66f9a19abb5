/*
 * Translates state flags to names and back by scanning two sources, the rows of the level table
 * and the local Flags array, and stopping at the first match. A flag that is no level needs an
 * entry in Flags, or it is printed in hexadecimal and its name is refused.
 */
#include "tests/e2e/StateNames.h"

#include "game/common/ProgramState.h"
#include "game/levels/LevelTable.h"

#include <cstdio>

namespace e2e
{

namespace
{

struct NamedFlag
{
    int flag;
    const char* name;
};

/// The flags that are no level; a level's name is its row's.
constexpr NamedFlag Flags[] = {{STATE_QUIT, "STATE_QUIT"},
                               {STATE_MENU_CHOICE, "STATE_MENU_CHOICE"},
                               {STATE_MENU_OPTION, "STATE_MENU_OPTION"},
                               {STATE_MENU_INTRO, "STATE_MENU_INTRO"},
                               {STATE_CREDITS, "STATE_CREDITS"},
                               {STATE_PAUSE, "STATE_PAUSE"},
                               {STATE_MENU_CONTROL, "STATE_MENU_CONTROL"},
                               {STATE_MENU_SOUND, "STATE_MENU_SOUND"},
                               {STATE_MENU_LANGUAGE, "STATE_MENU_LANGUAGE"},
                               {STATE_LOGO, "STATE_LOGO"},
                               {STATE_INTRO, "STATE_INTRO"},
                               {STATE_ENDING, "STATE_ENDING"},
                               {STATE_LOADING, "STATE_LOADING"},
                               {STATE_RESUME, "STATE_RESUME"}};

} // namespace

// Compares the whole value, not single bits, so two flags joined together match no single flag's
// entry and fall through to hexadecimal.
std::string stateFlagName(int flag)
{
    for (const LevelRow& level : levelTable())
    {
        if (level.flag == flag)
            return level.name;
    }
    for (const NamedFlag& entry : Flags)
    {
        if (entry.flag == flag)
            return entry.name;
    }
    // The prefix, eight digits and the terminator take 11 of the 16 bytes for a 32-bit int. The
    // cast gives %x the unsigned value it expects, so -1 prints as 0xffffffff.
    char text[16];
    std::snprintf(text, sizeof text, "0x%x", static_cast<unsigned>(flag));
    return text;
}

// Hexadecimal text from stateFlagName is not parsed back. On false, flag keeps its old value.
bool stateFlagFromName(const std::string& name, int& flag)
{
    for (const NamedFlag& entry : Flags)
    {
        if (name == entry.name)
        {
            flag = entry.flag;
            return true;
        }
    }
    for (const LevelRow& level : levelTable())
    {
        if (name == level.name)
        {
            flag = level.flag;
            return true;
        }
    }
    return false;
}

} // namespace e2e
