/*
 * Requests travel from post through m_requests to the worker's popRequest, and results come back
 * through m_results to update, which runs on the main thread. Cancelling touches neither queue: it
 * leaves an entry in m_cancelled, and whichever step next meets that resource, in popRequest,
 * purgeCancelledRequests or consumeCancelled, discards the work and spends the entry. The
 * discarding itself is done by drop once the locks are released, because it calls the store. A
 * request therefore ends in deliver, which tells the listeners, or in drop, which tells nobody.
 */
#include "Core/ResourceBackgroundQueue.h"

#include "Core/Image.h"
#include "Core/ResourceStore.h"
#include "Core/SFMLManager.h"
#include "utils/ScopedLock.h"

#include <algorithm>
#include <cstdint>

namespace ombel
{

void ResourceBackgroundQueue::destroyInstance()
{
    // The worker keeps serving the instance it was started with until the pool is shut down.
    if (ResourceBackgroundQueue* instance = getExistingInstance())
        instance->shutdownWorkers();
    Singleton::destroyInstance();
}

// All bits set, so it differs from null and from a real resource; it may be compared but never
// dereferenced.
Resource* ResourceBackgroundQueue::notQueued()
{
    return reinterpret_cast<Resource*>(~std::uintptr_t(0));
}

ResourceBackgroundQueue::ResourceBackgroundQueue(ResourceStore& store) : m_store(store), m_pool(1), m_busy(false)
{
    // Looks only for an existing window manager, so asking whether a window is ready never creates
    // one.
    m_graphics.windowReady = []
    {
        const SFMLManager* window = SFMLManager::getExistingInstance();
        return window != nullptr && window->getWindow() != nullptr;
    };
    m_graphics.flush = [] { SFMLManager::getInstance()->flushGL(false); };
}

// The pool is declared before the queues and mutexes, so it would be destroyed after them. Joining
// here keeps a running worker from using members that are already gone.
ResourceBackgroundQueue::~ResourceBackgroundQueue()
{
    m_pool.shutdown();
}

// No lock guards the hooks, and the worker reads them from its own thread, which is why they must
// be in place before it starts.
void ResourceBackgroundQueue::setGraphics(const Graphics& graphics)
{
    m_graphics = graphics;
}

void ResourceBackgroundQueue::allocateWorkers()
{
    m_pool.allocate();
}

// Ends at the first refusal: with the pool's single worker, the first call starts it and the
// second returns false.
void ResourceBackgroundQueue::startWorkers()
{
    while (startWorker())
    {
    }
}

bool ResourceBackgroundQueue::startWorker()
{
    // SFML's one-time texture-size check must run on the main thread before a worker makes textures.
    if (m_graphics.workerContexts)
        SFMLManager::prepareTextureThreads();
    return m_pool.startOne(this);
}

void ResourceBackgroundQueue::shutdownWorkers()
{
    m_pool.shutdown();
}

Resource* ResourceBackgroundQueue::post(const ResourceRequest& request)
{
    // The cancel entry goes before the request is examined, so a resource is revived even when the
    // request is then refused as pointless or as a duplicate.
    const bool namesResource = request.resource != nullptr && request.resource != notQueued();
    if (namesResource)
    {
        tools::ScopedLock lock(&m_cancelMutex);
        m_cancelled.erase(request.resource);
    }

    // The store is asked with no queue lock held.
    const tools::SharedCounted<Resource> loaded = m_store.findImage(request.name);
    const bool isLoaded = dynamic_cast<Image*>(loaded.get()) != nullptr;
    if ((request.type == ResourceRequest::Load && isLoaded) || (request.type == ResourceRequest::Unload && !isLoaded) ||
        (request.type != ResourceRequest::Load && request.type != ResourceRequest::Unload))
        return notQueued();

    tools::ScopedLock lock(&m_requestsMutex);
    // Equality covers type and resource, so a load and an unload of one resource can wait side by
    // side, while a second load of it is refused.
    if (std::find(m_requests.begin(), m_requests.end(), request) != m_requests.end())
        return notQueued();
    m_requests.push_back(request);
    return request.resource;
}

void ResourceBackgroundQueue::popRequest(ResourceRequest& out)
{
    // Declared outside the lock scope so that the handle moved into it is released only after both
    // mutexes are free.
    Dropped dropped;
    {
        tools::ScopedLock requestsLock(&m_requestsMutex);
        if (m_requests.empty())
            return;
        ResourceRequest& front = m_requests.front();
        // Locked by hand so that it can be released before setProcessing takes the busy lock.
        m_cancelMutex.lock();
        const auto cancelled = m_cancelled.find(front.resource);
        if (cancelled == m_cancelled.end())
        {
            m_cancelMutex.unlock();
            // Set while the requests lock is still held and before the request leaves the queue,
            // so there is no moment when the job is neither pending nor processing.
            setProcessing(true);
            out = std::move(front);
            m_requests.pop_front();
            return;
        }
        dropped.resource = front.resource;
        dropped.name = front.name;
        dropped.handle = std::move(front.handle);
        dropped.unload = cancelled->second;
        dropped.abandonedLoad = front.type == ResourceRequest::Load;
        m_cancelled.erase(cancelled);
        m_requests.pop_front();
        m_cancelMutex.unlock();
    }
    drop(dropped);
}

void ResourceBackgroundQueue::pushResult(ResourceResult&& result)
{
    // The busy flag is cleared by the callback given to the push, which is why the lock order puts
    // results before busy.
    m_results.push(std::move(result), [this] { setProcessing(false); });
}

void ResourceBackgroundQueue::pushResult(const ResourceResult& result)
{
    // The caller keeps its own handle here, so it may still share the resource after the main
    // thread has taken the result.
    ResourceResult copy = result;
    pushResult(std::move(copy));
}

void ResourceBackgroundQueue::popResult(ResourceResult& out)
{
    m_results.pop(out);
}

bool ResourceBackgroundQueue::consumeCancelled(const ResourceResult& result)
{
    Dropped dropped;
    {
        tools::ScopedLock lock(&m_cancelMutex);
        const auto cancelled = m_cancelled.find(result.resource);
        if (cancelled == m_cancelled.end())
            return false;
        dropped.resource = result.resource;
        dropped.name = result.name;
        dropped.handle = result.handle;
        dropped.unload = cancelled->second;
        // Even a Loaded result counts as abandoned, because the texture moves into the image only
        // in deliver, which a cancelled result never reaches.
        dropped.abandonedLoad = result.status == ResourceResult::Loaded || result.status == ResourceResult::LoadFailed;
        m_cancelled.erase(cancelled);
    }
    drop(dropped);
    return true;
}

void ResourceBackgroundQueue::purgeCancelledRequests()
{
    std::deque<Dropped> dropped;
    {
        tools::ScopedLock requestsLock(&m_requestsMutex);
        tools::ScopedLock cancelLock(&m_cancelMutex);
        // With no cancel entries the queue is left untouched, which keeps the usual frame cheap.
        if (m_cancelled.empty())
            return;
        std::deque<ResourceRequest> kept;
        for (ResourceRequest& request : m_requests)
        {
            const auto cancelled = m_cancelled.find(request.resource);
            if (cancelled == m_cancelled.end())
            {
                // Survivors are appended in their old order, so requests are still served first
                // in, first out.
                kept.push_back(std::move(request));
                continue;
            }
            Dropped entry;
            entry.resource = request.resource;
            entry.name = request.name;
            entry.handle = std::move(request.handle);
            entry.unload = cancelled->second;
            entry.abandonedLoad = request.type == ResourceRequest::Load;
            dropped.push_back(std::move(entry));
            m_cancelled.erase(cancelled);
        }
        m_requests.swap(kept);
    }
    for (const Dropped& entry : dropped)
        drop(entry);
}

// The unload flag wins over the kind of request. A cancelled unload without the flag matches
// neither branch, so its image stays in the table.
void ResourceBackgroundQueue::drop(const Dropped& dropped)
{
    if (dropped.unload)
    {
        m_store.dropImage(dropped.name);
        flushGL();
    }
    else if (dropped.abandonedLoad)
    {
        // The image was never filled: forget its name so that a later load queues a new one.
        m_store.discardImage(dropped.name, dropped.resource);
    }
}

void ResourceBackgroundQueue::update()
{
    // Runs before the window test, so cancelled requests are discarded even while finished results
    // must wait for a window.
    purgeCancelledRequests();
    if (!m_graphics.windowReady || !m_graphics.windowReady())
        return;

    ResourceResult result;
    popResult(result);
    // The resource is still null when the result queue was empty. A cancelled result uses up this
    // frame's turn, and the next one waits for the next call.
    if (result.resource == nullptr || result.resource == notQueued() || consumeCancelled(result))
        return;
    deliver(result);
}

void ResourceBackgroundQueue::deliver(ResourceResult& result)
{
    // The table and the image are brought up to date before the listeners run: after a load they
    // find the texture in place, and after a failure the name is already free to be requested
    // again.
    if (result.status == ResourceResult::Loaded)
    {
        Image* image = dynamic_cast<Image*>(result.resource);
        Image* decoded = dynamic_cast<Image*>(result.decoded.get());
        if (image != nullptr && decoded != nullptr)
            image->takeTexture(*decoded);
    }
    else if (result.status == ResourceResult::LoadFailed)
    {
        m_store.discardImage(result.name, result.resource);
    }
    result.resource->notifyListeners(result);
}

// A repeated cancel overwrites the flag of the earlier one. The entry stays until a request or
// result of the resource spends it, or until post or uncancel removes it.
void ResourceBackgroundQueue::cancel(Resource* resource, bool unload)
{
    tools::ScopedLock lock(&m_cancelMutex);
    m_cancelled[resource] = unload;
}

bool ResourceBackgroundQueue::uncancel(Resource* resource)
{
    tools::ScopedLock lock(&m_cancelMutex);
    return m_cancelled.erase(resource) != 0;
}

void ResourceBackgroundQueue::cancelAll()
{
    // Covers waiting requests only; a job the worker has already popped gets no entry here.
    tools::ScopedLock requestsLock(&m_requestsMutex);
    tools::ScopedLock cancelLock(&m_cancelMutex);
    for (const ResourceRequest& request : m_requests)
        m_cancelled[request.resource] = true;
}

bool ResourceBackgroundQueue::anyWorkerBusy()
{
    for (int i = 0; i < m_pool.getCount(); ++i)
    {
        ResourceWorker* worker = m_pool.getElement(i);
        if (worker != nullptr && worker->isBusy())
            return true;
    }
    return false;
}

// Counts waiting requests only; one the worker has taken shows up in isProcessing until its result
// is pushed.
bool ResourceBackgroundQueue::hasPendingRequests()
{
    tools::ScopedLock lock(&m_requestsMutex);
    return !m_requests.empty();
}

bool ResourceBackgroundQueue::isProcessing()
{
    tools::ScopedLock lock(&m_busyMutex);
    return m_busy;
}

void ResourceBackgroundQueue::setProcessing(bool processing)
{
    tools::ScopedLock lock(&m_busyMutex);
    m_busy = processing;
}

void ResourceBackgroundQueue::flushGL()
{
    if (m_graphics.flush)
        m_graphics.flush();
}

} // namespace ombel
