#ifndef OMBEL_MAPWORKER_H
#define OMBEL_MAPWORKER_H

#include "Core/BackgroundWorker.h"
#include "Core/MapJob.h"
#include "Core/MapJobResult.h"

namespace ombel
{

class MapBackgroundQueue;

/// The map worker thread: while its pool element is in use it takes map jobs (make, read, initialise,
/// deinitialise, delete) from the map queue, carries them out with an OpenGL context of its own and posts a
/// result per job, pacing itself to a 16 ms frame.
class MapWorker : public BackgroundWorker
{
public:
    MapWorker();
    ~MapWorker() override;

    /// Serves queue (not owned; it outlives the thread, whose pool it holds). Set before start: a worker
    /// started without one ends at once.
    void setQueue(MapBackgroundQueue* queue) { m_queue = queue; }

    /// Carries out the steps of job's flags in order on the calling thread; the result tells which were done.
    /// A map made or read is owned by whoever takes the result; a map deleted was owned by the job's sender.
    /// OpenGL is flushed after an initialisation or deinitialisation when the worker's context exists.
    MapJobResult perform(const MapJob& job);

protected:
    void onThreadStart() override;
    bool serveOne() override;
    /// The rest of a 16 ms frame, at least 1 ms.
    unsigned pauseWhenIdle(double elapsedMilliseconds) override;
    /// 1 ms after a job longer than a 16 ms frame, the rest of the frame after one longer than 8 ms.
    unsigned pauseAfterJob(double elapsedMilliseconds) override;

private:
    MapBackgroundQueue* m_queue;
};

} // namespace ombel

#endif
