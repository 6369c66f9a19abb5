/*
 * Covers the cave's key and the gate it opens. The key sensor gives the hero his level flag once
 * the spider's fight is won, and the gate then needs that flag, the interact input and the hero
 * standing beside it. Once opening, the gate climbs a little with each round until its top, where
 * its body is removed.
 */
#include "game/levels/cave/GatesAndKey.h"

#include "Physics/ColliderObject.h"
#include "Physics/Sensor.h"
#include "game/common/ProgramState.h"
#include "game/enemies/GiantSpider.h"
#include "game/entities/EntityServices.h"
#include "game/entities/PhysicsGroups.h"
#include "game/entities/PlayerScroll.h"
#include "game/levels/Level2Cave.h"
#include "game/states/GameManager.h"
#include "game/states/StateManager.h"
#include "levels/cave/support/CaveFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace
{

using Vec = kinra::Vector2<float>;
using namespace testsupport;

class GatesAndKeyTest : public CaveFixture
{
};

TEST_F(GatesAndKeyTest, KeyIsGivenOnlyOnceTheSpiderIsDead)
{
    buildCave();
    GatesAndKey::onKeyContact(cave->gatesAndKey().keySensor(), hero->body);
    EXPECT_FALSE(hero->levelFlag);

    // The spider's end marks the fight won.
    spiderFightState = 1;
    // Deleting the characters deletes the spider too, and with the fight under way its end sets
    // both the defeat flag and state 2.
    deleteCharacters();
    EXPECT_TRUE(spiderDefeated);
    EXPECT_EQ(spiderFightState, 2);
    GatesAndKey::onKeyContact(cave->gatesAndKey().keySensor(), hero->body);
    EXPECT_TRUE(hero->levelFlag);
}

TEST_F(GatesAndKeyTest, KeyGateOpensOnlyForTheHeroBesideItWithTheKey)
{
    // The limits are strict: x between 4130 and 4330, y above 3400. So 4130, 4330 and a y of 3400
    // are refused, while 4131, 3401 and 4329 pass.
    struct Row
    {
        float x;
        float y;
        bool key;
        bool interact;
        bool opens;
    };
    const Row rows[] = {
        {4200.f, 3500.f, false, true, false}, {4200.f, 3500.f, true, false, false}, {4130.f, 3500.f, true, true, false},
        {4330.f, 3500.f, true, true, false},  {4200.f, 3400.f, true, true, false},  {4131.f, 3401.f, true, true, true},
        {4329.f, 3500.f, true, true, true},
    };
    for (const Row& row : rows)
    {
        buildCave();
        holdHeroAt(row.x, row.y);
        hero->levelFlag = row.key;
        gatesOnce(row.interact);
        EXPECT_EQ(cave->gatesAndKey().keyGateOpening(), row.opens) << row.x << ", " << row.y;
        // The gate already takes its first step of 2 in the round that opens it, from 3500 to
        // 3498.
        EXPECT_FLOAT_EQ(cave->gatesAndKey().keyGate()->getPosition().y, row.opens ? 3498.f : 3500.f)
            << row.x << ", " << row.y;
    }
}

TEST_F(GatesAndKeyTest, KeyGateRisesTwoAFrameAndGoesAtItsTop)
{
    buildCave();
    const std::size_t gates = bodiesIn(PhysicsGroup::CaveGates);
    holdHeroAt(4200.f, 3500.f);
    hero->levelFlag = true;
    gatesOnce(true);
    // From 3500 to 3210: 145 steps of 2, then it goes.
    for (int i = 1; i < 145; ++i)
        gatesOnce(false);
    ASSERT_NE(cave->gatesAndKey().keyGate(), nullptr);
    EXPECT_FLOAT_EQ(cave->gatesAndKey().keyGate()->getPosition().y, 3210.f);
    // The gate still exists at its top; it takes one more round to remove it and clear the
    // pointer.
    gatesOnce(false);
    EXPECT_EQ(cave->gatesAndKey().keyGate(), nullptr);
    EXPECT_EQ(bodiesIn(PhysicsGroup::CaveGates), gates - 1);
}

} // namespace
