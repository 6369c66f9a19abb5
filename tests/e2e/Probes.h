#ifndef TESTS_E2E_PROBES_H
#define TESTS_E2E_PROBES_H

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace e2e
{

class LiveCensus;

/// What a route may look at in the running game, by name, read through the game's public headers without
/// changing anything. A value is text: whole numbers as they are, positions and speeds to 0.01, the player's kind
/// as a word. Made with the game's own probes:
///
///     next                nextLevel, the level the loading screen goes to
///     checkpoint          the game manager's checkpoint
///     player.x, .y        playerPosition()
///     player.vx, .vy      the player's main body's speed (0 without a body)
///     player.health       hit points
///     player.arrows
///     player.kind         scroll, top, iso or plain
///     player.grounded     1 when the side-view hero's contact state is on the ground, else 0
///     enemies             live enemy characters (type Enemy, alive, health above 0)
///     enemy.dist          distance from the player to the nearest of them, -1 when none
///     camera.x, .y        the game camera's view centre
///     cursor.x, .y        the world point under the pointer as the game sees it (the bow's aim), "-" without one
///     live.<Kind>         how many entities of that class the game holds now, listed or owning a body (each
///                         enemy, spell and entity kind a level places: live.IceDragon, live.SpiderBomb, live.Web, ...)
///
/// Levels add their own with add, in registerLevelProbes. Read only from the observer's seat, once the game has updated
/// a frame (the first update makes the player).
class Probes
{
public:
    using Reader = std::function<std::string()>;

    Probes();

    /// Registers reader under name (letters, digits, '.' and '_'); false, nothing added, for a taken or
    /// malformed name.
    bool add(const std::string& name, Reader reader);
    bool has(const std::string& name) const;
    /// The probe's value now; "?" for an unknown name.
    std::string read(const std::string& name) const;
    /// Every probe, in registration order: "name value name value ...". The live.<Kind> counts come from one walk
    /// of the game.
    std::string line() const;

    /// The text of value to 0.01.
    static std::string hundredths(double value);

private:
    std::vector<std::pair<std::string, Reader>> m_probes;
    /// Shared by the live.<Kind> readers (and by copies of this object).
    std::shared_ptr<LiveCensus> m_census;
};

} // namespace e2e

#endif
