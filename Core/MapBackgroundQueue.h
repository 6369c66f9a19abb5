#ifndef OMBEL_MAPBACKGROUNDQUEUE_H
#define OMBEL_MAPBACKGROUNDQUEUE_H

#include "Core/LockedQueue.h"
#include "Core/MapJob.h"
#include "Core/MapJobResult.h"
#include "Core/MapWorker.h"
#include "Core/ThreadPool.h"
#include "utils/Singleton.h"

#include <atomic>

namespace ombel
{

/// The map job queue: jobs for its one map worker and the results the worker posts back, each queue under its
/// own lock (LockedQueue). Jobs and results are copied in and out; the maps they point to are owned as MapJob
/// and MapJobResult say.
class MapBackgroundQueue : public tools::Singleton<MapBackgroundQueue>
{
public:
    /// Stops and joins the worker, then deletes the queue; nothing when none exists.
    static void destroyInstance();

    MapBackgroundQueue(const MapBackgroundQueue&) = delete;
    MapBackgroundQueue& operator=(const MapBackgroundQueue&) = delete;

    /// Starts the worker when it is not running.
    void startWorkers();

    /// Appends a job.
    void pushJob(const MapJob& job);
    /// Moves the front job into job; leaves job unchanged when the queue is empty.
    void popJob(MapJob& job);
    /// Appends a result.
    void pushResult(const MapJobResult& result);
    /// Moves the front result into result; false, leaving it unchanged, when there is none.
    bool popResult(MapJobResult& result);

private:
    MapBackgroundQueue();
    virtual ~MapBackgroundQueue();

    friend class tools::Singleton<MapBackgroundQueue>;

    ThreadPool<MapWorker> m_pool;
    LockedQueue<MapJob> m_jobs;
    LockedQueue<MapJobResult> m_results;
};

} // namespace ombel

#endif
