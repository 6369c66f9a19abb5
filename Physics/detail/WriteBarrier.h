#ifndef KINRA_DETAIL_WRITEBARRIER_H
#define KINRA_DETAIL_WRITEBARRIER_H

#include <atomic>
#include <cstdint>

namespace kinra::detail
{

/// Counts the writes, through the library's public mutators, to anything the group broad phase reads of a body
/// (position, velocity, shape, angle, radius, activity, contact records). Each write also stamps the object
/// written (body, bounding shape or geometric shape) with the new count. A walk that sees the count unchanged
/// across a callback knows that no body it read has changed, and one that kept a body's readings from count c
/// reads it again only when a stamp on the body's chain is above c; the escaped bodies (see isEscaped on bodies
/// and shapes), whose mutable parts were handed out, are read afresh instead.
///
/// Threads: the count is only compared by the stepping thread; writes from a loading thread while the world is
/// held may be lost to one another, which is harmless since no walk runs meanwhile.
class WriteBarrier
{
public:
    static std::uint64_t count() noexcept { return s_count.load(std::memory_order_relaxed); }
    /// Counts a write and returns the new count, the writer's stamp.
    static std::uint64_t next() noexcept
    {
        const std::uint64_t value = s_count.load(std::memory_order_relaxed) + 1;
        s_count.store(value, std::memory_order_relaxed);
        return value;
    }

private:
    static inline std::atomic<std::uint64_t> s_count{0};
};

} // namespace kinra::detail

#endif
