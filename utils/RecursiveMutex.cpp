/*
 * Overrides the lock calls of Mutex with a std::recursive_mutex, so a ScopedLock on it may nest.
 */
#include "utils/RecursiveMutex.h"

namespace tools
{

void RecursiveMutex::lock()
{
    m_mutex.lock();
}

void RecursiveMutex::unlock()
{
    m_mutex.unlock();
}

bool RecursiveMutex::tryLock()
{
    return m_mutex.try_lock();
}

void RecursiveMutex::release()
{
    m_mutex.unlock();
}

} // namespace tools
