#ifndef OMBEL_MAPBACKGROUNDQUEUE_H
#define OMBEL_MAPBACKGROUNDQUEUE_H

#include "Core/MapJob.h"
#include "Core/MapJobResult.h"
#include "Core/MapWorker.h"
#include "Core/ThreadPool.h"
#include "utils/Mutex.h"
#include "utils/Singleton.h"

#include <deque>
#include <functional>
#include <map>

namespace ombel
{

/// The map job queue: jobs for its one map worker, the results the worker posts back and a cancel table, each
/// under its own lock. Lock order: job lock before result lock, job lock before cancel lock; the result and
/// cancel locks are never held together. The main thread posts, cancels, settles and updates; the worker pops
/// jobs and pushes results. A map named by a job with a key above 0 belongs to the worker from the post until its
/// result is handed out or the job is dropped: the queue marks it held (Map::isHeldByWorker) meanwhile.
class MapBackgroundQueue : public tools::Singleton<MapBackgroundQueue>
{
public:
    /// Receives each finished job's result (main thread, from update). A map the job made or read is the hook's
    /// from then on.
    using ResultHook = std::function<void(const MapJobResult&)>;

    /// Stops and joins the worker, then deletes the queue; nothing when none exists. Maps of jobs still queued
    /// are left alone.
    static void destroyInstance();

    MapBackgroundQueue(const MapBackgroundQueue&) = delete;
    MapBackgroundQueue& operator=(const MapBackgroundQueue&) = delete;

    /// Makes the worker array, once.
    void makeWorkers();
    /// Starts one worker unless every worker is running; false when none was started.
    bool startWorker();
    /// Ends and joins every worker.
    void stopWorkers();
    /// Whether a made worker is carrying out a job.
    bool isAnyWorkerBusy();

    /// Queues job and returns its key; -1 when a waiting job has the same key and flags (nothing queued). A job
    /// with a key above 0 first loses its cancel entry and marks its map held. Jobs are only real with a key
    /// above 0; one key names one map.
    int post(const MapJob& job);
    /// Moves the oldest job into out; leaves out unchanged when none waits.
    void popJob(MapJob& out);
    /// Appends a result.
    void pushResult(const MapJobResult& result);
    /// Moves the oldest result into out; false, leaving it unchanged, when none waits.
    bool popResult(MapJobResult& out);
    /// Whether any job or result waits.
    bool hasPendingWork();

    /// Marks key cancelled; deleteMap: the job's map is deleted when the job or its result is dropped.
    void cancel(int key, bool deleteMap);
    /// Erases key's cancel entry; false when it had none.
    bool uncancel(int key);
    /// Cancels every waiting job without deleting its map; the queue keeps its order until purgeCancelled.
    void cancelQueued();
    /// Drops every waiting job that has a cancel entry (deleting its map when the entry says so) and erases the
    /// entry; the other jobs keep their order.
    void purgeCancelled();
    /// When result's key has a cancel entry: erases it, deletes the result's map and clears it when the entry
    /// says so, and returns true.
    bool consumeCancelled(MapJobResult& result);
    /// Once per frame, main thread: purges cancelled jobs, then takes at most one result. A result with a key
    /// above 0 settles its cancel entry, releases its job's hold on the map and then goes to the result hook;
    /// without a hook a map the job made or read is deleted.
    void update();
    /// Replaces the result hook; an empty one clears it.
    void setResultHook(ResultHook hook);
    /// Main thread: ends every hold on map, so that the caller may touch it. Its waiting jobs are dropped (the map
    /// kept); a job the worker is carrying out is waited for, handing results out meanwhile. Nothing for a map
    /// not held.
    void settle(Map* map);

    /// A positive job key kept for map (not dereferenced) until forgetKey; a new map gets the next value of a
    /// counter that wraps from the largest int back to 1. Main thread only.
    int keyFor(const Map* map);
    void forgetKey(const Map* map);
    /// The cancel entries, for tests.
    std::map<int, bool> getCancelTable();
    /// The waiting jobs' count.
    int getJobCount();

private:
    MapBackgroundQueue();
    virtual ~MapBackgroundQueue();

    /// A job of key posted for map (main thread).
    void hold(int key, Map* map);
    /// One job of key is over; its map is released after its last one unless the job deleted it.
    void release(int key, bool mapDeleted);
    bool holds(const Map* map) const;
    bool hasResults();

    friend class tools::Singleton<MapBackgroundQueue>;

    ThreadPool<MapWorker> m_pool;
    std::deque<MapJob> m_jobs;
    std::deque<MapJobResult> m_results;
    tools::Mutex m_jobLock;
    tools::Mutex m_resultLock;
    tools::Mutex m_cancelLock;
    std::map<int, bool> m_cancelled;
    ResultHook m_resultHook;
    std::map<const Map*, int> m_keys;
    int m_lastKey;
    struct Hold
    {
        Map* map = nullptr;
        int jobs = 0;
    };
    /// Key -> the map its jobs hold and their count; main thread only.
    std::map<int, Hold> m_holds;
};

} // namespace ombel

#endif
