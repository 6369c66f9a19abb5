#include "tests/e2e/LevelProbes.h"

#include "tests/e2e/Probes.h"

#include "game/entities/EntityServices.h"
#include "game/entities/Player.h"
#include "game/levels/LevelMirror.h"

#include <string>

namespace e2e
{

namespace
{

/// The mirror room's value of read, "-" while another state is current.
template <typename Read>
Probes::Reader inMirrorRoom(Read read)
{
    return [read]() -> std::string {
        const LevelMirror* room = currentStateAs<LevelMirror>();
        return room != nullptr ? read(*room) : std::string("-");
    };
}

} // namespace

void registerLevelProbes(Probes& probes)
{
    // No level has probes of its own yet: each level adds its lines here, as probes.add("forest.barrier", ...).
    probes.add("mirror.attempt", inMirrorRoom([](const LevelMirror& room) { return std::to_string(room.attemptState); }));
    probes.add("mirror.tries", inMirrorRoom([](const LevelMirror&) {
                   const Player* player = currentPlayer();
                   return player != nullptr ? std::to_string(player->health) : std::string("-");
               }));
    probes.add("mirror.burn1", inMirrorRoom([](const LevelMirror& room) { return Probes::hundredths(room.burn1); }));
    probes.add("mirror.burn2", inMirrorRoom([](const LevelMirror& room) { return Probes::hundredths(room.burn2); }));
    probes.add("mirror.travel", inMirrorRoom([](const LevelMirror& room) { return std::to_string(room.runningTravel()); }));
}

} // namespace e2e
