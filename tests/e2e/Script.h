#ifndef TESTS_E2E_SCRIPT_H
#define TESTS_E2E_SCRIPT_H

#include <istream>
#include <string>
#include <vector>

namespace e2e
{

/// One line of a script: its number (from 1) and its words, the first being the command.
struct Command
{
    int line = 0;
    std::vector<std::string> words;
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
///
/// Fields: state (class of the current state, "none"), flag, track ("-" for none), playing (0 or 1), bgmvolume,
/// volumes ("music M sound S"), language, loading ("elapsed E", "-" off the loading screen), waited (frames the
/// last until stepped) and traced TEXT (a line traced since the last wait or until began, and after the line the
/// previous traced check matched, holds TEXT).
class Script
{
public:
    /// Reads and checks the file; false with the first fault in error.
    [[nodiscard]] bool load(const std::string& path, std::string& error);
    /// Reads and checks a script from stream; false with the first fault in error.
    [[nodiscard]] bool parse(std::istream& stream, std::string& error);

    const std::vector<Command>& commands() const { return m_commands; }

    /// A decimal integer within [minimum, maximum], nothing else; false otherwise.
    static bool toInt(const std::string& text, int minimum, int maximum, int& value);

private:
    std::vector<Command> m_commands;
};

} // namespace e2e

#endif
