#include "tests/e2e/LevelProbes.h"

#include "Physics/BoundingConvex.h"
#include "Physics/BoundingShape.h"
#include "Physics/ColliderObject.h"
#include "Physics/DynamicObject.h"
#include "Physics/GeomShape.h"
#include "game/enemies/Boss.h"
#include "game/enemies/DemoniacGuard.h"
#include "game/enemies/EndSoldier.h"
#include "game/enemies/GiantSpider.h"
#include "game/enemies/Guard_ISO.h"
#include "game/enemies/IceDragon.h"
#include "game/enemies/MinionSorceress.h"
#include "game/enemies/Tentacle.h"
#include "game/entities/Character.h"
#include "game/entities/EntityServices.h"
#include "game/entities/Mine.h"
#include "game/entities/Objects_Inventory.h"
#include "game/entities/Player.h"
#include "game/entities/PlayerScroll.h"
#include "game/entities/PlayerTop.h"
#include "game/entities/Pnj.h"
#include "game/entities/Trunks.h"
#include "game/entities/Web.h"
#include "game/levels/Labyrinth.h"
#include "game/levels/Level1.h"
#include "game/levels/Level2Cave.h"
#include "game/levels/Level2Forest.h"
#include "game/levels/Level3.h"
#include "game/levels/Level3Prison.h"
#include "game/levels/LevelBoss.h"
#include "game/levels/LevelKit.h"
#include "game/levels/LevelMirror.h"
#include "game/levels/cave/CaveElevator.h"
#include "game/levels/cave/CavePlanks.h"
#include "game/levels/cave/GatesAndKey.h"
#include "game/levels/cave/RollingRock.h"
#include "game/levels/cave/SpiderArena.h"
#include "game/levels/level1/DragonSkull.h"
#include "game/levels/level1/Drawbridge.h"
#include "game/levels/level1/MineHandOff.h"
#include "game/levels/level1/MusicAreas.h"
#include "game/states/BgmManager.h"
#include "game/states/GameManager.h"
#include "game/states/StateManager.h"
#include "tests/e2e/Probes.h"

#include <algorithm>
#include <string>
#include <vector>

