#include "Core/MapBackgroundQueue.h"

#include "utils/ScopedLock.h"

namespace ombel
{

std::atomic<MapBackgroundQueue*> MapBackgroundQueue::s_instance{nullptr};

MapBackgroundQueue* MapBackgroundQueue::getInstance()
{
    MapBackgroundQueue* instance = s_instance.load(std::memory_order_acquire);
    if (instance == nullptr)
    {
        instance = new MapBackgroundQueue();
        s_instance.store(instance, std::memory_order_release);
    }
    return instance;
}

MapBackgroundQueue* MapBackgroundQueue::getExistingInstance()
{
    return s_instance.load(std::memory_order_acquire);
}

void MapBackgroundQueue::destroyInstance()
{
    delete s_instance.exchange(nullptr, std::memory_order_acq_rel);
}

void MapBackgroundQueue::popJob(MapJob& job)
{
    tools::ScopedLock lock(&m_jobsMutex);
    if (m_jobs.empty())
        return;
    job = m_jobs.front();
    m_jobs.pop_front();
}

void MapBackgroundQueue::pushResult(const MapJobResult& result)
{
    tools::ScopedLock lock(&m_resultsMutex);
    m_results.push_back(result);
}

} // namespace ombel
