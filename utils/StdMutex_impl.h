#ifndef TOOLS_STDMUTEX_IMPL_H
#define TOOLS_STDMUTEX_IMPL_H

#include "utils/Mutex_impl.h"

#include <atomic>
#include <cstdint>

namespace tools
{

class AutoResetEvent;

/// A light mutex kept in one 32-bit lock word. Waiters block on an auto-reset event that is made
/// the first time a lock is contended; uncontended locking touches only the word.
class StdMutex_impl : public Mutex_impl
{
public:
    StdMutex_impl();
    ~StdMutex_impl() override;

    void lock() override;
    void unlock() override;
    bool tryLock() override;

    /// True once the wake-up event has been made.
    bool hasEvent() const;
    /// Number of threads registered as waiting for the lock.
    std::uint32_t getWaiterCount() const;

private:
    static constexpr std::uint32_t LOCKED = 0x80000000u;
    static constexpr std::uint32_t WAKE_PENDING = 0x40000000u;
    static constexpr std::uint32_t WAITER_MASK = 0x3FFFFFFFu;

    /// The wake-up event, made and published on first use.
    AutoResetEvent* getEvent();

    std::atomic<AutoResetEvent*> m_event;
    /// Bit 31: locked; bit 30: a wake-up was set and not yet consumed; bits 0-29: waiting threads.
    std::atomic<std::uint32_t> m_state;
};

} // namespace tools

#endif
