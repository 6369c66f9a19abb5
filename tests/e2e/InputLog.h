#ifndef TESTS_E2E_INPUTLOG_H
#define TESTS_E2E_INPUTLOG_H

#include <SFML/Window/Event.hpp>

#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace e2e
{

/// OUTDIR/inputs.log of a driven run: one line "NNNNN ENTRY" for each window event the game received in frame
/// NNNNN, in order, and for each screenshot asked for after frame NNNNN - 1. Entries:
///
///     key down|up NAME              SFML key name
///     mouse move X Y                window pixels
///     mouse down|up left|right|middle X Y
///     mouse wheel D X Y
///     joystick connect|disconnect ID
///     joystick down|up ID BUTTON
///     close
///     shot FILE
class InputLog
{
public:
    /// Entries by frame, in order.
    using Frames = std::map<int, std::vector<std::string>>;

    /// Writes to path from now on (replacing the file); false when it cannot be written.
    [[nodiscard]] bool open(const std::string& path);
    /// Appends "NNNNN entry"; nothing before open.
    void write(int frame, const std::string& entry);

    /// The entry of an event the game reads; empty for another kind.
    static std::string describe(const sf::Event& event);
    /// The event of an entry other than shot; false for a malformed one.
    static bool toEvent(const std::string& entry, sf::Event& event);
    /// Reads a log; false with the first fault (line number and why) in error.
    [[nodiscard]] static bool load(const std::string& path, Frames& frames, std::string& error);

private:
    std::ofstream m_file;
};

} // namespace e2e

#endif
