#ifndef OMBEL_IDPOOL_H
#define OMBEL_IDPOOL_H

#include <cstdint>

namespace ombel
{

/// The process-wide source of object ids: a counter and a set of reserved ids it skips. Ids start at 0.
/// Any thread may use it (loading threads make and read objects): each call takes the pool's lock.
class IdPool
{
public:
    IdPool() = delete;

    /// The smallest id at or after the counter that is not reserved; the counter moves past it (wrapping).
    /// The id is not reserved.
    static std::uint64_t nextFreeId();
    /// Marks id as taken; nothing when it already is.
    static void reserve(std::uint64_t id);
    /// Moves the counter to id, then past any reserved ids from there.
    static void restartAt(std::uint64_t id);
};

} // namespace ombel

#endif
