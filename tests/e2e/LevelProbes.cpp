#include "tests/e2e/LevelProbes.h"

#include "Physics/ColliderObject.h"
#include "Physics/DynamicObject.h"
#include "game/enemies/GiantSpider.h"
#include "game/entities/EntityServices.h"
#include "game/entities/PlayerScroll.h"
#include "game/levels/Level2Cave.h"
#include "game/states/BgmManager.h"
#include "tests/e2e/Probes.h"

namespace e2e
{

namespace
{

const Level2Cave* currentCave()
{
    return currentStateAs<Level2Cave>();
}

} // namespace

void registerLevelProbes(Probes& probes)
{
    // The cave: the spider fight (0 open, 1 walled in, 2 won), the key held, the elevator platform's centre y (-1
    // outside the cave), the rock (0 resting, 1 rolling, 2
    // switched off), the music area sent to the music manager, the gates still standing.
    probes.add("cave.arena", [] { return std::to_string(spiderFightState); });
    probes.add("cave.key",
               []
               {
                   const PlayerScroll* hero = currentScrollPlayer();
                   return std::string(hero != nullptr && hero->levelFlag ? "1" : "0");
               });
    probes.add("cave.elevator.y",
               []
               {
                   const Level2Cave* cave = currentCave();
                   return Probes::hundredths(cave != nullptr ? cave->platform->getPosition().y : -1.f);
               });
    probes.add("cave.rock",
               []
               {
                   const Level2Cave* cave = currentCave();
                   if (cave == nullptr || !cave->progress.rockReleased)
                       return std::string("0");
                   return std::string(cave->rock->isActive() ? "1" : "2");
               });
    probes.add("cave.music", [] { return std::to_string(BgmManager::getInstance()->level2CaveArea); });
    probes.add("cave.gates",
               []
               {
                   const Level2Cave* cave = currentCave();
                   if (cave == nullptr)
                       return std::string("-1");
                   return std::to_string((cave->keyGate != nullptr ? 1 : 0) + (cave->leverGate != nullptr ? 1 : 0));
               });
}

} // namespace e2e
