#ifndef TOOLS_MUTEX_IMPL_H
#define TOOLS_MUTEX_IMPL_H

namespace tools
{

/// Platform side of a mutex: a non-recursive lock with no recorded owner.
class Mutex_impl
{
public:
    Mutex_impl() = default;
    virtual ~Mutex_impl() = default;

    virtual void lock() = 0;
    virtual void unlock() = 0;
    /// Takes the lock when it is free; true when it was taken.
    virtual bool tryLock() = 0;

    Mutex_impl(const Mutex_impl&) = delete;
    Mutex_impl& operator=(const Mutex_impl&) = delete;
};

} // namespace tools

#endif
