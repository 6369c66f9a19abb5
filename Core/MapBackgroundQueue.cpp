#include "Core/MapBackgroundQueue.h"

#include "utils/ScopedLock.h"

namespace ombel
{

void MapBackgroundQueue::destroyInstance()
{
    // The worker keeps serving the instance it was started with until the pool is shut down.
    if (MapBackgroundQueue* instance = getExistingInstance())
        instance->m_pool.shutdown();
    Singleton::destroyInstance();
}

MapBackgroundQueue::MapBackgroundQueue() : m_pool(1) {}

MapBackgroundQueue::~MapBackgroundQueue()
{
    m_pool.shutdown();
}

void MapBackgroundQueue::startWorkers()
{
    while (MapWorker* worker = m_pool.acquire())
    {
        worker->setQueue(this);
        worker->start();
    }
}

void MapBackgroundQueue::pushJob(const MapJob& job)
{
    tools::ScopedLock lock(&m_jobsMutex);
    m_jobs.push_back(job);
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

bool MapBackgroundQueue::popResult(MapJobResult& result)
{
    tools::ScopedLock lock(&m_resultsMutex);
    if (m_results.empty())
        return false;
    result = m_results.front();
    m_results.pop_front();
    return true;
}

} // namespace ombel
