#ifndef TOOLS_SHAREDCOUNTEDBASE_H
#define TOOLS_SHAREDCOUNTEDBASE_H

#include <atomic>
#include <cstdint>

namespace tools
{

/// The counter block of a shared handle. Counts change atomically, so handles sharing one block may be
/// copied and dropped on several threads at once; the thread that brings a count to 0 frees what it guards.
class SharedCountedBase
{
public:
    SharedCountedBase() = default;
    SharedCountedBase(const SharedCountedBase&) = delete;
    SharedCountedBase& operator=(const SharedCountedBase&) = delete;
    virtual ~SharedCountedBase() = default;

    /// Deletes the shared object.
    virtual void dispose() = 0;
    /// Deletes this counter block.
    virtual void destroy() { delete this; }

    void addUse() { m_useCount.fetch_add(1, std::memory_order_relaxed); }

    /// Adds a use unless the object is already gone (no use left); true when a use was added.
    bool tryAddUse()
    {
        std::int32_t seen = m_useCount.load(std::memory_order_relaxed);
        while (seen > 0)
        {
            if (m_useCount.compare_exchange_weak(seen, seen + 1, std::memory_order_acq_rel))
                return true;
        }
        return false;
    }

    /// A weak reference keeps the block, not the object.
    void addWeak() { m_weakCount.fetch_add(1, std::memory_order_relaxed); }
    void releaseWeak()
    {
        if (m_weakCount.fetch_sub(1, std::memory_order_acq_rel) == 1)
            destroy();
    }

    /// Drops one use: the last use disposes of the object, then frees the block unless weak references remain.
    void release()
    {
        if (m_useCount.fetch_sub(1, std::memory_order_acq_rel) == 1)
        {
            dispose();
            if (m_weakCount.fetch_sub(1, std::memory_order_acq_rel) == 1)
                destroy();
        }
    }

    std::int32_t getUseCount() const { return m_useCount.load(std::memory_order_acquire); }
    std::int32_t getWeakCount() const { return m_weakCount.load(std::memory_order_acquire); }

private:
    std::atomic<std::int32_t> m_useCount{1};
    /// 1 while any use remains, plus one per weak reference.
    std::atomic<std::int32_t> m_weakCount{1};
};

} // namespace tools

#endif
