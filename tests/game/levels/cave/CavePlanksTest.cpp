#include "game/levels/cave/CavePlanks.h"

#include "Physics/ColliderObject.h"
#include "Physics/DynamicObject.h"
#include "game/common/ProgramState.h"
#include "game/entities/EntityServices.h"
#include "game/entities/PhysicsGroups.h"
#include "game/entities/PlayerScroll.h"
#include "game/levels/Level2Cave.h"
#include "game/levels/cave/RollingRock.h"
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

class CavePlanksTest : public CaveFixture
{
};

TEST_F(CavePlanksTest, TouchedPlankFallsHalfASecondLaterAndNeverComesBack)
{
    buildCave();
    GameManager::getInstance()->frameTime = 0.125f;
    // Any body: the rock here.
    CavePlanks::onContact(cave->planks().body(1), cave->rock().body());
    for (int i = 0; i < 4; ++i)
        cave->planks().update();
    EXPECT_TRUE(cave->planks().body(1)->isActive());
    cave->planks().update();
    EXPECT_FALSE(cave->planks().body(1)->isActive());
    for (int i = 0; i < 20; ++i)
        cave->planks().update();
    EXPECT_FALSE(cave->planks().body(1)->isActive());
    EXPECT_TRUE(cave->planks().body(0)->isActive());
    EXPECT_TRUE(cave->planks().body(2)->isActive());
    EXPECT_FLOAT_EQ(cave->planks().body(1)->getAngle(), 44.f);
    EXPECT_FLOAT_EQ(cave->planks().body(0)->getAngle(), -44.f);
}

} // namespace
