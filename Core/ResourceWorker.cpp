#include "Core/ResourceWorker.h"

#include "Core/DataManager.h"
#include "Core/Image.h"
#include "Core/ResourceBackgroundQueue.h"
#include "Core/ResourceRequest.h"
#include "Core/ResourceResult.h"
#include "utils/Handler.h"
#include "utils/ScopedLock.h"
#include "utils/SteadyTimeSource.h"
#include "utils/Timer.h"

#include <SFML/Window/Context.hpp>

#include <iostream>
#include <memory>

namespace ombel
{

ResourceWorker::ResourceWorker() : m_busy(false), m_queue(nullptr)
{
    setInUse(false);
    setIndex(-1);
    setHandler(new tools::Handler<ResourceWorker>(this, &ResourceWorker::run));
}

ResourceWorker::~ResourceWorker()
{
    // The thread must end before the members it uses go.
    join();
}

bool ResourceWorker::start()
{
    return tools::Thread::start(this);
}

bool ResourceWorker::isBusy()
{
    tools::ScopedLock lock(&m_mutex);
    return m_busy;
}

void ResourceWorker::setBusy(bool busy)
{
    tools::ScopedLock lock(&m_mutex);
    m_busy = busy;
}

void ResourceWorker::perform(const ResourceRequest& request, ResourceResult& result, ResourceBackgroundQueue& queue)
{
    result.resource = request.resource;
    result.name = request.name;
    result.path = request.path;
    result.handle = request.handle;

    DataManager* manager = DataManager::getInstance();
    if (request.type == ResourceRequest::Load)
    {
        std::cout << "Load image threaded\"" << request.path << "\"" << std::endl;
        tools::Timer timer;
        timer.start();
        result.decoded = manager->loadImageThreaded(request, kBudget, kPause);
        const bool loaded = dynamic_cast<Image*>(result.decoded.get()) != nullptr;
        result.status = loaded ? ResourceResult::Loaded : ResourceResult::LoadFailed;
        timer.printElapsed("Image loaded in : ");
        std::cout << std::endl;
    }
    else
    {
        const bool unloaded = manager->unloadImageNow(request);
        result.status = unloaded ? ResourceResult::Unloaded : ResourceResult::UnloadFailed;
    }
    queue.flushGL();
}

void ResourceWorker::run(void*)
{
    ResourceBackgroundQueue* queue = m_queue != nullptr ? m_queue : ResourceBackgroundQueue::getInstance();
    // Textures are made and deleted in this thread's own context, inactive between jobs.
    std::unique_ptr<sf::Context> context;
    if (queue->getGraphics().workerContexts)
    {
        context = std::make_unique<sf::Context>();
        context->setActive(false);
    }
    setRunning(true);

    tools::SteadyTimeSource& clock = tools::SteadyTimeSource::getDefault();
    double accumulated = 0.0;
    tools::Timer timer;
    while (isInUse())
    {
        timer.start();
        if (!isBusy())
            setBusy(true);

        ResourceRequest request;
        request.resource = ResourceBackgroundQueue::notQueued();
        queue->popRequest(request);
        if (request.resource == nullptr || request.resource == ResourceBackgroundQueue::notQueued())
        {
            if (isBusy())
                setBusy(false);
            timer.stop();
            clock.sleepMilliseconds(1);
            accumulated = 0.0;
            continue;
        }

        ResourceResult result;
        if (context)
            context->setActive(true);
        perform(request, result, *queue);
        if (context)
            context->setActive(false);
        request = ResourceRequest();
        // Moved in under the queue's lock: the worker holds no share once the main thread can take it.
        queue->pushResult(std::move(result));

        accumulated += timer.getElapsedMilliseconds();
        if (accumulated > 16.0)
        {
            clock.sleepMilliseconds(1);
            accumulated = 0.0;
        }
    }
    setRunning(false);
}

} // namespace ombel
