#include "game/levels/cave/CaveElevator.h"

#include "Physics/ColliderObject.h"
#include "Physics/PhysicManager.h"
#include "Physics/Sensor.h"
#include "game/common/ProgramState.h"
#include "game/enemies/CaveLedgeSource.h"
#include "game/entities/EntityServices.h"
#include "game/entities/PhysicsGroups.h"
#include "game/entities/PlayerScroll.h"
#include "game/levels/Level2Cave.h"
#include "game/levels/cave/LeverAndPlate.h"
#include "game/states/BgmManager.h"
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

class CaveElevatorTest : public CaveFixture
{
};

TEST_F(CaveElevatorTest, ElevatorWaitsTwoSecondsOfGameTimeThenRisesToItsArrival)
{
    buildCave();
    deleteCharacters();
    GameManager* game = GameManager::getInstance();
    const std::size_t puzzle = bodiesIn(PhysicsGroup::CavePuzzle);
    cave->leverAndPlate().pull();

    LeverAndPlate::onPlateContact(cave->leverAndPlate().plate(), hero->body);
    ASSERT_TRUE(cave->elevator().riding());
    EXPECT_FALSE(inGroup(cave->elevator().walls()[0], PhysicsGroup::CavePuzzle));
    holdHeroAt(5944.f, 3400.f);
    game->frameTime = 0.25f;
    cave->update();
    EXPECT_TRUE(inGroup(cave->elevator().walls()[0], PhysicsGroup::CavePuzzle));
    EXPECT_TRUE(inGroup(cave->elevator().walls()[1], PhysicsGroup::CavePuzzle));
    EXPECT_EQ(BgmManager::getInstance()->level2CaveArea, 3);

    // A second touch does nothing.
    LeverAndPlate::onPlateContact(cave->leverAndPlate().plate(), hero->body);
    EXPECT_EQ(cave->bodyChanges().pending(), 0u);

    // Paused time does not count.
    game->paused = 1;
    for (int i = 0; i < 20; ++i)
        cave->update();
    game->paused = 0;
    EXPECT_FLOAT_EQ(cave->elevator().delay(), 1.75f);
    for (int i = 0; i < 7; ++i)
        cave->elevator().update();
    EXPECT_FLOAT_EQ(cave->elevator().delay(), 0.f);
    EXPECT_FLOAT_EQ(cave->elevator().platform()->getPosition().y, 3535.f);

    const kinra::PhysicObject* ledge = currentLedgeSource()->ledgeCollider();
    EXPECT_EQ(ledge, cave->elevator().platform());
    int frames = 0;
    while (cave->elevator().riding() && frames < 3000)
    {
        cave->elevator().update();
        ++frames;
        ASSERT_EQ(currentLedgeSource()->ledgeCollider(), ledge);
    }
    EXPECT_EQ(frames, 1880);
    EXPECT_TRUE(cave->elevator().arrived());
    EXPECT_FLOAT_EQ(cave->elevator().platform()->getPosition().y, 1655.f);
    EXPECT_FLOAT_EQ(cave->elevator().walls()[0]->getPosition().y, 3240.f - 1880.f);
    EXPECT_EQ(ledge->getPosition(), Vec(5943.f, 1655.f));

    // The walls are out; their group stays, empty of them.
    ASSERT_NE(kinra::PhysicManager::getInstance()->getGroup(PhysicsGroup::CavePuzzle), nullptr);
    EXPECT_EQ(bodiesIn(PhysicsGroup::CavePuzzle), puzzle);
    EXPECT_FALSE(inGroup(cave->elevator().walls()[0], PhysicsGroup::CavePuzzle));
    LeverAndPlate::onPlateContact(cave->leverAndPlate().plate(), hero->body);
    EXPECT_FALSE(cave->elevator().riding());

    // A rebuilt level rides again in the same group.
    buildCave();
    cave->leverAndPlate().pull();
    LeverAndPlate::onPlateContact(cave->leverAndPlate().plate(), hero->body);
    cave->update();
    EXPECT_EQ(bodiesIn(PhysicsGroup::CavePuzzle), puzzle + 2);
}

} // namespace
