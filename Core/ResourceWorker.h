#ifndef OMBEL_RESOURCEWORKER_H
#define OMBEL_RESOURCEWORKER_H

#include "Core/PoolElement.h"
#include "utils/Mutex.h"
#include "utils/Thread.h"

namespace ombel
{

class ResourceBackgroundQueue;
struct ResourceRequest;
struct ResourceResult;

/// The resource worker thread: while its pool element is in use it takes requests from the background queue,
/// decodes or releases images through the resource manager with an OpenGL context of its own, and posts a
/// result per request. It never holds a queue lock while it calls the manager.
class ResourceWorker : public PoolElement, public tools::Thread
{
public:
    /// Decode slices: budget and pause in seconds.
    static constexpr float kBudget = 0.0167f;
    static constexpr float kPause = 0.033f;

    ResourceWorker();
    ~ResourceWorker() override;

    /// Serves queue (null: the process-wide queue, taken when the thread starts).
    void setQueue(ResourceBackgroundQueue* queue) { m_queue = queue; }
    /// Starts the thread with the worker as its argument.
    bool start();

    bool isBusy();
    void setBusy(bool busy);

    /// Carries out one request on the calling thread and fills result (used by the thread body).
    void perform(const ResourceRequest& request, ResourceResult& result, ResourceBackgroundQueue& queue);

private:
    void run(void* element);

    tools::Mutex m_mutex;
    bool m_busy;
    ResourceBackgroundQueue* m_queue;
};

} // namespace ombel

#endif
