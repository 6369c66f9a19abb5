#ifndef TOOLS_TIMESOURCE_H
#define TOOLS_TIMESOURCE_H

#include <cstdint>

namespace tools
{

/// A monotonic counter and a way to sleep, as used by tools::Timer.
class TimeSource
{
public:
    virtual ~TimeSource() = default;

    /// Current counter value.
    virtual int64_t now() = 0;

    /// Counter ticks per second.
    virtual int64_t frequency() = 0;

    /// Sleeps for the given milliseconds; 0 only gives up the rest of the time slice.
    virtual void sleepMilliseconds(unsigned milliseconds) = 0;
};

} // namespace tools

#endif
