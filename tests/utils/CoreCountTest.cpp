#include "utils/CoreCount.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include <pthread.h>
#include <sched.h>

namespace
{

// The count is the calling thread's affinity: a thread pinned to one or two of the allowed processors counts one
// or two, whatever the machine has.
TEST(CoreCountTest, CountsTheProcessorsTheThreadMayRunOn)
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    ASSERT_EQ(sched_getaffinity(0, sizeof(allowed), &allowed), 0);
    EXPECT_EQ(tools::usableCoreCount(), unsigned(CPU_COUNT(&allowed)));
    std::vector<int> cpus;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &allowed))
            cpus.push_back(cpu);
    for (const unsigned cores : {1u, 2u})
    {
        if (cpus.size() < cores)
            continue;
        unsigned counted = 0;
        std::thread pinned(
            [&]
            {
                cpu_set_t set;
                CPU_ZERO(&set);
                for (unsigned i = 0; i < cores; ++i)
                    CPU_SET(cpus[i], &set);
                ASSERT_EQ(pthread_setaffinity_np(pthread_self(), sizeof(set), &set), 0);
                counted = tools::usableCoreCount();
            });
        pinned.join();
        EXPECT_EQ(counted, cores);
    }
}

} // namespace
