/*
 * Serves one request at a time on a pool thread: serveOne pops it, perform has the store do the
 * work, and the result goes back to the queue. The pause methods decide when the thread rests,
 * using the working time summed in m_worked.
 */
#include "Core/ResourceWorker.h"

#include "Core/Image.h"
#include "Core/ResourceBackgroundQueue.h"
#include "Core/ResourceRequest.h"
#include "Core/ResourceResult.h"
#include "Core/ResourceStore.h"
#include "utils/Logger.h"
#include "utils/Timer.h"

#include <SFML/Window/Context.hpp>

#include <memory>

namespace ombel
{

ResourceWorker::ResourceWorker() : m_queue(nullptr), m_worked(0.0) {}

ResourceWorker::~ResourceWorker()
{
    // The thread must end before the members it uses go.
    stop();
}

void ResourceWorker::perform(const ResourceRequest& request, ResourceResult& result, ResourceBackgroundQueue& queue)
{
    result.resource = request.resource;
    result.name = request.name;
    result.path = request.path;
    // The result takes its own share, so the resource outlives the clearing of the request in
    // serveOne.
    result.handle = request.handle;

    ResourceStore& store = queue.getStore();
    if (request.type == ResourceRequest::Load)
    {
        tools::Logger::print(stdout, "Load image threaded\"%s\"\n", request.path.c_str());
        tools::Timer timer;
        timer.start();
        result.decoded = store.loadImageThreaded(request, kBudget, kPause);
        // An empty handle casts to null, so a failed decode ends as LoadFailed.
        const bool loaded = dynamic_cast<Image*>(result.decoded.get()) != nullptr;
        result.status = loaded ? ResourceResult::Loaded : ResourceResult::LoadFailed;
        timer.printElapsed("Image loaded in : ");
        tools::Logger::print(stdout, "\n");
    }
    else
    {
        const bool unloaded = store.unloadImageNow(request);
        result.status = unloaded ? ResourceResult::Unloaded : ResourceResult::UnloadFailed;
    }
    // Runs while the worker's context is still active, so its commands are submitted before the
    // main thread uses the texture from another context.
    queue.flushGL();
}

void ResourceWorker::onThreadStart()
{
    m_worked = 0.0;
    // Textures are made and deleted in this thread's own context, inactive between jobs.
    if (m_queue != nullptr && m_queue->getGraphics().workerContexts)
    {
        makeContext();
        getContext()->setActive(false);
    }
}

bool ResourceWorker::serveOne()
{
    if (m_queue == nullptr)
    {
        setInUse(false);
        return false;
    }
    ResourceRequest request;
    // popRequest leaves its argument unchanged when it has nothing to give, so this marker
    // surviving the call means there is no job.
    request.resource = ResourceBackgroundQueue::notQueued();
    m_queue->popRequest(request);
    if (request.resource == nullptr || request.resource == ResourceBackgroundQueue::notQueued())
        return false;

    ResourceResult result;
    sf::Context* context = getContext();
    if (context != nullptr)
        context->setActive(true);
    perform(request, result, *m_queue);
    if (context != nullptr)
        context->setActive(false);
    // The request holds a separate share, which would otherwise last until the function returns,
    // after the push.
    request = ResourceRequest();
    // Moved in under the queue's lock: the worker holds no share once the main thread can take it.
    m_queue->pushResult(std::move(result));
    return true;
}

unsigned ResourceWorker::pauseWhenIdle(double)
{
    m_worked = 0.0;
    return 1;
}

// Adds up job times until they exceed 16 ms: jobs of 7, 6 and 5 ms return 0, 0 and then 1, as the
// sum reaches 18 and starts over. A sum of exactly 16 does not pause yet.
unsigned ResourceWorker::pauseAfterJob(double elapsedMilliseconds)
{
    m_worked += elapsedMilliseconds;
    if (m_worked <= 16.0)
        return 0;
    m_worked = 0.0;
    return 1;
}

} // namespace ombel
