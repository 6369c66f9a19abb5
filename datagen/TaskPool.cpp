/*
 * Runs a list of tasks on several threads, the caller's included: each draws the next index from a
 * shared atomic counter, and failed indices collect under a mutex until all workers are joined.
 */
#include "datagen/TaskPool.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>

namespace datagen
{

TaskPool::TaskPool(int jobs) : m_jobs(std::max(jobs, 1)) {}

std::vector<std::size_t> TaskPool::run(const std::vector<Task>& tasks) const
{
    std::atomic<std::size_t> next{0};
    std::mutex failedMutex;
    std::vector<std::size_t> failed;
    auto work = [&]
    {
        for (std::size_t index = next++; index < tasks.size(); index = next++)
        {
            bool done = false;
            try
            {
                done = tasks[index]();
            }
            catch (...)
            {
                // An exception escaping a std::thread would end the program, so it is turned into
                // a failed task here.
                done = false;
            }
            if (!done)
            {
                std::lock_guard<std::mutex> lock(failedMutex);
                failed.push_back(index);
            }
        }
    };
    // With 8 jobs and 3 tasks this is 3: two threads are started and the caller is the third.
    const int threads = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(m_jobs), tasks.size()));
    std::vector<std::thread> workers;
    for (int i = 1; i < threads; ++i)
        workers.emplace_back(work);
    work();
    for (std::thread& worker : workers)
        worker.join();
    std::sort(failed.begin(), failed.end());
    return failed;
}

} // namespace datagen
