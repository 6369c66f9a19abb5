#ifndef TESTS_E2E_SCRIPT_H
#define TESTS_E2E_SCRIPT_H

#include "tests/e2e/Condition.h"

#include <istream>
#include <set>
#include <string>
#include <vector>

namespace e2e
{

/// One line of a script: its number (from 1) and its words, the first being the command.
struct Command
{
    int line = 0;
    std::vector<std::string> words;
    /// The route file it came from by a route command; empty for the script's own lines.
    std::string source;
    /// The condition of wait until, hold, expect COND and a repeat's closing until.
    Condition condition;
    /// A repeat's closing until, or the closing until's repeat; -1 for other commands.
    int partner = -1;

    /// "line N", or "NAME.route line N" for a line of another route.
    std::string where() const;
};

/// A driven run's script, one command a line ("#" starts a comment), every line checked before the run:
///
///     wait N                        step N frames
///     key down|up NAME              SFML key name, for the next frame
///     mouse move X Y                logical 1280 x 720 point, for the next frame
///     mouse down|up left|right|middle
///     joystick connect|disconnect ID
///     joystick down|up ID BUTTON
///     close                         the window's close button
///     shot NAME                     the frame just drawn, into OUTDIR/NN-NAME.png
///     until FLAG max N              step until a switch to FLAG is carried out, N frames at most
///     expect FIELD VALUE...         fails the run unless FIELD reads VALUE after the last frame
///     cap N                         frame cap of the run
///     wait until COND max N         step until COND holds after a frame, N frames at most
///     hold KEY... until COND max N  the keys down, frames stepped as wait until, then the keys up
///     repeat max N                  the lines up to the matching "until COND" played again while COND does not
///     until COND                    hold after a pass, N passes at most
///     expect COND                   fails the run unless COND holds after the last frame
///     aim X Y                       the pointer on the world point (X, Y) through the game camera's view
///     mouse wheel D                 the wheel turned by D notches, for the next frame
///     route NAME                    plays NAME.route of the same folder, without its entry line and without its
///                                   trailing close and until FLAG lines (its run's end)
///     phase NAME N                  the first time, marks the frame; then steps until the frames since the mark
///                                   are a multiple of N (none when they are)
///     judged OWNER ROLE max N       step until the offbody check judges a body of OWNER (an entity's class, a level
///                                   body's name) in ROLE (figure, solid or hurting) in view, N frames at most
///     census                        traces the kinds of bodies the level judged last made and how often the offbody
///                                   check judged each in view (KindCensus); fails the run unless it judged each
///     entry N                       first line only: from the logo to the main menu, then numpad N pressed once
///     as player                     first line of a script only: the script is held to a route's rules and has
///                                   no entry (a whole game played from the logo by input alone)
///
/// Fields: state (class of the current state, "none"), flag, track ("-" for none), playing (0 or 1), bgmvolume,
/// volumes ("music M sound S"), language, loading ("elapsed E", "-" off the loading screen), waited (frames the
/// last until stepped) and traced TEXT (a line traced since the last wait or until began, and after the line the
/// previous traced check matched, holds TEXT). COND is a Condition on the probes known to the script.
///
/// A route (a file NAME.route, and every route it plays) is played as a player would: the debug keys are refused
/// (F1, F2, F12, A, B, L, N, V, K, P, T, W, left Control, numpad 1 to 9) and so is joystick button 5; its entry
/// line is the only road into a level. A script whose first line is "as player" refuses the same keys and button,
/// and refuses entry: every level is reached through the game itself.
class Script
{
public:
    /// known tells the probe names conditions may use; it must outlive the script's loading.
    explicit Script(Condition::KnownProbe known);

    /// Reads and checks the file, a route when its name ends in ".route"; routes it plays are looked for beside
    /// it. False with the first fault in error.
    [[nodiscard]] bool load(const std::string& path, std::string& error);
    /// Reads and checks a script from stream (a route with asRoute), its routes looked for in folder; false with
    /// the first fault in error.
    [[nodiscard]] bool parse(std::istream& stream, std::string& error, bool asRoute = false,
                             const std::string& folder = ".");

    const std::vector<Command>& commands() const { return m_commands; }

    /// A decimal integer within [minimum, maximum], nothing else; false otherwise.
    static bool toInt(const std::string& text, int minimum, int maximum, int& value);

    /// Whether a route refuses the key of this SFML name / the joystick button.
    static bool isDebugKey(const std::string& name);
    static bool isDebugButton(int button);

private:
    /// Appends the checked lines of stream, from source ("" for the script itself).
    bool read(std::istream& stream, const std::string& source, bool asRoute, const std::string& folder,
              std::string& error);
    /// Empty when command is valid at its place, else what is wrong; fills its condition.
    std::string check(Command& command, bool asRoute, bool first, bool own);
    /// Appends the commands of entry N.
    void appendEntry(const Command& entry, int numpad);
    /// Appends the body of the route NAME.
    bool appendRoute(const Command& command, const std::string& folder, std::string& error);

    Condition::KnownProbe m_known;
    std::vector<Command> m_commands;
    /// Routes being read, to refuse a route playing itself.
    std::set<std::string> m_reading;
    /// The script's first line is "as player".
    bool m_asPlayer = false;
};

} // namespace e2e

#endif
