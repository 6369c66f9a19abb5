/*
 * Forwards thread control to an owned StdThread_impl; the running flag is separate, and neither
 * start nor join changes it.
 */
#include "utils/Thread.h"

#include "utils/ScopedLock.h"
#include "utils/StdThread_impl.h"

namespace tools
{

Thread::Thread() : m_impl(new StdThread_impl()), m_running(false) {}

Thread::~Thread()
{
    // Waits for the thread while the mutex and flag still exist for its handler.
    delete m_impl;
}

bool Thread::start(void* argument)
{
    return m_impl->start(argument);
}

void Thread::setHandler(BaseHandler* handler)
{
    m_impl->setHandler(handler);
}

void Thread::join()
{
    m_impl->join();
}

bool Thread::isRunning() const
{
    ScopedLock guard(&m_mutex);
    return m_running;
}

void Thread::setRunning(bool running)
{
    ScopedLock guard(&m_mutex);
    m_running = running;
}

} // namespace tools
