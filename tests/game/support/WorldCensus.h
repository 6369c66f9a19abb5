#ifndef TESTS_GAME_WORLDCENSUS_H
#define TESTS_GAME_WORLDCENSUS_H

#include <cstddef>
#include <string>
#include <vector>

namespace testsupport
{

/// What a level leaves behind when it goes. Between one level's deletion and the next one's construction (a
/// loading screen current, its thread done; or the screen that follows the last level) the world must hold:
/// - as live entities (Entity::liveCount), the current player alone, and the boss once it has been made;
/// - in the game manager's lists, nothing;
/// - in the physics groups, the current player's bodies, the boss's bodies and, in the level colliders' group, the
///   colliders read from the current section's shape files (made from SVG, no user data, no callback).
/// Reads the game's singletons without making any (but the current player, made by its registry when missing);
/// main thread only, and not while a loading thread works.
/// No test framework inside: the end-to-end driver links it too.
class WorldCensus
{
public:
    /// One line per thing found beyond that; empty when the world is as a level switch must leave it.
    static std::vector<std::string> leftovers();

    /// The entities allowed alive now: the current player (when made) and the boss (when made).
    static std::size_t expectedLiveEntities();

    /// The world in figures, one line: "census entities N boss B player P bossbody Q section S strays X" and, per
    /// group holding strays, " GROUP:COUNT" in ascending group order. B is 1 once the boss is made; P, Q and S count
    /// the group bodies of the player, of the boss and the section's shape-file colliders; strays are the group
    /// bodies leftovers() reports.
    static std::string line();
};

} // namespace testsupport

#endif
