#include "Core/MapBackgroundQueue.h"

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
    MapBackgroundQueue* instance = s_instance.load(std::memory_order_acquire);
    if (instance == nullptr)
        return;
    // The worker keeps serving the instance it was started with until the pool is shut down.
    instance->m_pool.shutdown();
    s_instance.store(nullptr, std::memory_order_release);
    delete instance;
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
