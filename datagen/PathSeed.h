#ifndef DATAGEN_PATHSEED_H
#define DATAGEN_PATHSEED_H

#include <cstdint>
#include <string>

namespace datagen
{

/// Deterministic seeds and pseudo-random numbers derived from a file's path (its bytes), so that every file comes
/// out the same whatever the order or the thread it is made in.
class PathSeed
{
public:
    /// 64-bit FNV-1a of the bytes.
    static std::uint64_t of(const std::string& text);

    explicit PathSeed(std::uint64_t seed) : m_state(seed) {}
    explicit PathSeed(const std::string& path) : m_state(of(path)) {}

    /// Next value of a splitmix64 sequence.
    std::uint64_t next();
    /// Uniform in [0, 1).
    float unit();
    /// Uniform in [low, high).
    float range(float low, float high) { return low + (high - low) * unit(); }

private:
    std::uint64_t m_state;
};

} // namespace datagen

#endif
