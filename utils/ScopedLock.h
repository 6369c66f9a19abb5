#ifndef TOOLS_SCOPEDLOCK_H
#define TOOLS_SCOPEDLOCK_H

#include "utils/Mutex.h"

namespace tools
{

/// Locks a mutex for the lifetime of the guard; the mutex is unlocked when the guard goes out of scope,
/// also when an exception passes.
class ScopedLock
{
public:
    explicit ScopedLock(Mutex* mutex) : m_mutex(mutex) { m_mutex->lock(); }
    ~ScopedLock() { m_mutex->unlock(); }

    ScopedLock(const ScopedLock&) = delete;
    ScopedLock& operator=(const ScopedLock&) = delete;

private:
    Mutex* m_mutex;
};

} // namespace tools

#endif
