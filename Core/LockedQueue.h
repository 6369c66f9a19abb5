#ifndef OMBEL_LOCKEDQUEUE_H
#define OMBEL_LOCKEDQUEUE_H

#include "utils/Mutex.h"
#include "utils/ScopedLock.h"

#include <deque>
#include <utility>

namespace ombel
{

/// A first-in first-out queue under its own lock, the hand-over between the main thread and a background
/// worker (jobs one way, results the other).
template <typename T>
class LockedQueue
{
public:
    void push(T value)
    {
        push(std::move(value), [] {});
    }
    /// Appends value, then runs whileLocked before the lock is released (whatever must be true once the value
    /// can be taken).
    template <typename F>
    void push(T value, F&& whileLocked)
    {
        tools::ScopedLock lock(&m_mutex);
        m_items.push_back(std::move(value));
        whileLocked();
    }
    /// Moves the front value into out; false, leaving out unchanged, when the queue is empty.
    bool pop(T& out)
    {
        tools::ScopedLock lock(&m_mutex);
        if (m_items.empty())
            return false;
        out = std::move(m_items.front());
        m_items.pop_front();
        return true;
    }

private:
    tools::Mutex m_mutex;
    std::deque<T> m_items;
};

} // namespace ombel

#endif
