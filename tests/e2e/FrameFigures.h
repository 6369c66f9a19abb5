#ifndef TESTS_E2E_FRAMEFIGURES_H
#define TESTS_E2E_FRAMEFIGURES_H

#include "tests/e2e/FrameTimes.h"

#include <array>
#include <istream>
#include <string>
#include <vector>

namespace e2e
{

/// The main thread's processor time of a run's frames (FrameTimes' file) summed up per state: mean, median, 99th
/// percentile and maximum of each column (the driver's own work among them), and of the game's own share (physics
/// step + state update + state draw).
/// Rows without a state ("-") are left out; loading screens form a row of their own.
class FrameFigures
{
public:
    /// Milliseconds.
    struct Figures
    {
        double mean = 0.0;
        double p50 = 0.0;
        double p99 = 0.0;
        double max = 0.0;
    };
    /// The columns in FrameTimes::Column order, then the game's share.
    static constexpr int Game = FrameTimes::ColumnCount;
    struct State
    {
        std::string name;
        int frames = 0;
        std::array<Figures, FrameTimes::ColumnCount + 1> cpu{};
    };

    /// Reads a frame-times file; false with the first fault (header, column count, a value that is no finite
    /// number of at least 0) in error, and nothing kept. A last row without its newline was cut while it was
    /// written (a run stopped mid-row): it is left out, whatever it holds, and note() says so.
    [[nodiscard]] bool read(std::istream& stream, std::string& error);
    /// What the last read left out ("line N: cut short, left out"), or empty.
    const std::string& note() const { return m_note; }
    /// In the order each state first appears.
    const std::vector<State>& states() const { return m_states; }
    /// A Markdown table, a row per state and phase.
    std::string table() const;
    /// The state with the largest mean game share among those named, or null.
    const State* heaviest(const std::vector<std::string>& names) const;

    /// Nearest-rank percentiles of samples (empty: all zero).
    static Figures figures(std::vector<double> samples);
    /// "physics", ..., "present", then "game".
    static const char* phaseName(int phase);

private:
    std::vector<State> m_states;
    std::string m_note;
};

} // namespace e2e

#endif
