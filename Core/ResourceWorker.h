#ifndef OMBEL_RESOURCEWORKER_H
#define OMBEL_RESOURCEWORKER_H

#include "Core/BackgroundWorker.h"

namespace ombel
{

class ResourceBackgroundQueue;
struct ResourceRequest;
struct ResourceResult;

/// The resource worker thread: while its pool element is in use it takes requests from the background queue,
/// decodes or releases images through the queue's store with an OpenGL context of its own, and posts a result
/// per request. It never holds a queue lock while it calls the store. It sleeps 1 ms when idle and after every
/// 16 ms of work.
class ResourceWorker : public BackgroundWorker
{
public:
    /// Decode slices: budget and pause in seconds.
    static constexpr float kBudget = 0.0167f;
    static constexpr float kPause = 0.033f;

    ResourceWorker();
    ~ResourceWorker() override;

    /// Serves queue (not owned; it outlives the thread, whose pool it holds). Set before start: a worker
    /// started without one ends at once.
    void setQueue(ResourceBackgroundQueue* queue) { m_queue = queue; }

    /// Carries out one request on the calling thread through the queue's store and fills result.
    void perform(const ResourceRequest& request, ResourceResult& result, ResourceBackgroundQueue& queue);

protected:
    void onThreadStart() override;
    bool serveOne() override;
    unsigned pauseWhenIdle(double elapsedMilliseconds) override;
    unsigned pauseAfterJob(double elapsedMilliseconds) override;

private:
    ResourceBackgroundQueue* m_queue;
    /// Work time since the last pause, in milliseconds.
    double m_worked;
};

} // namespace ombel

#endif
