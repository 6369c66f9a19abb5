#include "game/entities/Player.h"
#include "game/entities/PlayerISO.h"
#include "game/entities/PlayerKindRegistry.h"
#include "game/entities/PlayerScroll.h"
#include "game/entities/PlayerTop.h"
#include "game/states/ProgramState.h"

namespace
{

/// A kind whose class is not built yet: a plain player keeping the hit points and arrows.
std::unique_ptr<Player> plainPlayer(const Player& from)
{
    return std::make_unique<Player>(from);
}

} // namespace

void registerPlayerKinds(PlayerKindRegistry& registry)
{
    registry.setFirst([]() { return std::make_unique<PlayerScroll>(); });
    registry.set(GROUP_SIDE_VIEW, [](const Player& from) { return std::make_unique<PlayerScroll>(from); });
    registry.set(GROUP_TOP_VIEW, [](const Player& from) { return std::make_unique<PlayerTop>(from); });
    registry.set(GROUP_ISOMETRIC, [](const Player& from) { return std::make_unique<PlayerISO>(from); });
    registry.set(GROUP_PRISON, plainPlayer);
}
