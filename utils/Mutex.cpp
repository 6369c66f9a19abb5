/*
 * Forwards each call to a StdMutex_impl that the Mutex creates and deletes; release() does the
 * same as unlock().
 */
#include "utils/Mutex.h"

#include "utils/StdMutex_impl.h"

namespace tools
{

Mutex::Mutex() : m_impl(new StdMutex_impl()) {}

Mutex::~Mutex()
{
    delete m_impl;
}

void Mutex::lock()
{
    m_impl->lock();
}

void Mutex::unlock()
{
    m_impl->unlock();
}

bool Mutex::tryLock()
{
    return m_impl->tryLock();
}

void Mutex::release()
{
    m_impl->unlock();
}

} // namespace tools