namespace e2e
{

namespace
{

/// What reader gives of the first level while it is the current state, "-" otherwise.
template <typename Reader>
Probes::Reader onLevel1(Reader reader)
{
    return [reader]() -> std::string
    {
        const Level1* level = LevelKit::currentLevel<Level1>();
        return level != nullptr ? reader(*level) : std::string("-");
    };
}

/// The distance from the player's x to the nearest left end of a trunk beyond it, -1 when none.
double trunkAhead()
{
    const float x = playerPosition().x;
    double nearest = -1.0;
    for (const Entity* entity : GameManager::getInstance()->objects)
    {
        if (dynamic_cast<const Trunks*>(entity) == nullptr || entity->bodies.empty())
            continue;
        kinra::BoundingShape* shape = nullptr;
        entity->bodies.front()->getBoundingShapeTo(shape);
        const float half = shape != nullptr ? shape->getShape()->getWidth() / 2.f : 0.f;
        const double ahead = entity->bodies.front()->getPosition().x - half - x;
        if (ahead > 0.0 && (nearest < 0.0 || ahead < nearest))
            nearest = ahead;
    }
    return nearest;
}

/// Seconds into the river tentacles' shared cycle (the first one's), -1 when none.
double tentacleCycle()
{
    for (const Entity* entity : GameManager::getInstance()->objects)
        if (const auto* tentacle = dynamic_cast<const Tentacle*>(entity))
            return tentacle->cycleTime;
    return -1.0;
}

/// The cave while it is the current state, null otherwise.
const Level2Cave* currentCave()
{
    return dynamic_cast<const Level2Cave*>(StateManager::getInstance()->currentState);
}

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

/// The live ice dragon nearest the player, null when none.
const IceDragon* nearestIceDragon()
{
    const kinra::Vector2<float> player = playerPosition();
    const IceDragon* nearest = nullptr;
    float best = 0.f;
    for (const Entity* entity : GameManager::getInstance()->characters)
    {
        const auto* dragon = dynamic_cast<const IceDragon*>(entity);
        if (dragon == nullptr || !dragon->alive || dragon->health <= 0 || dragon->bodies.empty())
            continue;
        const kinra::Vector2<float> d = dragon->bodies.front()->getPosition() - player;
        const float distance = d.x * d.x + d.y * d.y;
        if (nearest == nullptr || distance < best)
        {
            nearest = dragon;
            best = distance;
        }
    }
    return nearest;
}

/// How many ice dragons are biting (count bites) or blowing (count blasts) now.
int iceDragonsAttacking(bool bites)
{
    int count = 0;
    for (const Entity* entity : GameManager::getInstance()->characters)
        if (const auto* dragon = dynamic_cast<const IceDragon*>(entity))
            count += (bites ? dragon->biteTimer > 0.f : dragon->blowing) ? 1 : 0;
    return count;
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
    // The boss's body centre, its offset from the player's (boss minus player), its mana and timer, "-" before the
    // first fight makes him.
    const auto bossReader = [](auto read)
    {
        return [read]
        {
            const Boss* boss = Boss::getExistingInstance();
            return boss == nullptr || boss->bodies.empty() ? std::string("-") : read(*boss);
        };
    };
    const auto bossCentre = [](const Boss& boss) { return boss.bodies.front()->getPosition(); };
    probes.add("boss.x", bossReader([bossCentre](const Boss& boss) { return Probes::hundredths(bossCentre(boss).x); }));
    probes.add("boss.y", bossReader([bossCentre](const Boss& boss) { return Probes::hundredths(bossCentre(boss).y); }));
    probes.add("boss.dx", bossReader([bossCentre](const Boss& boss)
                                     { return Probes::hundredths(bossCentre(boss).x - playerPosition().x); }));
    probes.add("boss.dy", bossReader([bossCentre](const Boss& boss)
                                     { return Probes::hundredths(bossCentre(boss).y - playerPosition().y); }));
    probes.add("boss.mana", bossReader([](const Boss& boss) { return Probes::hundredths(boss.mana); }));
    // Seconds into the boss's current cast, stroke or change of form (3 s for the first change into the mage).
    probes.add("boss.timer", bossReader([](const Boss& boss) { return Probes::hundredths(boss.actionTimer); }));
    // The boss's body by its corners: "mage" for the rectangle, "demon" for the hexagon.
    probes.add("boss.form", bossReader(
                                [](const Boss& boss)
                                {
                                    kinra::BoundingShape* shape = nullptr;
                                    boss.bodies.front()->getBoundingShapeTo(shape);
                                    const kinra::BoundingConvex* convex = kinra::BoundingConvex::asConvex(shape);
                                    if (convex == nullptr)
                                        return std::string("-");
                                    std::vector<kinra::Vector2<float>> corners;
                                    convex->getWorldPoints(corners);
                                    return std::string(corners.size() == 6 ? "demon" : "mage");
                                }));
    // The spell the mage chose last (0 fireball, 1 fire wave, 2 thunder, 3 teleport, 4 summon), -1 none yet.
    probes.add("boss.spell", bossReader([](const Boss& boss) { return std::to_string(boss.lastChoices[0]); }));
    // The summoned sorceresses' centres in whole pixels, "x:y" in the characters' order joined by ",", "-" for none.
    probes.add("boss.minions",
               []
               {
                   std::string places;
                   for (const Entity* entity : gameCharacters())
                   {
                       const auto* sorceress = dynamic_cast<const MinionSorceress*>(entity);
                       if (sorceress == nullptr || sorceress->bodies.empty())
                           continue;
                       const kinra::Vector2<float> centre = sorceress->bodies.front()->getPosition();
                       places += (places.empty() ? "" : ",") + std::to_string(static_cast<int>(centre.x)) + ":" +
                                 std::to_string(static_cast<int>(centre.y));
                   }
                   return places.empty() ? std::string("-") : places;
               });
    // The arena's platforms: 1 on, 0 off, "-" outside the arena.
    probes.add("arena.platforms",
               []
               {
                   const auto* arena = dynamic_cast<const LevelBoss*>(StateManager::getInstance()->currentState);
                   if (arena == nullptr || arena->platforms.empty())
                       return std::string("-");
                   return std::string(arena->platforms.front()->isActive() ? "1" : "0");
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
                   return cave == nullptr ? std::string("-")
                                          : Probes::hundredths(cave->elevator().platform()->getPosition().y);
               });
    probes.add("cave.rock",
               []
               {
                   const Level2Cave* cave = currentCave();
                   if (cave == nullptr)
                       return std::string("-");
                   if (!cave->rock().released())
                       return std::string("0");
                   return std::string(cave->rock().body()->isActive() ? "1" : "2");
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
                   const GatesAndKey& gates = cave->gatesAndKey();
                   return std::to_string((gates.keyGate() != nullptr ? 1 : 0) + (gates.leverGate() != nullptr ? 1 : 0));
               });
    // The cave's planks still standing and the end soldiers alive.
    probes.add("cave.planks",
               []
               {
                   const Level2Cave* cave = currentCave();
                   if (cave == nullptr)
                       return std::string("-");
                   int standing = 0;
                   for (std::size_t i = 0; i < CavePlanks::Count; ++i)
                   {
                       const kinra::ColliderObject* plank = cave->planks().body(i);
                       standing += plank != nullptr && plank->isActive() ? 1 : 0;
                   }
                   return std::to_string(standing);
               });
    probes.add("cave.soldiers",
               []
               {
                   if (currentCave() == nullptr)
                       return std::string("-");
                   const auto& characters = gameCharacters();
                   return std::to_string(std::count_if(characters.begin(), characters.end(),
                                                       [](const Entity* entity)
                                                       { return dynamic_cast<const EndSoldier*>(entity) != nullptr; }));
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
    // The drawbridge's time in ms (-1 until it starts, 1800 once down).
    probes.add("level1.bridge", onLevel1([](const Level1& level) { return std::to_string(level.bridge->timeMs); }));
    // The skull's strength (23 at the start, 0 or less once broken).
    probes.add("level1.skull", onLevel1([](const Level1& level) { return std::to_string(level.skull->hits); }));
    // The music area the level last sent.
    probes.add("level1.music", onLevel1([](const Level1& level) { return std::to_string(level.music->lastArea); }));
    // The breakable wall's health (5 standing, 0 broken).
    probes.add("level1.wall",
               onLevel1([](const Level1& level)
                        { return level.wall != nullptr ? std::to_string(level.wall->health) : std::string("-"); }));
    // The side-view hero's sword (1 once given).
    probes.add("level1.sword", onLevel1(
                                   [](const Level1&)
                                   {
                                       const PlayerScroll* hero = currentScrollPlayer();
                                       return std::string(hero != nullptr && hero->hasSword ? "1" : "0");
                                   }));
    // 1 while a talk holds the player's input.
    probes.add("level1.talk",
               onLevel1([](const Level1&) { return std::to_string(GameManager::getInstance()->inputLock); }));
    // The blacksmith's current box.
    probes.add("level1.smith", onLevel1(
                                   [](const Level1& level) {
                                       return level.blacksmithNpc != nullptr
                                                  ? std::to_string(level.blacksmithNpc->current)
                                                  : std::string("-");
                                   }));
    // The flint: 0 lying, 1 wanted, 2 taken.
    probes.add("level1.flint", onLevel1(
                                   [](const Level1& level)
                                   {
                                       const Objects_Inventory* flint = level.flint;
                                       if (flint == nullptr)
                                           return std::string("-");
                                       return std::string(!flint->visible ? "2" : (flint->wanted ? "1" : "0"));
                                   }));
    // The double jump (1 once the rune is taken).
    probes.add("level1.rune", onLevel1(
                                  [](const Level1&)
                                  {
                                      const PlayerScroll* hero = currentScrollPlayer();
                                      return std::string(hero != nullptr && hero->hasDoubleJump ? "1" : "0");
                                  }));
    // How far ahead of the player's x the nearest trunk's left end lies (-1: none).
    probes.add("level1.ahead", onLevel1([](const Level1&) { return Probes::hundredths(trunkAhead()); }));
    // Seconds into the tentacles' cycle (hidden below 3, striking from 5.3 to 6.8 and 11.3 to 12.8).
    probes.add("level1.tentacle", onLevel1([](const Level1&) { return Probes::hundredths(tentacleCycle()); }));
    // The nearest live ice dragon's centre less the player's ("-" when none), and how many ice dragons are biting
    // or blowing their blast now.
    const auto nearestDragon = [](auto read)
    {
        return onLevel1(
            [read](const Level1&)
            {
                const IceDragon* dragon = nearestIceDragon();
                return dragon != nullptr ? read(dragon->bodies.front()->getPosition() - playerPosition())
                                         : std::string("-");
            });
    };
    probes.add("level1.dragon.dx", nearestDragon([](kinra::Vector2<float> d) { return Probes::hundredths(d.x); }));
    probes.add("level1.dragon.dy", nearestDragon([](kinra::Vector2<float> d) { return Probes::hundredths(d.y); }));
    probes.add("level1.dragons.biting",
               onLevel1([](const Level1&) { return std::to_string(iceDragonsAttacking(true)); }));
    probes.add("level1.dragons.blowing",
               onLevel1([](const Level1&) { return std::to_string(iceDragonsAttacking(false)); }));
    // The mine's state (0 intact, 1 countdown, 2 collapsed) while the first level is current.
    probes.add("mine.state",
               onLevel1([](const Level1& level)
                        { return level.mine != nullptr ? std::to_string(level.mine->state()) : std::string("-"); }));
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
