#include "Core/MapWorker.h"

#include "Core/Map.h"
#include "Core/MapBackgroundQueue.h"
#include "Core/SFMLManager.h"
#include "utils/Handler.h"
#include "utils/ScopedLock.h"
#include "utils/ScriptLoader.h"
#include "utils/SteadyTimeSource.h"
#include "utils/Timer.h"

#include <SFML/Window/Context.hpp>

#include <cmath>
#include <iostream>

namespace ombel
{

namespace
{

/// Milliseconds left of a 16 ms frame, rounded up.
unsigned restOfFrame(double elapsedMilliseconds)
{
    return static_cast<unsigned>(std::ceil(16.0 - elapsedMilliseconds));
}

} // namespace

MapWorker::MapWorker() : m_busy(false), m_queue(nullptr)
{
    setInUse(false);
    setIndex(-1);
    setHandler(new tools::Handler<MapWorker>(this, &MapWorker::run));
}

MapWorker::~MapWorker()
{
    // The thread must end before the members it uses go.
    join();
}

bool MapWorker::start()
{
    return tools::Thread::start(this);
}

bool MapWorker::isBusy()
{
    tools::ScopedLock lock(&m_mutex);
    return m_busy;
}

void MapWorker::setBusy(bool busy)
{
    tools::ScopedLock lock(&m_mutex);
    m_busy = busy;
}

MapJobResult MapWorker::perform(const MapJob& job)
{
    MapJobResult result;
    result.key = job.key;
    result.mapId = job.mapId;
    Map* map = job.map;
    Map* made = nullptr;
    int done = 0;

    if (job.flags & MapJob::Make)
    {
        made = new Map(job.mapId);
        map = made;
        done |= MapJob::Make;
    }
    if (job.flags & MapJob::Read)
    {
        std::unique_ptr<tools::Scriptable> object = tools::ScriptLoader::getInstance()->loadFile(job.path);
        Map* read = dynamic_cast<Map*>(object.get());
        // The map read replaces one made by the same job, which nobody else knows of.
        delete made;
        made = nullptr;
        map = read;
        if (read != nullptr)
        {
            object.release();
            done |= MapJob::Read;
        }
    }
    if ((job.flags & MapJob::Init) && map != nullptr)
    {
        std::cout << "Init map\"" << map->getName() << "\"" << std::endl;
        tools::Timer timer;
        timer.start();
        map->init();
        timer.printElapsed("Map Init done in : ");
        std::cout << std::endl;
        done |= MapJob::Init;
        if (m_context)
            SFMLManager::getInstance()->flushGL(false);
    }
    if ((job.flags & MapJob::Deinit) && map != nullptr)
    {
        std::cout << "Deinit map\"" << map->getName() << "\"" << std::endl;
        tools::Timer timer;
        timer.start();
        map->deinit();
        timer.printElapsed("Map Deinit done in : ");
        std::cout << std::endl;
        done |= MapJob::Deinit;
        if (m_context)
            SFMLManager::getInstance()->flushGL(false);
    }
    if ((job.flags & MapJob::Delete) && map != nullptr)
    {
        delete map;
        map = nullptr;
        done |= MapJob::Delete;
    }

    result.map = map;
    result.doneFlags = done;
    return result;
}

void MapWorker::run(void*)
{
    MapBackgroundQueue* queue = m_queue != nullptr ? m_queue : MapBackgroundQueue::getInstance();
    m_context = std::make_unique<sf::Context>();
    setRunning(true);

    tools::SteadyTimeSource& clock = tools::SteadyTimeSource::getDefault();
    tools::Timer timer;
    while (isInUse())
    {
        timer.start();
        if (!isBusy())
            setBusy(true);

        MapJob job;
        job.flags = 0;
        job.key = -1;
        job.mapId = -1;
        queue->popJob(job);
        if (job.key < 1)
        {
            if (isBusy())
                setBusy(false);
            const double elapsed = timer.getElapsedMilliseconds();
            clock.sleepMilliseconds(elapsed < 16.0 ? restOfFrame(elapsed) : 1u);
            timer.restart();
            continue;
        }

        queue->pushResult(perform(job));

        const double elapsed = timer.getElapsedMilliseconds();
        if (elapsed > 16.0)
        {
            clock.sleepMilliseconds(1);
            timer.restart();
        }
        else if (elapsed > 8.0)
        {
            clock.sleepMilliseconds(restOfFrame(elapsed));
            timer.restart();
        }
    }
    m_context.reset();
    setRunning(false);
}

} // namespace ombel
