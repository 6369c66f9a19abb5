/*
 * Lists the physics bodies of whichever side-view level is the current state, each paired with the
 * picture that shows it. One function tests the state against each level class in turn, and the
 * branch that matches reads that level's parts and appends an entry per body. Branches may append
 * null bodies freely, because one pass at the end drops them.
 */
#include "tests/e2e/LevelBodies.h"

#include "Physics/ColliderObject.h"
#include "Physics/DynamicObject.h"
#include "Physics/Sensor.h"
#include "game/enemies/Boss.h"
#include "game/enemies/GiantSpider.h"
#include "game/entities/Entity.h"
#include "game/entities/EntityServices.h"
#include "game/entities/Mine.h"
#include "game/entities/Web.h"
#include "game/levels/Level1.h"
#include "game/levels/Level2Cave.h"
#include "game/levels/Level2Forest.h"
#include "game/levels/LevelBoss.h"
#include "game/levels/cave/CaveElevator.h"
#include "game/levels/cave/CavePlanks.h"
#include "game/levels/cave/GatesAndKey.h"
#include "game/levels/cave/RollingRock.h"
#include "game/levels/cave/SpiderArena.h"
#include "game/levels/level1/DragonSkull.h"
#include "game/levels/level1/Drawbridge.h"
#include "game/levels/level1/MineHandOff.h"
#include "game/states/StateManager.h"

#include <algorithm>

namespace e2e
{

std::vector<LevelBody> levelBodies()
{
    std::vector<LevelBody> bodies;
    const MotherState* state = StateManager::getInstance()->currentState;
    // A dynamic_cast of a null pointer gives null, so with no current state, or one of another
    // class, every branch fails and the list comes back empty.
    if (const auto* level = dynamic_cast<const Level1*>(state))
    {
        if (const DragonSkull* skull = level->skull.get())
        {
            // Without its entity the skull still gets an entry, with a null picture, so its
            // collider stays in the list.
            bodies.push_back(
                {"DragonSkull", skull->entity != nullptr ? skull->entity->graphic : nullptr, skull->collider});
            // The ramp and the step have no picture of their own: the section's rock is to show them.
            bodies.push_back({"SkullRamp", nullptr, skull->ramp});
            bodies.push_back({"SkullStep", nullptr, skull->step});
        }
        if (const Drawbridge* bridge = level->bridge.get())
            bodies.push_back({"Drawbridge", bridge->sprite, bridge->collider});
        if (level->mine != nullptr)
        {
            const Mine& mine = level->mine->mine();
            bodies.push_back({"MineBoulder", mine.rock != nullptr ? mine.rock->graphic : nullptr, mine.rockCollider});
        }
    }
    else if (const auto* forest = dynamic_cast<const Level2Forest*>(state))
    {
        bodies.push_back({"ForestBarrier", forest->barrierPicture(), forest->barrier});
    }
    else if (const auto* cave = dynamic_cast<const Level2Cave*>(state))
    {
        const CaveElevator& elevator = cave->elevator();
        bodies.push_back({"CaveElevator", elevator.platformSprite(), elevator.platform()});
        // The same index reads both lists, so there must be at least as many wall sprites as
        // walls.
        for (std::size_t i = 0; i < elevator.walls().size(); ++i)
            bodies.push_back({"CaveElevatorSide", elevator.wallSprites()[i], elevator.walls()[i]});
        const GatesAndKey& gates = cave->gatesAndKey();
        bodies.push_back({"CaveKeyGate", gates.keyGateSprite(), gates.keyGate()});
        bodies.push_back({"CaveLeverGate", gates.leverGateSprite(), gates.leverGate()});
        // The rock gives two entries under one name and picture, one for its solid body and one
        // for its kill zone.
        bodies.push_back({"CaveRock", cave->rock().sprite(), cave->rock().body()});
        bodies.push_back({"CaveRock", cave->rock().sprite(), cave->rock().killZone()});
        for (std::size_t i = 0; i < CavePlanks::Count; ++i)
            bodies.push_back({"CavePlank", cave->planks().sprite(i), cave->planks().body(i)});
        bodies.push_back({"SpiderArenaWall", cave->arena().wallSprite(), cave->arena().wall()});
        for (const Entity* entity : gameCharacters())
        {
            // The large spider dying: its body goes with it.
            if (const auto* spider = dynamic_cast<const GiantSpider*>(entity))
                bodies.push_back({"GiantSpider", spider->graphic, spider->body.object, true, spider->health <= 0});
            // Its webs fly among the characters.
            if (const auto* web = dynamic_cast<const Web*>(entity))
                bodies.push_back({"Web", nullptr, web->body});
        }
    }
    else if (const auto* arena = dynamic_cast<const LevelBoss*>(state))
    {
        // Only the first body is marked as the character: with three bodies the flags are true,
        // false, false. At health 0 or less all of them are marked gone, yet they stay in the list
        // for the caller to skip.
        if (const Boss* boss = Boss::getExistingInstance(); boss != nullptr)
            for (const kinra::PhysicObject* body : boss->bodies)
                bodies.push_back({"Boss", boss->graphic, body, body == boss->bodies.front(), boss->health <= 0});
        for (std::size_t i = 0; i < arena->platforms.size(); ++i)
            bodies.push_back({"ArenaPlatform", arena->slabPicture(i), arena->platforms[i]});
    }
    // Only the body is tested, so an entry with a null picture, such as SkullRamp, stays. If the
    // key gate is null and the lever gate stands, CaveKeyGate goes and CaveLeverGate keeps its
    // place in the order.
    bodies.erase(
        std::remove_if(bodies.begin(), bodies.end(), [](const LevelBody& body) { return body.body == nullptr; }),
        bodies.end());
    return bodies;
}

} // namespace e2e
