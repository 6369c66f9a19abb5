/*
 * Measures spans of steady-clock time in seconds and finds a sample's median by partial ordering
 * of its own copy.
 */
#include "support/FrameTiming.h"

#include <algorithm>

namespace benchsupport
{

double seconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

double median(std::vector<double> values)
{
    // Four values give index 2, the third smallest.
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

} // namespace benchsupport
