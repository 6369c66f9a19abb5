#include "utils/AutoResetEvent.h"

namespace tools
{

AutoResetEvent::AutoResetEvent() : m_signalled(false) {}

AutoResetEvent::~AutoResetEvent() = default;

void AutoResetEvent::wait()
{
    std::unique_lock<std::mutex> guard(m_mutex);
    m_condition.wait(guard, [this] { return m_signalled; });
    m_signalled = false;
}

void AutoResetEvent::set()
{
    // Notify while holding the mutex: the woken thread may destroy the event as soon as it gets in.
    std::lock_guard<std::mutex> guard(m_mutex);
    m_signalled = true;
    m_condition.notify_one();
}

} // namespace tools
