#include "tests/e2e/LevelProbes.h"

#include "Physics/ColliderObject.h"
#include "game/enemies/Boss.h"
#include "game/levels/Level2Forest.h"
#include "game/states/StateManager.h"
#include "tests/e2e/Probes.h"

#include <string>

namespace e2e
{

void registerLevelProbes(Probes& probes)
{
    // The forest's barrier: 1 closed, 0 open, "-" outside the forest.
    probes.add("forest.barrier",
               []
               {
                   const auto* forest = dynamic_cast<const Level2Forest*>(StateManager::getInstance()->currentState);
                   if (forest == nullptr || forest->barrier == nullptr)
                       return std::string("-");
                   return std::string(forest->barrier->isActive() ? "1" : "0");
               });
    // The mage boss's health and phase, "-" before the first fight makes him.
    probes.add("boss.health",
               []
               {
                   const Boss* boss = Boss::getExistingInstance();
                   return boss == nullptr ? std::string("-") : std::to_string(boss->health);
               });
    probes.add("boss.phase",
               []
               {
                   const Boss* boss = Boss::getExistingInstance();
                   return boss == nullptr ? std::string("-") : std::to_string(boss->phase);
               });
}

} // namespace e2e
