#include "tests/e2e/Script.h"

#include "tests/e2e/ScriptedInput.h"
#include "tests/e2e/StateNames.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace e2e
{

namespace
{

constexpr int MaxFrames = 1000000;
constexpr int MaxCoordinate = 100000;

const char* const Fields[] = {"state",   "flag",     "track",   "playing", "bgmvolume",
                              "volumes", "language", "loading", "waited",  "traced"};

bool isInt(const std::string& text, int minimum, int maximum)
{
    int value = 0;
    return Script::toInt(text, minimum, maximum, value);
}

/// A screenshot name stays inside the output folder.
bool isShotName(const std::string& name)
{
    return !name.empty() && name.size() <= 64 &&
           std::all_of(name.begin(), name.end(),
                       [](char c) {
                           return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                                  c == '-' || c == '_';
                       });
}

/// Empty when words make a valid command, else what is wrong.
std::string check(const std::vector<std::string>& w)
{
    const std::string& verb = w[0];
    const std::size_t n = w.size();
    sf::Keyboard::Key key;
    sf::Mouse::Button button;
    int flag = 0;
    if (verb == "wait" || verb == "cap")
        return n == 2 && isInt(w[1], verb == "cap" ? 1 : 0, MaxFrames) ? "" : verb + " takes a frame count";
    if (verb == "key")
        return n == 3 && (w[1] == "down" || w[1] == "up") && ScriptedInput::keyFromName(w[2], key)
                   ? ""
                   : "key takes down or up and an SFML key name";
    if (verb == "mouse")
    {
        if (n == 4 && w[1] == "move" && isInt(w[2], -MaxCoordinate, MaxCoordinate) &&
            isInt(w[3], -MaxCoordinate, MaxCoordinate))
            return "";
        if (n == 3 && (w[1] == "down" || w[1] == "up") && ScriptedInput::mouseButtonFromName(w[2], button))
            return "";
        return "mouse takes move X Y, or down or up and left, right or middle";
    }
    if (verb == "joystick")
    {
        if (n == 3 && (w[1] == "connect" || w[1] == "disconnect") && isInt(w[2], 0, 7))
            return "";
        if (n == 4 && (w[1] == "down" || w[1] == "up") && isInt(w[2], 0, 7) && isInt(w[3], 0, 31))
            return "";
        return "joystick takes connect or disconnect ID (0-7), or down or up ID and BUTTON (0-31)";
    }
    if (verb == "close")
        return n == 1 ? "" : "close takes nothing";
    if (verb == "shot")
        return n == 2 && isShotName(w[1]) ? "" : "shot takes a name of letters, digits, '-' and '_'";
    if (verb == "until")
        return n == 4 && stateFlagFromName(w[1], flag) && w[2] == "max" && isInt(w[3], 1, MaxFrames)
                   ? ""
                   : "until takes a state flag name, max and a frame count";
    if (verb == "expect")
    {
        if (n < 3 || std::find(std::begin(Fields), std::end(Fields), w[1]) == std::end(Fields))
            return "expect takes a known field and a value";
        return "";
    }
    return "unknown command " + verb;
}

} // namespace

bool Script::toInt(const std::string& text, int minimum, int maximum, int& value)
{
    if (text.empty() || text.size() > 9)
        return false;
    const std::size_t start = text[0] == '-' ? 1 : 0;
    if (start == text.size() || !std::all_of(text.begin() + static_cast<std::ptrdiff_t>(start), text.end(),
                                             [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    const long parsed = std::strtol(text.c_str(), nullptr, 10);
    if (parsed < minimum || parsed > maximum)
        return false;
    value = static_cast<int>(parsed);
    return true;
}

bool Script::load(const std::string& path, std::string& error)
{
    std::ifstream stream(path);
    if (!stream)
    {
        error = "cannot read " + path;
        return false;
    }
    return parse(stream, error);
}

bool Script::parse(std::istream& stream, std::string& error)
{
    m_commands.clear();
    std::string text;
    int line = 0;
    while (std::getline(stream, text))
    {
        ++line;
        const std::size_t comment = text.find('#');
        if (comment != std::string::npos)
            text.erase(comment);
        std::istringstream words(text);
        Command command;
        command.line = line;
        for (std::string word; words >> word;)
            command.words.push_back(word);
        if (command.words.empty())
            continue;
        const std::string fault = check(command.words);
        if (!fault.empty())
        {
            error = "line " + std::to_string(line) + ": " + fault;
            m_commands.clear();
            return false;
        }
        m_commands.push_back(std::move(command));
    }
    return true;
}

} // namespace e2e
