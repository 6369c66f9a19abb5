#ifndef TESTS_E2E_SUPPORT_CHAINTRACE_H
#define TESTS_E2E_SUPPORT_CHAINTRACE_H

#include <cstddef>
#include <string>
#include <vector>

namespace testsupport
{

/// A level of the chain as a whole game's trace must show it: its flag's name, the class built, the successor its
/// exit asks for (a level through the loading screen, the arena straight for STATE_ENDING), the first track played
/// in it and the reloads its route announces (a death or an arrest rebuilds the level through the loading screen).
struct ChainLevel
{
    const char* flag;
    const char* className;
    const char* successor;
    const char* track;
    int reloads = 0;
};

/// A driver's trace.txt read as whole games, each begun by the opening video (a switch to STATE_INTRO): each level
/// entered, what it asked for on leaving, its reloads, its first track and its shots; the census and leftovers
/// traced once each loading thread is done; and each game's lines from its first loading screen on.
class ChainTrace
{
public:
    /// One stay in a level, from its switch to the switch into another level (reloads and pause menus inside).
    struct Visit
    {
        /// The game it belongs to: 0 the first.
        int game = 0;
        std::string flag;
        std::string className;
        int firstFrame = 0;
        /// Flag name of the exit's request ("-" when it asked for none).
        std::string successor = "-";
        std::string track = "-";
        int reloads = 0;
        /// Shot names without their number and extension ("entry" for "03-entry.png"), and their files.
        std::vector<std::string> shots;
        std::vector<std::string> shotFiles;
    };

    /// Reads trace; nameOf turns nextLevel's number into its flag name.
    ChainTrace(const std::string& trace, std::string (*nameOf)(int flag));

    const std::vector<Visit>& visits() const { return m_visits; }
    /// Every switch's flag name, in order.
    const std::vector<std::string>& switches() const { return m_switches; }
    /// The census lines, in order.
    const std::vector<std::string>& censuses() const { return m_censuses; }
    /// What the "leftover" lines name, in order.
    const std::vector<std::string>& leftovers() const { return m_leftovers; }
    /// The run's "failed: ..." lines.
    const std::vector<std::string>& failures() const { return m_failures; }
    /// The exit code of the trace's last line, -1 without one.
    int exitCode() const { return m_exitCode; }
    /// The last frame number traced.
    int lastFrame() const { return m_lastFrame; }
    /// How many games the trace shows: its opening videos, one when it has none.
    int games() const { return m_openings.empty() ? 1 : static_cast<int>(m_openings.size()); }
    /// The lines of game from its first switch to STATE_LOADING to the next game's opening video (or the trace's
    /// end), each line's frame number counted from that switch's frame; shot lines are left out, their numbers
    /// running on over the games. Empty for a game that never reached a loading screen.
    std::vector<std::string> fromLoading(int game) const;

    /// What differs from chain in the first game (visits in its order, classes, successors, tracks, reloads, shots
    /// "entry" and "exit" in each level), a census that is not the player alone (with the boss once made) without strays, each
    /// leftover, a loading screen without its census, and failures; empty when the trace shows the chain.
    std::vector<std::string> faults(const std::vector<ChainLevel>& chain) const;

    /// Whether a census line counts only the player (and the boss once made), with no stray body.
    static bool emptyCensus(const std::string& line);
    /// The value after key in a traced line "FRAME WHAT KEY VALUE KEY VALUE ..." (a probes line), or empty.
    static std::string lineValue(const std::string& line, const std::string& key);

private:
    /// A traced line: its frame and the text after the frame number.
    struct Line
    {
        int frame;
        std::string text;
    };

    std::vector<Visit> m_visits;
    std::vector<Line> m_lines;
    /// For each game, the index in m_lines of its switch to STATE_INTRO.
    std::vector<std::size_t> m_openings;
    std::vector<std::string> m_switches;
    std::vector<std::string> m_censuses;
    std::vector<std::string> m_leftovers;
    std::vector<std::string> m_failures;
    int m_loadings = 0;
    int m_exitCode = -1;
    int m_lastFrame = 0;
};

} // namespace testsupport

#endif
