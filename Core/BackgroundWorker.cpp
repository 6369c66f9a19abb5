/*
 * Runs a worker's job loop on its own thread. The loop lasts while the pool element is in use, so
 * the element must be marked in use before start, and stop clears that mark before it joins. The
 * busy flag is shared with other threads and guarded by the mutex.
 */
#include "Core/BackgroundWorker.h"

#include "utils/Handler.h"
#include "utils/ScopedLock.h"
#include "utils/SteadyTimeSource.h"
#include "utils/Timer.h"

#include <SFML/Window/Context.hpp>

namespace ombel
{

BackgroundWorker::BackgroundWorker() : m_busy(false), m_context(nullptr)
{
    setInUse(false);
    setIndex(-1);
    setHandler(new tools::Handler<BackgroundWorker>(this, &BackgroundWorker::run));
}

BackgroundWorker::~BackgroundWorker()
{
    join();
}

bool BackgroundWorker::start()
{
    return tools::Thread::start(this);
}

void BackgroundWorker::stop()
{
    setInUse(false);
    join();
}

bool BackgroundWorker::isBusy()
{
    tools::ScopedLock lock(&m_mutex);
    return m_busy;
}

void BackgroundWorker::setBusy(bool busy)
{
    tools::ScopedLock lock(&m_mutex);
    m_busy = busy;
}

void BackgroundWorker::makeContext()
{
    m_context = std::make_unique<sf::Context>();
}

void BackgroundWorker::run(void*)
{
    onThreadStart();
    setRunning(true);
    tools::SteadyTimeSource& clock = tools::SteadyTimeSource::getDefault();
    tools::Timer timer;
    while (isInUse())
    {
        timer.start();
        if (!isBusy())
            setBusy(true);
        const bool served = serveOne();
        // Busy stays set across back-to-back jobs and falls only after a pass that found none.
        if (!served && isBusy())
            setBusy(false);
        const double elapsed = timer.getElapsedMilliseconds();
        const unsigned pause = served ? pauseAfterJob(elapsed) : pauseWhenIdle(elapsed);
        if (pause > 0)
            clock.sleepMilliseconds(pause);
    }
    // Destroyed on this thread, where makeContext made it, before running is cleared.
    m_context.reset();
    setRunning(false);
}

} // namespace ombel
