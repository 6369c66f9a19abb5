#ifndef TESTS_E2E_WORLDCENSUS_H
#define TESTS_E2E_WORLDCENSUS_H

#include <map>
#include <string>

namespace e2e
{

/// What lives between two levels, read from outside the game while no loading thread runs: the live entities
/// (Entity's table), the bodies of the physics groups sorted into the current player's, the mage boss's, the
/// current level section's colliders and the others (strays), by group.
struct WorldCensus
{
    std::size_t entities = 0;
    /// 1 once the boss singleton is made, else 0.
    int boss = 0;
    int playerBodies = 0;
    int bossBodies = 0;
    int sectionBodies = 0;
    /// Group number to the count of bodies that are none of the above.
    std::map<int, int> strays;

    /// Counts the world now. Main thread, no loading thread running.
    static WorldCensus take();
    /// "census entities N boss B player P bossbody Q section S strays X[ GROUP:COUNT...]".
    std::string line() const;
    /// Whether only the player lives (and the boss, once made) and no group holds a stray.
    bool empty() const;
};

} // namespace e2e

#endif
