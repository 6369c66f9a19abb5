#include "tests/e2e/LevelProbes.h"

#include "Physics/ColliderObject.h"
#include "game/enemies/Boss.h"
#include "game/enemies/DemoniacGuard.h"
#include "game/enemies/Guard_ISO.h"
#include "game/entities/EntityServices.h"
#include "game/entities/PlayerTop.h"
#include "game/levels/Labyrinth.h"
#include "game/levels/Level2Forest.h"
#include "game/levels/Level3.h"
#include "game/levels/Level3Prison.h"
#include "game/states/StateManager.h"
#include "tests/e2e/Probes.h"

#include <algorithm>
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
    // The prison's progress (prisoners out, 7 once the last guard is in), "-" outside the prison.
    probes.add("prison.progress",
               []
               {
                   const auto* prison = dynamic_cast<const Level3Prison*>(StateManager::getInstance()->currentState);
                   return prison == nullptr ? std::string("-") : std::to_string(prison->progress);
               });
    // Demoniac guards destroyed since the prison was last built.
    probes.add("prison.destroyed", [] { return std::to_string(demoniacGuardsDestroyed); });
    // The maze: the distance from the hero's centre to the exit's and the silver arrows he carries; "-" outside
    // the maze.
    probes.add("maze.exit",
               []
               {
                   const auto* maze = dynamic_cast<const Labyrinth*>(StateManager::getInstance()->currentState);
                   kinra::Vector2<float> exit;
                   if (maze == nullptr || !maze->findExit(exit))
                       return std::string("-");
                   return Probes::hundredths((exit - playerPosition()).getLength());
               });
    probes.add("maze.silver",
               []
               {
                   const auto* maze = dynamic_cast<const Labyrinth*>(StateManager::getInstance()->currentState);
                   const PlayerTop* hero = currentPlayerAs<PlayerTop>();
                   return maze == nullptr || hero == nullptr ? std::string("-") : Probes::hundredths(hero->mazeArrows);
               });
    // The village: the indoor view (1) or not (0), its quest objects taken (0 outside it), and whether a guard has
    // ever seen the hero (1, for the rest of the run).
    probes.add("village.inside", [] { return std::string(insideHouse ? "1" : "0"); });
    probes.add("village.found",
               []
               {
                   return std::to_string(std::count_if(questObjects.begin(), questObjects.end(),
                                                       [](const auto& object) { return object->taken; }));
               });
    probes.add("village.alerted", [] { return std::string(guardAlerted ? "1" : "0"); });
}

} // namespace e2e
