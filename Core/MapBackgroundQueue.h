#ifndef OMBEL_MAPBACKGROUNDQUEUE_H
#define OMBEL_MAPBACKGROUNDQUEUE_H

#include "Core/MapJob.h"
#include "Core/MapJobResult.h"
#include "utils/Mutex.h"

#include <atomic>
#include <deque>

namespace ombel
{

/// The map job queue: jobs for the map worker and the results it posts back, each queue under its own lock.
class MapBackgroundQueue
{
public:
    /// The process-wide queue, made on first use.
    static MapBackgroundQueue* getInstance();
    /// The queue when it exists, else null; never makes it.
    static MapBackgroundQueue* getExistingInstance();
    /// Deletes the queue; nothing when none exists.
    static void destroyInstance();

    MapBackgroundQueue(const MapBackgroundQueue&) = delete;
    MapBackgroundQueue& operator=(const MapBackgroundQueue&) = delete;

    /// Moves the front job into job; leaves job unchanged when the queue is empty.
    void popJob(MapJob& job);
    /// Appends a result.
    void pushResult(const MapJobResult& result);

private:
    MapBackgroundQueue() = default;
    virtual ~MapBackgroundQueue() = default;

    static std::atomic<MapBackgroundQueue*> s_instance;

    std::deque<MapJob> m_jobs;
    tools::Mutex m_jobsMutex;
    std::deque<MapJobResult> m_results;
    tools::Mutex m_resultsMutex;
};

} // namespace ombel

#endif
