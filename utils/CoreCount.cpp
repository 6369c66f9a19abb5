/*
 * Counts the processors open to the caller, preferring the Linux affinity mask over the hardware
 * total.
 */
#include "utils/CoreCount.h"

#include <algorithm>
#include <thread>

#ifdef __linux__
#include <sched.h>
#endif

namespace tools
{

unsigned usableCoreCount()
{
#ifdef __linux__
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) == 0)
    {
        const int count = CPU_COUNT(&set);
        if (count > 0)
            return static_cast<unsigned>(count);
    }
#endif
    // hardware_concurrency may return 0 when the count is unknown, hence the floor.
    return std::max(1u, std::thread::hardware_concurrency());
}

} // namespace tools
