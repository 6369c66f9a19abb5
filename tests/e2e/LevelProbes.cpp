#include "tests/e2e/LevelProbes.h"

#include "Physics/ColliderObject.h"
#include "Physics/DynamicObject.h"
#include "game/enemies/Boss.h"
#include "game/enemies/DemoniacGuard.h"
#include "game/enemies/GiantSpider.h"
#include "game/entities/EntityServices.h"
#include "game/entities/PlayerScroll.h"
#include "game/entities/PlayerTop.h"
#include "game/levels/Labyrinth.h"
#include "game/levels/Level2Cave.h"
#include "game/levels/Level2Forest.h"
#include "game/levels/Level3Prison.h"
#include "game/states/BgmManager.h"
#include "game/states/StateManager.h"
#include "tests/e2e/Probes.h"

#include <string>

namespace e2e
{

namespace
{

const Level2Cave* currentCave()
{
    return dynamic_cast<const Level2Cave*>(StateManager::getInstance()->currentState);
}

} // namespace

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
    // The cave: the spider fight (0 open, 1 walled in, 2 won), the key held, the elevator platform's centre y, the
    // rock (0 resting, 1 rolling, 2 switched off), the music area sent to the music manager, the gates still
    // standing; "-" outside the cave for the cave's own parts.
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
                   return cave == nullptr ? std::string("-") : Probes::hundredths(cave->platform->getPosition().y);
               });
    probes.add("cave.rock",
               []
               {
                   const Level2Cave* cave = currentCave();
                   if (cave == nullptr)
                       return std::string("-");
                   if (!cave->progress.rockReleased)
                       return std::string("0");
                   return std::string(cave->rock->isActive() ? "1" : "2");
               });
    // The giant spider's health and phase, "-" without one.
    const auto giantSpider = []() -> const GiantSpider*
    {
        for (const Entity* entity : gameCharacters())
            if (const auto* spider = dynamic_cast<const GiantSpider*>(entity))
                return spider;
        return nullptr;
    };
    probes.add("cave.spider",
               [giantSpider]
               {
                   const GiantSpider* spider = giantSpider();
                   return spider == nullptr ? std::string("-") : std::to_string(spider->health);
               });
    probes.add("cave.spider.phase",
               [giantSpider]
               {
                   const GiantSpider* spider = giantSpider();
                   return spider == nullptr ? std::string("-") : std::to_string(spider->phase);
               });
    probes.add("cave.music", [] { return std::to_string(BgmManager::getInstance()->level2CaveArea); });
    probes.add("cave.gates",
               []
               {
                   const Level2Cave* cave = currentCave();
                   if (cave == nullptr)
                       return std::string("-");
                   return std::to_string((cave->keyGate != nullptr ? 1 : 0) + (cave->leverGate != nullptr ? 1 : 0));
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
}

} // namespace e2e
