#ifndef OMBEL_THREADPOOL_H
#define OMBEL_THREADPOOL_H

#include "Core/Pool.h"
#include "utils/SteadyTimeSource.h"
#include "utils/Thread.h"

#include <type_traits>

namespace ombel
{

/// A pool of worker threads: T derives ombel::PoolElement and tools::Thread, and its thread body runs while its
/// element is in use, setting the thread's running flag at its start and clearing it at its end.
template <typename T>
class ThreadPool : public Pool<T>
{
    static_assert(std::is_base_of<tools::Thread, T>::value, "thread pool elements derive tools::Thread");

public:
    explicit ThreadPool(int count) : Pool<T>(count) {}

    /// Stops the workers before their elements are destroyed.
    ~ThreadPool() override { shutdown(); }

    /// Takes a free element, gives it queue to serve (not owned; it must outlive the pool's threads) and starts
    /// its thread; false when no element is free.
    template <typename Queue>
    bool startOne(Queue* queue)
    {
        T* worker = this->acquire();
        if (worker == nullptr)
            return false;
        worker->setQueue(queue);
        worker->start();
        return true;
    }

    /// Frees every element, which ends each worker's loop, then waits for each thread to end and for its
    /// running flag to clear.
    void shutdown() override
    {
        this->releaseAll();
        for (int i = 0; i < this->getCount(); ++i)
        {
            T* element = this->getElement(i);
            if (element == nullptr)
                return;
            element->join();
            while (element->isRunning())
                tools::SteadyTimeSource::getDefault().sleepMilliseconds(10);
        }
    }
};

} // namespace ombel

#endif
