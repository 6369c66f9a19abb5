/*
 * Turns a script's text into one flat list of checked commands. load opens the file and picks the
 * rules by its extension, parse resets the state, and read takes the lines one by one: strip the
 * comment, split into words, check, then append. An entry line is replaced by the key and mouse
 * commands that lead through the menu, and a route line by the commands of that route, read
 * recursively into the same list. A repeat and its closing until point at each other by index in
 * that list. The first fault stops everything, leaving an empty list and an error that names the
 * line.
 */
#include "tests/e2e/Script.h"

#include "tests/e2e/KindCensus.h"
#include "tests/e2e/ScriptedInput.h"
#include "tests/e2e/StateNames.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace e2e
{

namespace
{

// These limits have to stay within nine characters, sign included, since toInt refuses longer text
// before it looks at the range.
constexpr int MaxFrames = 1000000;
constexpr int MaxCoordinate = 100000;
constexpr int MaxWheel = 100;
constexpr int MaxRouteDepth = 16;

// For one of these names, expect accepts whatever value follows without checking it. Any other
// name has to parse as a condition.
const char* const Fields[] = {"state",   "flag",     "track",   "playing", "bgmvolume",
                              "volumes", "language", "loading", "waited",  "traced"};

// The numpad digits 1 to 9 are debug keys too, but isDebugKey tests them as a range.
const char* const DebugKeys[] = {"F1", "F2", "F12", "A", "B", "L", "N", "V", "K", "P", "T", "W", "LControl"};

/// The road from the logo to the main menu: the logo and the title skipped, then a few frames of the menu.
const char* const ToTheMainMenu[] = {"key down Escape", "wait 1", "key up Escape", "until STATE_MENU_INTRO max 2",
                                     "mouse down left", "wait 1", "mouse up left", "until STATE_MENU_CHOICE max 2",
                                     "wait 2"};

bool isInt(const std::string& text, int minimum, int maximum)
{
    int value = 0;
    return Script::toInt(text, minimum, maximum, value);
}

// The whole word has to be used up, so "12px" fails, while "-3.5" and "1e3" pass. strtod also
// reads hexadecimal, "inf" and "nan". The letter test refuses those forms, such as "0x10", which
// would otherwise count as 16.
bool isCoordinate(const std::string& text)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size() && std::isfinite(value) && std::fabs(value) <= MaxCoordinate &&
           text.find_first_of("xXnNiI") == std::string::npos;
}

/// A screenshot or route name stays inside its folder.
bool isPlainName(const std::string& name)
{
    return !name.empty() && name.size() <= 64 &&
           std::all_of(name.begin(), name.end(),
                       [](char c) {
                           return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                                  c == '-' || c == '_';
                       });
}

// Any run of whitespace separates words, so indentation and a carriage return at the line's end
// vanish, and a blank line gives no words at all.
std::vector<std::string> split(const std::string& text)
{
    std::istringstream stream(text);
    std::vector<std::string> words;
    for (std::string word; stream >> word;)
        words.push_back(word);
    return words;
}

bool endsWith(const std::string& text, const std::string& end)
{
    // The size test has to come first, because the unsigned subtraction would wrap for a text
    // shorter than the ending.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

} // namespace

std::string Command::where() const
{
    return (source.empty() ? "" : source + ".route ") + "line " + std::to_string(line);
}

Script::Script(Condition::KnownProbe known) : m_known(std::move(known)) {}

bool Script::isDebugKey(const std::string& name)
{
    // A name that is no key is simply not a debug key here, and check reports bad names itself
    // before it asks.
    sf::Keyboard::Key key = sf::Keyboard::Unknown;
    if (!ScriptedInput::keyFromName(name, key))
        return false;
    // The range relies on SFML numbering the numpad keys in sequence. Numpad0 lies outside it and
    // stays allowed.
    if (key >= sf::Keyboard::Numpad1 && key <= sf::Keyboard::Numpad9)
        return true;
    // Keys are compared by code, not by spelling, so a second name for the same key would be
    // caught as well.
    return std::any_of(std::begin(DebugKeys), std::end(DebugKeys),
                       [&](const char* debug)
                       {
                           sf::Keyboard::Key other = sf::Keyboard::Unknown;
                           return ScriptedInput::keyFromName(debug, other) && other == key;
                       });
}

bool Script::isDebugButton(int button)
{
    return button == 5;
}

// Returns an empty string for a good command, else the fault without its place, which read puts in
// front. The command needs at least one word. Conditions are parsed into the command on the way,
// so this does more than look. asRoute says that route rules apply, first that no command came
// before in this stream, and own that the line belongs to the script and not to a route it plays.
std::string Script::check(Command& command, bool asRoute, bool first, bool own)
{
    const std::vector<std::string>& w = command.words;
    const std::string& verb = w[0];
    const std::size_t n = w.size();
    sf::Keyboard::Key key;
    sf::Mouse::Button button;
    int flag = 0;
    std::string error;
    // The script's own lines after "as player" follow a route's rules.
    const bool player = m_asPlayer && own;
    const std::string who = player ? "a script played as a player" : "a route";
    const auto refusedKey = [&](const std::string& name)
    { return (asRoute || player) && isDebugKey(name) ? who + " does not press the debug key " + name : std::string(); };

    // This form is tested before the plain wait, which would refuse it for its word count. The
    // condition lies between the second word and max: parse gets the index of its first word and
    // the index just past its last.
    if (verb == "wait" && n >= 2 && w[1] == "until")
    {
        if (n < 6 || w[n - 2] != "max" || !isInt(w[n - 1], 1, MaxFrames))
            return "wait until takes a condition, max and a frame count";
        return command.condition.parse(w, 2, n - 2, m_known, error) ? "" : error;
    }
    // A wait of 0 frames is allowed, but a cap has to be at least 1.
    if (verb == "wait" || verb == "cap")
        return n == 2 && isInt(w[1], verb == "cap" ? 1 : 0, MaxFrames) ? "" : verb + " takes a frame count";
    if (verb == "key")
    {
        if (!(n == 3 && (w[1] == "down" || w[1] == "up") && ScriptedInput::keyFromName(w[2], key)))
            return "key takes down or up and an SFML key name";
        return refusedKey(w[2]);
    }
    if (verb == "hold")
    {
        const auto until = std::find(w.begin() + 1, w.end(), "until");
        const std::size_t u = static_cast<std::size_t>(until - w.begin());
        // Here u is the place of the first until, or n when there is none, and u below 2 means
        // that no key was given. With two keys u is 3, so nine words are the least: three remain
        // for the condition before max and the frame count.
        if (u < 2 || u == n || n < u + 6 || w[n - 2] != "max" || !isInt(w[n - 1], 1, MaxFrames))
            return "hold takes keys, until, a condition, max and a frame count";
        for (std::size_t i = 1; i < u; ++i)
        {
            if (!ScriptedInput::keyFromName(w[i], key))
                return "hold takes SFML key names, not " + w[i];
            if (!refusedKey(w[i]).empty())
                return refusedKey(w[i]);
        }
        return command.condition.parse(w, u + 1, n - 2, m_known, error) ? "" : error;
    }
    if (verb == "mouse")
    {
        // Mouse moves take whole numbers only, while aim below also accepts fractions.
        if (n == 4 && w[1] == "move" && isInt(w[2], -MaxCoordinate, MaxCoordinate) &&
            isInt(w[3], -MaxCoordinate, MaxCoordinate))
            return "";
        if (n == 3 && (w[1] == "down" || w[1] == "up") && ScriptedInput::mouseButtonFromName(w[2], button))
            return "";
        if (n == 3 && w[1] == "wheel" && isInt(w[2], -MaxWheel, MaxWheel))
            return "";
        return "mouse takes move X Y, wheel D, or down or up and left, right or middle";
    }
    if (verb == "aim")
        return n == 3 && isCoordinate(w[1]) && isCoordinate(w[2]) ? "" : "aim takes a world point X Y";
    if (verb == "joystick")
    {
        // SFML knows eight joysticks, 0 to 7, with up to 32 buttons each, 0 to 31.
        if (n == 3 && (w[1] == "connect" || w[1] == "disconnect") && isInt(w[2], 0, 7))
            return "";
        int pressed = 0;
        if (n == 4 && (w[1] == "down" || w[1] == "up") && isInt(w[2], 0, 7) && toInt(w[3], 0, 31, pressed))
            return (asRoute || player) && isDebugButton(pressed) ? who + " does not press the debug button " + w[3]
                                                                 : "";
        return "joystick takes connect or disconnect ID (0-7), or down or up ID and BUTTON (0-31)";
    }
    if (verb == "judged")
    {
        offbody::Role role = offbody::Role::Character;
        return n == 5 && isPlainName(w[1]) && KindCensus::roleFromName(w[2], role) && w[3] == "max" &&
                       isInt(w[4], 1, MaxFrames)
                   ? ""
                   : "judged takes an owner, figure, solid or hurting, max and a frame count";
    }
    if (verb == "close" || verb == "census")
        return n == 1 ? "" : verb + " takes nothing";
    if (verb == "shot")
        return n == 2 && isPlainName(w[1]) ? "" : "shot takes a name of letters, digits, '-' and '_'";
    // Four words with max in third place are always the wait for a state, so a misspelt flag is
    // reported as such and not tried as a condition. read uses the same third word to tell the two
    // forms apart.
    if (verb == "until" && n == 4 && w[2] == "max")
        return stateFlagFromName(w[1], flag) && isInt(w[3], 1, MaxFrames)
                   ? ""
                   : "until takes a state flag name, max and a frame count";
    if (verb == "until")
        return n >= 4 && command.condition.parse(w, 1, n, m_known, error)
                   ? ""
                   : "until takes a state flag name, max and a frame count, or closes a repeat with a condition" +
                         (error.empty() ? std::string() : ": " + error);
    if (verb == "repeat")
        return n == 3 && w[1] == "max" && isInt(w[2], 1, MaxFrames) ? "" : "repeat takes max and a pass count";
    if (verb == "expect")
    {
        // The fixed fields are looked up first, so a probe of the same name could not be reached
        // through expect.
        if (n >= 3 && std::find(std::begin(Fields), std::end(Fields), w[1]) != std::end(Fields))
            return "";
        if (n >= 4 && command.condition.parse(w, 1, n, m_known, error))
            return "";
        return "expect takes a known field and a value, or a condition" + (error.empty() ? "" : ": " + error);
    }
    if (verb == "route")
        return n == 2 && isPlainName(w[1]) ? "" : "route takes a route name";
    if (verb == "phase")
        return n == 3 && isPlainName(w[1]) && isInt(w[2], 1, MaxFrames) ? "" : "phase takes a name and a frame count";
    if (verb == "as")
    {
        if (n != 2 || w[1] != "player")
            return "as takes player";
        // The line is refused in a route, whether run directly or played from a script, so only
        // the script's own first command can switch the player rules on.
        return first && own && !asRoute ? "" : "as player is the first line of a script, not of a route";
    }
    if (verb == "entry")
    {
        // This test precedes the one for first place, since "as player" has already taken that
        // place and the other message would mislead.
        if (player)
            return "a script played as a player has no entry: the game itself leads into each level";
        // Comments and blank lines do not count as commands, so they may stand above the entry.
        if (!first)
            return "entry comes first, once";
        return n == 2 && isInt(w[1], 1, 9) ? "" : "entry takes a numpad digit 1-9";
    }
    return "unknown command " + verb;
}

// The commands go straight into the list without passing check, which would refuse the numpad key
// in a route as a debug key. Each carries the line and source of the entry, so a failure in the
// menu points back to the entry line.
void Script::appendEntry(const Command& entry, int numpad)
{
    std::vector<std::string> lines(std::begin(ToTheMainMenu), std::end(ToTheMainMenu));
    const std::string key = "Numpad" + std::to_string(numpad);
    lines.insert(lines.end(), {"key down " + key, "wait 1", "key up " + key});
    for (const std::string& text : lines)
    {
        Command command;
        command.line = entry.line;
        command.source = entry.source;
        command.words = split(text);
        m_commands.push_back(std::move(command));
    }
}

// A name stays in m_reading only while its file is being read. That stops a route that reaches
// itself, as when a plays b and b plays a, yet lets one script play the same route twice in a row.
// The depth limit gives the same error.
bool Script::appendRoute(const Command& command, const std::string& folder, std::string& error)
{
    const std::string& name = command.words[1];
    if (m_reading.count(name) != 0 || m_reading.size() >= MaxRouteDepth)
    {
        error = command.where() + ": route " + name + " plays itself";
        return false;
    }
    const std::string path = folder + "/" + name + ".route";
    std::ifstream stream(path);
    if (!stream)
    {
        error = command.where() + ": cannot read " + path;
        return false;
    }
    m_reading.insert(name);
    // Commands before this index belong to whoever plays the route, and the trimming below must
    // not reach them.
    const std::size_t start = m_commands.size();
    const bool read = this->read(stream, name, true, folder, error);
    m_reading.erase(name);
    // Its own run's end stays with it: the window closed, the successor's build waited for (the successor's route
    // waits for it).
    while (read && m_commands.size() > start && m_commands.back().source == name)
    {
        const std::vector<std::string>& w = m_commands.back().words;
        // Working from the back, a route ending in "shot exit", "until STATE_MENU_INTRO max 600",
        // "close" loses the last two and keeps the shot. An until that closes a repeat has no max
        // as its third word, so it stays and the partner indices remain valid. Commands brought in
        // by a nested route have another source and also end the loop.
        if (!(w[0] == "close" || (w[0] == "until" && w.size() == 4 && w[2] == "max")))
            break;
        m_commands.pop_back();
    }
    return read;
}

// Accepts an optional minus and digits only, so "+5", "-" and "1.5" fail. On failure value keeps
// what it held.
bool Script::toInt(const std::string& text, int minimum, int maximum, int& value)
{
    // At most nine characters keep the number within a 32-bit long, so strtol cannot overflow.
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
    // Played routes are looked up beside the script: "routes/cave.route" gives "routes", and a
    // path without a slash gives the current folder.
    const std::size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
    return parse(stream, error, endsWith(path, ".route"), folder);
}

bool Script::parse(std::istream& stream, std::string& error, bool asRoute, const std::string& folder)
{
    // Clearing first lets one Script be parsed again without commands or the player rules of the
    // earlier text.
    m_commands.clear();
    m_reading.clear();
    m_asPlayer = false;
    if (read(stream, "", asRoute, folder, error))
        return true;
    // A failed read may have appended commands already, and none of them may be left to run.
    m_commands.clear();
    return false;
}

bool Script::read(std::istream& stream, const std::string& source, bool asRoute, const std::string& folder,
                  std::string& error)
{
    std::string text;
    int line = 0;
    bool first = true;
    // The stack belongs to this stream alone, so a repeat has to close in the file that opened it,
    // though its body may play a route.
    std::vector<std::size_t> openRepeats;
    while (std::getline(stream, text))
    {
        // Blank and comment lines are counted too, so the number in an error matches the file.
        ++line;
        const std::size_t comment = text.find('#');
        if (comment != std::string::npos)
            text.erase(comment);
        Command command;
        command.line = line;
        command.source = source;
        command.words = split(text);
        if (command.words.empty())
            continue;
        const std::string fault = check(command, asRoute, first, source.empty());
        first = false;
        if (!fault.empty())
        {
            error = command.where() + ": " + fault;
            return false;
        }
        const std::string& verb = command.words[0];
        if (verb == "as")
        {
            // The flag takes effect from the next line on, and the line itself adds no command.
            m_asPlayer = true;
            continue;
        }
        if (verb == "entry")
        {
            // Played from another route, the entry is that route's own.
            if (source.empty())
                appendEntry(command, std::atoi(command.words[1].c_str()));
            continue;
        }
        if (verb == "route")
        {
            if (!appendRoute(command, folder, error))
                return false;
            continue;
        }
        // The size of the list is the index the repeat will get when it is appended below.
        if (verb == "repeat")
            openRepeats.push_back(m_commands.size());
        else if (verb == "until" && command.words[2] != "max")
        {
            if (openRepeats.empty())
            {
                error = command.where() + ": until with a condition closes a repeat, and none is open";
                return false;
            }
            // The innermost open repeat is closed first, so repeats can nest. With a repeat at
            // index 4 and two commands in its body, the until gets index 7: its partner becomes 4
            // and the repeat's becomes 7. Both are set before the until is appended, while the
            // list's size is still its future index.
            command.partner = static_cast<int>(openRepeats.back());
            m_commands[openRepeats.back()].partner = static_cast<int>(m_commands.size());
            openRepeats.pop_back();
        }
        m_commands.push_back(std::move(command));
    }
    // When several repeats are open, the error names the one opened last.
    if (!openRepeats.empty())
    {
        error = m_commands[openRepeats.back()].where() + ": repeat without its until";
        return false;
    }
    return true;
}

} // namespace e2e
