#ifndef DATAGEN_TASKPOOL_H
#define DATAGEN_TASKPOOL_H

#include <functional>
#include <vector>

namespace datagen
{

/// Runs independent tasks on a fixed number of threads, each task taken once in list order.
class TaskPool
{
public:
    using Task = std::function<bool()>;

    /// jobs below 1 count as 1.
    explicit TaskPool(int jobs);

    /// Runs every task and returns the indices of those that returned false (or threw), ascending.
    std::vector<std::size_t> run(const std::vector<Task>& tasks) const;

private:
    int m_jobs;
};

} // namespace datagen

#endif
