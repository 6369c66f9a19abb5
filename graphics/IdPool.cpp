/*
 * Hands out 64-bit ids from one shared counter, stepping over those that were reserved; each entry
 * point holds the same mutex for its whole work.
 */
#include "graphics/IdPool.h"

#include <mutex>
#include <set>

namespace ombel
{

namespace
{

struct IdPoolState
{
    std::mutex lock;
    std::set<std::uint64_t> reserved;
    std::uint64_t counter = 0;
};

// Made on first use, so objects made during static initialisation already find it.
IdPoolState& state()
{
    static IdPoolState instance;
    return instance;
}

// The caller must already hold the pool's lock. With 5 and 6 reserved and the counter at 5, it
// stops at 7.
void skipReserved(IdPoolState& pool)
{
    while (pool.reserved.count(pool.counter) != 0)
        ++pool.counter;
}

} // namespace

std::uint64_t IdPool::nextFreeId()
{
    IdPoolState& pool = state();
    const std::lock_guard<std::mutex> guard(pool.lock);
    skipReserved(pool);
    return pool.counter++;
}

void IdPool::reserve(std::uint64_t id)
{
    IdPoolState& pool = state();
    const std::lock_guard<std::mutex> guard(pool.lock);
    pool.reserved.insert(id);
}

void IdPool::restartAt(std::uint64_t id)
{
    IdPoolState& pool = state();
    const std::lock_guard<std::mutex> guard(pool.lock);
    pool.counter = id;
    skipReserved(pool);
}

} // namespace ombel
