#include "Core/MapBackgroundQueue.h"

#include "Core/Map.h"
#include "utils/ScopedLock.h"

#include <climits>
#include <vector>

namespace ombel
{

void MapBackgroundQueue::destroyInstance()
{
    // The worker keeps serving the instance it was started with until the pool is shut down.
    if (MapBackgroundQueue* instance = getExistingInstance())
        instance->m_pool.shutdown();
    Singleton::destroyInstance();
}

MapBackgroundQueue::MapBackgroundQueue() : m_pool(1), m_lastKey(0) {}

MapBackgroundQueue::~MapBackgroundQueue()
{
    m_pool.shutdown();
}

void MapBackgroundQueue::makeWorkers()
{
    m_pool.allocate();
}

bool MapBackgroundQueue::startWorker()
{
    return m_pool.startOne(this);
}

void MapBackgroundQueue::stopWorkers()
{
    m_pool.shutdown();
}

bool MapBackgroundQueue::isAnyWorkerBusy()
{
    for (int i = 0; i < m_pool.getCount(); ++i)
    {
        MapWorker* worker = m_pool.getElement(i);
        if (worker != nullptr && worker->isBusy())
            return true;
    }
    return false;
}

int MapBackgroundQueue::post(const MapJob& job)
{
    if (job.key > 0)
    {
        tools::ScopedLock lock(&m_cancelLock);
        m_cancelled.erase(job.key);
    }
    tools::ScopedLock lock(&m_jobLock);
    for (const MapJob& waiting : m_jobs)
    {
        if (waiting.key == job.key && waiting.flags == job.flags)
            return -1;
    }
    m_jobs.push_back(job);
    return job.key;
}

void MapBackgroundQueue::popJob(MapJob& out)
{
    tools::ScopedLock lock(&m_jobLock);
    if (m_jobs.empty())
        return;
    out = std::move(m_jobs.front());
    m_jobs.pop_front();
}

void MapBackgroundQueue::pushResult(const MapJobResult& result)
{
    tools::ScopedLock lock(&m_resultLock);
    m_results.push_back(result);
}

bool MapBackgroundQueue::popResult(MapJobResult& out)
{
    tools::ScopedLock lock(&m_resultLock);
    if (m_results.empty())
        return false;
    out = m_results.front();
    m_results.pop_front();
    return true;
}

bool MapBackgroundQueue::hasPendingWork()
{
    tools::ScopedLock jobs(&m_jobLock);
    tools::ScopedLock results(&m_resultLock);
    return !m_jobs.empty() || !m_results.empty();
}

void MapBackgroundQueue::cancel(int key, bool deleteMap)
{
    tools::ScopedLock lock(&m_cancelLock);
    m_cancelled[key] = deleteMap;
}

bool MapBackgroundQueue::uncancel(int key)
{
    tools::ScopedLock lock(&m_cancelLock);
    return m_cancelled.erase(key) > 0;
}

void MapBackgroundQueue::cancelQueued()
{
    tools::ScopedLock jobs(&m_jobLock);
    tools::ScopedLock cancels(&m_cancelLock);
    for (const MapJob& job : m_jobs)
        m_cancelled[job.key] = false;
}

void MapBackgroundQueue::purgeCancelled()
{
    std::deque<MapJob> waiting;
    {
        tools::ScopedLock lock(&m_jobLock);
        waiting.swap(m_jobs);
    }
    std::vector<MapJob> kept;
    std::vector<Map*> doomed;
    {
        tools::ScopedLock lock(&m_cancelLock);
        for (MapJob& job : waiting)
        {
            const auto found = m_cancelled.find(job.key);
            if (found == m_cancelled.end())
            {
                kept.push_back(std::move(job));
                continue;
            }
            if (found->second && job.map != nullptr)
                doomed.push_back(job.map);
            m_cancelled.erase(found);
        }
    }
    {
        // Only the main thread posts, so nothing was queued meanwhile: the kept jobs go back in front.
        tools::ScopedLock lock(&m_jobLock);
        m_jobs.insert(m_jobs.begin(), kept.begin(), kept.end());
    }
    for (Map* map : doomed)
        delete map;
}

bool MapBackgroundQueue::consumeCancelled(MapJobResult& result)
{
    bool deleteMap = false;
    {
        tools::ScopedLock lock(&m_cancelLock);
        const auto found = m_cancelled.find(result.key);
        if (found == m_cancelled.end())
            return false;
        deleteMap = found->second;
        m_cancelled.erase(found);
    }
    if (deleteMap && result.map != nullptr)
    {
        delete result.map;
        result.map = nullptr;
    }
    return true;
}

void MapBackgroundQueue::update()
{
    purgeCancelled();
    MapJobResult result;
    result.key = -1;
    if (!popResult(result) || result.key <= 0)
        return;
    consumeCancelled(result);
    if (m_resultHook)
    {
        m_resultHook(result);
        return;
    }
    // Nobody takes a map the job brought into being.
    if (result.map != nullptr && (result.doneFlags & (MapJob::Make | MapJob::Read)) != 0)
        delete result.map;
}

void MapBackgroundQueue::setResultHook(ResultHook hook)
{
    m_resultHook = std::move(hook);
}

int MapBackgroundQueue::keyFor(const Map* map)
{
    const auto found = m_keys.find(map);
    if (found != m_keys.end())
        return found->second;
    m_lastKey = m_lastKey == INT_MAX ? 1 : m_lastKey + 1;
    m_keys[map] = m_lastKey;
    return m_lastKey;
}

void MapBackgroundQueue::forgetKey(const Map* map)
{
    m_keys.erase(map);
}

std::map<int, bool> MapBackgroundQueue::getCancelTable()
{
    tools::ScopedLock lock(&m_cancelLock);
    return m_cancelled;
}

int MapBackgroundQueue::getJobCount()
{
    tools::ScopedLock lock(&m_jobLock);
    return static_cast<int>(m_jobs.size());
}

} // namespace ombel
