#include "tests/e2e/LevelProbes.h"

#include "Physics/ColliderObject.h"
#include "game/enemies/Boss.h"
#include "game/enemies/DemoniacGuard.h"
#include "game/entities/EntityServices.h"
#include "game/entities/Player.h"
#include "game/entities/PlayerTop.h"
#include "game/levels/Labyrinth.h"
#include "game/levels/Level2Forest.h"
#include "game/levels/Level3Prison.h"
#include "game/levels/LevelMirror.h"
#include "game/states/StateManager.h"
#include "tests/e2e/Probes.h"

#include <string>

namespace e2e
{

namespace
{

/// The mirror room's value of read, "-" while another state is current.
template <typename Read>
Probes::Reader inMirrorRoom(Read read)
{
    return [read]() -> std::string
    {
        const auto* room = dynamic_cast<const LevelMirror*>(StateManager::getInstance()->currentState);
        return room != nullptr ? read(*room) : std::string("-");
    };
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
    // The mirror room: its attempt state, the tries left (the hero's health), the burns, the running travel (-1
    // none); "-" outside the room.
    probes.add("mirror.attempt",
               inMirrorRoom([](const LevelMirror& room) { return std::to_string(room.attemptState); }));
    probes.add("mirror.tries", inMirrorRoom(
                                   [](const LevelMirror&)
                                   {
                                       const Player* player = currentPlayer();
                                       return player != nullptr ? std::to_string(player->health) : std::string("-");
                                   }));
    probes.add("mirror.burn1", inMirrorRoom([](const LevelMirror& room) { return Probes::hundredths(room.burn1); }));
    probes.add("mirror.burn2", inMirrorRoom([](const LevelMirror& room) { return Probes::hundredths(room.burn2); }));
    probes.add("mirror.travel",
               inMirrorRoom([](const LevelMirror& room) { return std::to_string(room.runningTravel()); }));
}

} // namespace e2e
