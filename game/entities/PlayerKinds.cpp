/*
 * Gives the registry one factory per level-group mask; except in the prison, the new hero is built
 * from the current one.
 */
#include "game/common/ProgramState.h"
#include "game/entities/Player.h"
#include "game/entities/PlayerISO.h"
#include "game/entities/PlayerJail.h"
#include "game/entities/PlayerKindRegistry.h"
#include "game/entities/PlayerScroll.h"
#include "game/entities/PlayerTop.h"

void registerPlayerKinds(PlayerKindRegistry& registry)
{
    // Used when current() finds no player; without it the registry would fall back to a plain
    // Player, which is no PlayerScroll.
    registry.setFirst([]() { return std::make_unique<PlayerScroll>(); });
    registry.set(GROUP_SIDE_VIEW, [](const Player& from) { return std::make_unique<PlayerScroll>(from); });
    registry.set(GROUP_TOP_VIEW, [](const Player& from) { return std::make_unique<PlayerTop>(from); });
    registry.set(GROUP_ISOMETRIC, [](const Player& from) { return std::make_unique<PlayerISO>(from); });
    // Each attempt at the prison starts with a fresh hero: nothing is carried over.
    registry.set(GROUP_PRISON, [](const Player&) { return std::make_unique<PlayerJail>(); });
}
