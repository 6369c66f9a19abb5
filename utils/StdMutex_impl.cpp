#include "utils/StdMutex_impl.h"

#include "utils/AutoResetEvent.h"

namespace tools
{

StdMutex_impl::StdMutex_impl() : m_event(nullptr), m_state(0) {}

StdMutex_impl::~StdMutex_impl()
{
    delete m_event.exchange(nullptr);
}

bool StdMutex_impl::tryLock()
{
    return (m_state.fetch_or(LOCKED) & LOCKED) == 0;
}

void StdMutex_impl::lock()
{
    if (tryLock())
        return;

    // Take the lock if it was released meanwhile, else register as a waiter.
    std::uint32_t seen = m_state.load();
    std::uint32_t wanted;
    do
    {
        wanted = (seen & LOCKED) ? seen + 1 : (seen | LOCKED);
    } while (!m_state.compare_exchange_weak(seen, wanted));
    if ((seen & LOCKED) == 0)
        return;

    AutoResetEvent* event = getEvent();
    for (;;)
    {
        event->wait();
        // The wake-up is ours to consume. When the lock is free, leave the waiters and take it;
        // when another thread got in first, only consume the wake-up and wait again.
        seen = m_state.load() | WAKE_PENDING;
        do
        {
            if (seen & LOCKED)
                wanted = seen & ~WAKE_PENDING;
            else
                wanted = ((seen - 1) | LOCKED) & ~WAKE_PENDING;
        } while (!m_state.compare_exchange_weak(seen, wanted));
        if ((seen & LOCKED) == 0)
            return;
    }
}

void StdMutex_impl::unlock()
{
    // Adding bit 31 to a word that has it set clears it.
    const std::uint32_t previous = m_state.fetch_add(LOCKED);
    if ((previous & WAKE_PENDING) != 0 || previous == LOCKED)
        return;
    // Only one wake-up is outstanding at a time.
    if ((m_state.fetch_or(WAKE_PENDING) & WAKE_PENDING) != 0)
        return;
    getEvent()->set();
}

bool StdMutex_impl::hasEvent() const
{
    return m_event.load() != nullptr;
}

std::uint32_t StdMutex_impl::getWaiterCount() const
{
    return m_state.load() & WAITER_MASK;
}

AutoResetEvent* StdMutex_impl::getEvent()
{
    AutoResetEvent* event = m_event.load();
    if (event != nullptr)
        return event;
    AutoResetEvent* made = new AutoResetEvent();
    if (m_event.compare_exchange_strong(event, made))
        return made;
    // Another thread published its event first.
    delete made;
    return event;
}

} // namespace tools
