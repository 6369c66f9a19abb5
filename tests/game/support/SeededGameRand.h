#ifndef TESTS_GAME_SEEDEDGAMERAND_H
#define TESTS_GAME_SEEDEDGAMERAND_H

#include "game/entities/EntityServices.h"

#include <cstdint>
#include <cstdlib>
#include <random>

namespace testsupport
{

/// While it lives, gameRand() draws from its own generator seeded with the given seed, so that a scene is the same
/// in every run whatever else called rand() before; gameRand() goes back to rand() when it goes. One at a time.
class SeededGameRand
{
public:
    explicit SeededGameRand(std::uint32_t seed) : m_random(seed)
    {
        setGameRandSource([this]() { return static_cast<int>(m_random() % (RAND_MAX + 1u)); });
    }
    ~SeededGameRand() { setGameRandSource({}); }

    SeededGameRand(const SeededGameRand&) = delete;
    SeededGameRand& operator=(const SeededGameRand&) = delete;

private:
    std::mt19937 m_random;
};

} // namespace testsupport

#endif
