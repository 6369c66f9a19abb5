#ifndef OMBEL_MAPWORKER_H
#define OMBEL_MAPWORKER_H

#include "Core/MapJob.h"
#include "Core/MapJobResult.h"
#include "Core/PoolElement.h"
#include "utils/Mutex.h"
#include "utils/Thread.h"

#include <memory>

namespace sf
{
class Context;
}

namespace ombel
{

class MapBackgroundQueue;

/// The map worker thread: while its pool element is in use it takes map jobs (make, read, initialise,
/// deinitialise, delete) from the map queue, carries them out with an OpenGL context of its own and posts a
/// result per job, pacing itself to a 16 ms frame.
class MapWorker : public PoolElement, public tools::Thread
{
public:
    MapWorker();
    ~MapWorker() override;

    /// Serves queue (null: the process-wide map queue, taken when the thread starts).
    void setQueue(MapBackgroundQueue* queue) { m_queue = queue; }
    /// Starts the thread with the worker as its argument.
    bool start();

    bool isBusy();
    void setBusy(bool busy);

    /// Carries out the steps of job's flags in order on the calling thread; the result tells which were done.
    /// OpenGL is flushed after an initialisation or deinitialisation when the worker's context exists.
    MapJobResult perform(const MapJob& job);

private:
    void run(void* element);

    tools::Mutex m_mutex;
    bool m_busy;
    MapBackgroundQueue* m_queue;
    std::unique_ptr<sf::Context> m_context;
};

} // namespace ombel

#endif
