#ifndef TOOLS_TIMER_H
#define TOOLS_TIMER_H

#include "utils/TimeSource.h"

#include <cstdint>
#include <string>

namespace tools
{

/// High-resolution timer: times work, prints timing lines and throttles long background jobs.
/// A timer belongs to one thread.
class Timer
{
public:
    /// Reads its counter from source; null means the process-wide steady clock.
    explicit Timer(TimeSource* source = nullptr);

    void start();
    /// Zeroes both counts, then starts again from now.
    void restart();
    void stop();

    double getElapsedSeconds();
    double getElapsedMilliseconds();

    /// Writes a "[Timer] " line with the elapsed milliseconds to the standard output.
    void printElapsed(const std::string& name);

    /// Once more than budget seconds have passed since the start, sleeps until pause seconds have passed
    /// (at least 1 ms) and restarts.
    void throttle(float budget, float pause);

private:
    int64_t m_startCount;
    int64_t m_currentCount;
    int64_t m_frequency;
    TimeSource* m_source;
};

} // namespace tools

#endif
