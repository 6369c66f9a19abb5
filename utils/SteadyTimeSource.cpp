/*
 * Counts nanoseconds on the standard steady clock and sleeps through the standard thread
 * functions.
 */
#include "utils/SteadyTimeSource.h"

#include <chrono>
#include <thread>

namespace tools
{

SteadyTimeSource& SteadyTimeSource::getDefault()
{
    static SteadyTimeSource instance;
    return instance;
}

int64_t SteadyTimeSource::now()
{
    const auto sinceEpoch = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count();
}

int64_t SteadyTimeSource::frequency()
{
    // Has to match the unit now counts in: 1500000000 ticks divided by this are 1.5 seconds.
    return 1000000000;
}

void SteadyTimeSource::sleepMilliseconds(unsigned milliseconds)
{
    if (milliseconds == 0)
        std::this_thread::yield();
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

} // namespace tools
