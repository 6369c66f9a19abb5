#ifndef TESTS_E2E_FRAMELENGTHS_H
#define TESTS_E2E_FRAMELENGTHS_H

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace e2e
{

/// Wall-clock frame lengths of a driven run, summed by screen: what a frame costs the machine, against the game's
/// frame of budgetMs. Kept out of the trace, which must not depend on the machine.
class FrameLengths
{
public:
    /// ticksPerSecond is the wall clock's frequency (above 0); budgetMs the frame the figures are a share of.
    FrameLengths(std::int64_t ticksPerSecond, double budgetMs);

    /// Adds one frame of the screen named screen, ticks long (negative lengths are ignored).
    void add(const std::string& screen, std::int64_t ticks);
    /// One line a screen in order of first frame, "SCREEN FRAMES MEAN_MS SHARE", the mean to 0.01 ms and the
    /// share of the budget to 0.001, after a heading line.
    std::string text() const;
    /// Writes text() to path; false when it cannot be written.
    [[nodiscard]] bool write(const std::string& path) const;

private:
    struct Screen
    {
        std::string name;
        std::int64_t frames = 0;
        std::int64_t ticks = 0;
    };

    std::int64_t m_ticksPerSecond;
    double m_budgetMs;
    std::vector<Screen> m_screens;
};

} // namespace e2e

#endif
