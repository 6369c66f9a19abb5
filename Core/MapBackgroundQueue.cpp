#include "Core/MapBackgroundQueue.h"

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
    while (m_pool.startOne(this))
    {
    }
}

void MapBackgroundQueue::pushJob(const MapJob& job)
{
    m_jobs.push(job);
}

void MapBackgroundQueue::popJob(MapJob& job)
{
    m_jobs.pop(job);
}

void MapBackgroundQueue::pushResult(const MapJobResult& result)
{
    m_results.push(result);
}

bool MapBackgroundQueue::popResult(MapJobResult& result)
{
    return m_results.pop(result);
}

} // namespace ombel
