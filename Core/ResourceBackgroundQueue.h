#ifndef OMBEL_RESOURCEBACKGROUNDQUEUE_H
#define OMBEL_RESOURCEBACKGROUNDQUEUE_H

#include "Core/LockedQueue.h"
#include "Core/ResourceRequest.h"
#include "Core/ResourceResult.h"
#include "Core/ResourceWorker.h"
#include "Core/ThreadPool.h"
#include "utils/Mutex.h"
#include "utils/Singleton.h"

#include <atomic>
#include <deque>
#include <functional>
#include <map>

namespace ombel
{

class Resource;
class ResourceStore;

/// Hand-over point between the main thread and the resource worker that loads and releases images in the
/// background. The main thread posts, cancels and, once per frame, hands at most one finished result to its
/// resource's listeners; the worker pops requests and pushes results. The queue and its worker reach the
/// image table only through the store the queue was made with (the resource manager, which posts here).
///
/// Locks: requests before cancel table before busy; results before busy. No lock of the queue is held while
/// the store is called: cancelled entries are collected under the locks and acted on after.
class ResourceBackgroundQueue : public tools::Singleton<ResourceBackgroundQueue>
{
public:
    /// What the queue and its workers need of the graphics system; tests replace it to run without a display.
    struct Graphics
    {
        /// Whether results may be handed over (a window exists).
        std::function<bool()> windowReady;
        /// Flushes OpenGL under the window manager's lock.
        std::function<void()> flush;
        /// Whether each worker makes an OpenGL context of its own.
        bool workerContexts = true;
    };

    /// The process-wide instance (owned by the class until destroyInstance), made on first use serving store;
    /// later calls return it, whatever store they name. store must outlive the queue: the resource manager makes
    /// it and is destroyed after it.
    using Singleton::getInstance;
    /// Stops and joins the worker, then deletes the instance; nothing when none exists.
    static void destroyInstance();

    /// What post returns for a request it did not queue: not null, and no resource.
    static Resource* notQueued();

    ResourceBackgroundQueue(const ResourceBackgroundQueue&) = delete;
    ResourceBackgroundQueue& operator=(const ResourceBackgroundQueue&) = delete;

    /// The image table the queue and its worker serve; lives longer than the queue.
    ResourceStore& getStore() const { return m_store; }
    /// Replaces the graphics hooks; set before the workers start.
    void setGraphics(const Graphics& graphics);
    /// The queue's own; valid until the next setGraphics.
    const Graphics& getGraphics() const { return m_graphics; }

    /// Makes the worker array without starting it.
    void allocateWorkers();
    /// Starts every worker that is not running.
    void startWorkers();
    /// Starts one more worker when one is free; false when none is.
    bool startWorker();
    /// Stops and joins the workers; the queue stays.
    void shutdownWorkers();

    /// Queues a request unless an equal one waits, or its resource's state makes it pointless (a load of an
    /// image already loaded, an unload of one not loaded). A new request revives a cancelled resource.
    /// The request's handle keeps its resource alive until its listeners are told. Returns the resource (not
    /// owned) when queued, else notQueued().
    Resource* post(const ResourceRequest& request);
    /// Worker side: the next request into out (unchanged when none, or when it was cancelled and dropped).
    void popRequest(ResourceRequest& out);
    /// Worker side. The moving form leaves the caller no share of the result's resource once the main thread
    /// can take it.
    void pushResult(ResourceResult&& result);
    void pushResult(const ResourceResult& result);
    /// The next result into out; unchanged when none.
    void popResult(ResourceResult& out);
    /// Main thread, once per frame: drops cancelled requests and, once a window exists, hands at most one
    /// result to its resource (a loaded texture moves into the image first), unless the result was cancelled.
    void update();

    /// Cancels the resource's requests; unload also releases its image when a request is dropped. The pointers of
    /// cancel, uncancel and consumeCancelled are keys only, never dereferenced.
    void cancel(Resource* resource, bool unload);
    /// True when the resource had a cancel entry.
    bool uncancel(Resource* resource);
    /// Cancels every queued request, with unload.
    void cancelAll();
    /// True, after dropping the entry, when the result's resource was cancelled.
    bool consumeCancelled(const ResourceResult& result);
    /// Drops the queued requests of cancelled resources.
    void purgeCancelledRequests();

    bool anyWorkerBusy();
    bool hasPendingRequests();
    bool isProcessing();
    void setProcessing(bool processing);
    /// Through the graphics hooks.
    void flushGL();

private:
    /// A cancelled entry taken out under the locks, acted on after they are released.
    struct Dropped
    {
        Resource* resource = nullptr;
        std::string name;
        tools::SharedCounted<Resource> handle;
        bool unload = false;
        /// A load whose image was never filled.
        bool abandonedLoad = false;
    };

    explicit ResourceBackgroundQueue(ResourceStore& store);
    virtual ~ResourceBackgroundQueue();

    void drop(const Dropped& dropped);
    void deliver(ResourceResult& result);

    friend class tools::Singleton<ResourceBackgroundQueue>;

    ResourceStore& m_store;
    ThreadPool<ResourceWorker> m_pool;
    std::deque<ResourceRequest> m_requests;
    LockedQueue<ResourceResult> m_results;
    tools::Mutex m_requestsMutex;
    tools::Mutex m_cancelMutex;
    tools::Mutex m_busyMutex;
    bool m_busy;
    std::map<Resource*, bool> m_cancelled;
    Graphics m_graphics;
};

} // namespace ombel

#endif
