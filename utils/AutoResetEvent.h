#ifndef TOOLS_AUTORESETEVENT_H
#define TOOLS_AUTORESETEVENT_H

#include <condition_variable>
#include <mutex>

namespace tools
{

/// An event that lets one waiter through per set and then clears itself. Made not set.
/// A set with nobody waiting stays pending until the next wait consumes it.
class AutoResetEvent
{
public:
    AutoResetEvent();
    ~AutoResetEvent();

    /// Blocks until the event is set, then clears it.
    void wait();
    /// Sets the event and wakes one waiter.
    void set();

    AutoResetEvent(const AutoResetEvent&) = delete;
    AutoResetEvent& operator=(const AutoResetEvent&) = delete;

private:
    std::mutex m_mutex;
    std::condition_variable m_condition;
    bool m_signalled;
};

} // namespace tools

#endif
