#include "tests/e2e/LevelProbes.h"

#include "game/entities/EntityServices.h"
#include "game/entities/PlayerTop.h"
#include "game/levels/Labyrinth.h"
#include "tests/e2e/Probes.h"

namespace e2e
{

void registerLevelProbes(Probes& probes)
{
    // Each level adds its lines here, as probes.add("forest.barrier", ...).

    // The maze: the distance from the hero's centre to the exit's and the silver arrows he carries; "-" outside
    // the maze.
    probes.add("maze.exit",
               []() -> std::string
               {
                   const Labyrinth* maze = currentStateAs<Labyrinth>();
                   kinra::Vector2<float> exit;
                   if (maze == nullptr || !maze->findExit(exit))
                       return "-";
                   return Probes::hundredths((exit - playerPosition()).getLength());
               });
    probes.add("maze.silver",
               []() -> std::string
               {
                   const PlayerTop* hero = currentPlayerAs<PlayerTop>();
                   return currentStateAs<Labyrinth>() == nullptr || hero == nullptr
                              ? "-"
                              : Probes::hundredths(hero->mazeArrows);
               });
}

} // namespace e2e
