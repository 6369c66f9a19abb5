#ifndef KINRA_DETAIL_WRITEBARRIER_H
#define KINRA_DETAIL_WRITEBARRIER_H

#include <atomic>
#include <cstdint>

namespace kinra::detail
{

/// Counts the writes, through the library's public mutators, to anything the group broad phase reads of a body
/// (position, velocity, shape, angle, radius, activity, contact records). A walk that sees the count unchanged
/// across a callback knows that no body it read has changed, except the escaped ones (see isEscaped on bodies
/// and shapes), whose mutable parts were handed out and are read afresh.
///
/// Threads: the count is only compared by the stepping thread; writes from a loading thread while the world is
/// held may be lost to one another, which is harmless since no walk runs meanwhile.
class WriteBarrier
{
public:
    static std::uint64_t count() noexcept { return s_count.load(std::memory_order_relaxed); }
    static void record() noexcept
    {
        s_count.store(s_count.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
    }

private:
    static inline std::atomic<std::uint64_t> s_count{0};
};

} // namespace kinra::detail

#endif
