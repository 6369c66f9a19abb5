/*
 * Hashes text to a seed and steps a generator whose whole state is one 64-bit number, so equal
 * seeds replay equal sequences.
 */
#include "datagen/PathSeed.h"

namespace datagen
{

std::uint64_t PathSeed::of(const std::string& text)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : text)
    {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

std::uint64_t PathSeed::next()
{
    m_state += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = m_state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

float PathSeed::unit()
{
    // The top 24 bits convert to float exactly, so the quotient never rounds up to 1.
    return static_cast<float>(next() >> 40) / static_cast<float>(1ull << 24);
}

} // namespace datagen
