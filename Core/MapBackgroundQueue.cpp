/*
 * Passes map jobs from the main thread to one worker thread and brings the results back. post puts
 * a job at the end of the queue and counts a hold on its map; popJob and pushResult are the
 * worker's side. update drops cancelled waiting jobs and then carries one result through
 * consumeCancelled, release and the result hook, in that order. settle repeats update until a map
 * has no hold left. Holds, keys and the hook have no lock, so they belong to the main thread,
 * while the two queues and the cancel table are each reached under their own lock.
 */
#include "Core/MapBackgroundQueue.h"

#include "Core/Map.h"
#include "utils/ScopedLock.h"

#include <chrono>
#include <climits>
#include <set>
#include <thread>
#include <utility>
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

// m_lastKey starts at 0, so the first key keyFor hands out is 1; a key below 1 means no job.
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
    // An old cancel entry would make the next update drop the new job. The entry goes even when
    // the job is then refused as a duplicate, so the equal job already waiting is kept too. The
    // inner block gives up the cancel lock before the job lock is taken, which keeps the lock
    // order.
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
    // The job lock is still held here, so the worker cannot take the job before its map is marked
    // held.
    if (job.key > 0 && job.map != nullptr)
        hold(job.key, job.map);
    return job.key;
}

void MapBackgroundQueue::hold(int key, Map* map)
{
    // A new entry starts at 0 jobs. Two jobs of key 7 with different flags bring the count to 2,
    // and the map stays held until the second one is released.
    Hold& entry = m_holds[key];
    entry.map = map;
    ++entry.jobs;
    map->setHeldByWorker(true);
}

void MapBackgroundQueue::release(int key, bool mapDeleted)
{
    const auto found = m_holds.find(key);
    if (found == m_holds.end())
        return;
    // A deleted map must not be touched, so the entry goes whatever its count; a later release for
    // the same key finds nothing and returns.
    if (mapDeleted)
    {
        m_holds.erase(found);
        return;
    }
    if (--found->second.jobs > 0)
        return;
    found->second.map->setHeldByWorker(false);
    m_holds.erase(found);
}

bool MapBackgroundQueue::holds(const Map* map) const
{
    for (const auto& entry : m_holds)
    {
        if (entry.second.map == map)
            return true;
    }
    return false;
}

bool MapBackgroundQueue::hasResults()
{
    tools::ScopedLock lock(&m_resultLock);
    return !m_results.empty();
}

void MapBackgroundQueue::settle(Map* map)
{
    if (map == nullptr || !holds(map))
        return;
    std::vector<int> dropped;
    {
        tools::ScopedLock lock(&m_jobLock);
        for (auto job = m_jobs.begin(); job != m_jobs.end();)
        {
            if (job->map == map && job->key > 0)
            {
                dropped.push_back(job->key);
                job = m_jobs.erase(job);
            }
            else
            {
                ++job;
            }
        }
    }
    for (int key : dropped)
        release(key, false);
    while (holds(map))
    {
        // Busy is read before the results: a job taken before that moment has its result waiting by then.
        const bool busy = isAnyWorkerBusy();
        if (!busy && !hasResults())
        {
            // No worker carries the job and no result of it waits: it was taken out of the queue by other means.
            for (auto entry = m_holds.begin(); entry != m_holds.end();)
            {
                if (entry->second.map == map)
                {
                    map->setHeldByWorker(false);
                    entry = m_holds.erase(entry);
                }
                else
                {
                    ++entry;
                }
            }
            return;
        }
        // One call takes at most one result, and that may belong to another map, so the hold is
        // tested again afterwards.
        update();
        if (holds(map))
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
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

// A job the worker has taken but not yet answered is in neither queue, so false does not mean that
// the worker is idle.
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

// Overwrites entries that exist already: a waiting job cancelled earlier with its map's deletion
// now keeps the map.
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
    // A set, because two dropped jobs may name the same map, which must be deleted once.
    std::set<Map*> doomed;
    std::vector<std::pair<int, bool>> dropped;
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
            const bool deleteMap = found->second && job.map != nullptr;
            if (deleteMap)
                doomed.insert(job.map);
            dropped.emplace_back(job.key, deleteMap);
        }
        // Every waiting job of a cancelled key goes before its entry does.
        for (const auto& job : dropped)
            m_cancelled.erase(job.first);
    }
    {
        // Only the main thread posts, so nothing was queued meanwhile: the kept jobs go back in front.
        tools::ScopedLock lock(&m_jobLock);
        m_jobs.insert(m_jobs.begin(), kept.begin(), kept.end());
    }
    // The holds end before the deletion, since release may still call setHeldByWorker on a map.
    for (const auto& job : dropped)
        release(job.first, job.second);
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
    const bool deletedByJob = (result.doneFlags & MapJob::Delete) != 0;
    const Map* before = result.map;
    consumeCancelled(result);
    // before is only compared with null: a map that was there and is now null was deleted by
    // consumeCancelled. Releasing first means the hook gets a map this job no longer holds.
    release(result.key, deletedByJob || (before != nullptr && result.map == nullptr));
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
    // The largest int is followed by 1, not by 0 or a negative number, as post holds no map for a
    // key below 1.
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
