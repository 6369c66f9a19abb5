#ifndef TOOLS_MUTEX_H
#define TOOLS_MUTEX_H

namespace tools
{

class Mutex_impl;

/// A non-recursive lock that blocks its waiters. It records no owner: any thread may unlock it.
class Mutex
{
public:
    Mutex();
    virtual ~Mutex();

    virtual void lock();
    virtual void unlock();
    /// Takes the lock when it is free; true when it was taken.
    virtual bool tryLock();
    /// Same as unlock.
    virtual void release();

    Mutex(const Mutex&) = delete;
    Mutex& operator=(const Mutex&) = delete;

private:
    Mutex_impl* m_impl;
};

} // namespace tools

#endif
