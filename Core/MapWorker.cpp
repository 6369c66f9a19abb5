/*
 * Pops one job at a time and runs its steps on a single map pointer, which a step may set, use or
 * clear; once it is null, the later steps fall away. serveOne links the queue to perform, which
 * touches no queue itself. The two pause methods turn the time spent into a wait.
 */
#include "Core/MapWorker.h"

#include "Core/Map.h"
#include "Core/MapBackgroundQueue.h"
#include "Core/SFMLManager.h"
#include "utils/Logger.h"
#include "utils/ScriptLoader.h"
#include "utils/Timer.h"

#include <cmath>

namespace ombel
{

namespace
{

/// Milliseconds left of a 16 ms frame, rounded up.
unsigned restOfFrame(double elapsedMilliseconds)
{
    // With 5.3 ms spent, 10.7 are left and 11 are returned. Callers pass at most 16, as a negative
    // rest has no unsigned value.
    return static_cast<unsigned>(std::ceil(16.0 - elapsedMilliseconds));
}

} // namespace

MapWorker::MapWorker() : m_queue(nullptr) {}

MapWorker::~MapWorker()
{
    // The thread must end before the members it uses go.
    stop();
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
        // This also replaces a map given with the job. When the file yields no Map, the pointer
        // becomes null and no later step runs.
        map = read;
        if (read != nullptr)
        {
            // Only a real Map leaves the smart pointer; any other object is deleted with it.
            object.release();
            done |= MapJob::Read;
        }
    }
    if ((job.flags & MapJob::Init) && map != nullptr)
    {
        tools::Logger::print(stdout, "Init map\"%s\"\n", map->getName().c_str());
        tools::Timer timer;
        timer.start();
        map->init();
        timer.printElapsed("Map Init done in : ");
        tools::Logger::print(stdout, "\n");
        done |= MapJob::Init;
        if (getContext() != nullptr)
            SFMLManager::getInstance()->flushGL(false);
    }
    if ((job.flags & MapJob::Deinit) && map != nullptr)
    {
        tools::Logger::print(stdout, "Deinit map\"%s\"\n", map->getName().c_str());
        tools::Timer timer;
        timer.start();
        map->deinit();
        timer.printElapsed("Map Deinit done in : ");
        tools::Logger::print(stdout, "\n");
        done |= MapJob::Deinit;
        if (getContext() != nullptr)
            SFMLManager::getInstance()->flushGL(false);
    }
    if ((job.flags & MapJob::Delete) && map != nullptr)
    {
        delete map;
        // The result must not carry the deleted pointer.
        map = nullptr;
        done |= MapJob::Delete;
    }

    result.map = map;
    result.doneFlags = done;
    return result;
}

// An OpenGL context is current on one thread at a time, so it is made here and not in the
// constructor, which runs on the creating thread.
void MapWorker::onThreadStart()
{
    makeContext();
}

bool MapWorker::serveOne()
{
    if (m_queue == nullptr)
    {
        setInUse(false);
        return false;
    }
    MapJob job;
    // The key is preset below 1, so a job that popJob leaves unfilled counts as none.
    job.flags = 0;
    job.key = -1;
    job.mapId = -1;
    m_queue->popJob(job);
    if (job.key < 1)
        return false;
    m_queue->pushResult(perform(job));
    return true;
}

unsigned MapWorker::pauseWhenIdle(double elapsedMilliseconds)
{
    return elapsedMilliseconds < 16.0 ? restOfFrame(elapsedMilliseconds) : 1u;
}

unsigned MapWorker::pauseAfterJob(double elapsedMilliseconds)
{
    if (elapsedMilliseconds > 16.0)
        return 1;
    // After 8.5 ms the pause is 8 ms; after 8 ms or less the next job follows without one.
    if (elapsedMilliseconds > 8.0)
        return restOfFrame(elapsedMilliseconds);
    return 0;
}

} // namespace ombel
