#ifndef TESTS_UTILS_FRAMECLOCK_H
#define TESTS_UTILS_FRAMECLOCK_H

#include "utils/TimeSource.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace testsupport
{

/// The tests' clock: ticks at a chosen frequency (microseconds by default) that move only when told. step()
/// moves by the fixed frame step, advance()/advanceSeconds() by any amount, each reading by readStep, and a
/// sleep by the time slept, which is recorded.
class FrameClock : public tools::TimeSource
{
public:
    explicit FrameClock(int64_t frequency = 1000000, int64_t start = 0) : ticks(start), m_frequency(frequency) {}

    /// A clock that moves readStep ticks at every reading.
    static FrameClock stepping(int64_t readStep, int64_t frequency = 1000000, int64_t start = 0)
    {
        FrameClock clock(frequency, start);
        clock.readStep = readStep;
        return clock;
    }

    int64_t now() override
    {
        ++reads;
        ticks += readStep;
        return ticks;
    }
    int64_t frequency() override { return m_frequency; }
    void sleepMilliseconds(unsigned milliseconds) override
    {
        sleeps.push_back(milliseconds);
        ticks += static_cast<int64_t>(milliseconds) * m_frequency / 1000;
    }

    /// One frame: moves by frameStep.
    void step() { ticks += frameStep; }
    void advance(int64_t byTicks) { ticks += byTicks; }
    void advanceSeconds(double seconds) { ticks += std::llround(seconds * static_cast<double>(m_frequency)); }
    void advanceMilliseconds(double milliseconds) { advanceSeconds(milliseconds / 1000.0); }

    int64_t ticks;
    /// Ticks a step() moves.
    int64_t frameStep = 0;
    /// Ticks every reading moves first.
    int64_t readStep = 0;
    int reads = 0;
    std::vector<unsigned> sleeps;

private:
    int64_t m_frequency;
};

} // namespace testsupport

#endif
