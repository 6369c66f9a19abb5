/*
 * Runs a single update of the cave's water traps with hand-set timers and a constant random
 * source, then picks the jets out of the game manager's objects and checks their launch place,
 * motion and contact setup.
 */
#include "game/levels/cave/WaterTraps.h"

#include "Physics/DynamicObject.h"
#include "game/common/ProgramState.h"
#include "game/entities/EntityServices.h"
#include "game/entities/Particule.h"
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

class WaterTrapsTest : public CaveFixture
{
};

TEST_F(WaterTrapsTest, JetsAreLaunchedFromTheirColumnsWithTheirContactRule)
{
    buildCave();
    deleteCharacters();
    // With every draw 0 the launch is repeatable; the fixture's TearDown removes this source
    // again.
    setGameRandSource([]() { return 0; });
    holdHeroAt(6200.f, 2500.f);
    cave->waterTraps().timers().second = 5.f;
    cave->waterTraps().timers().jet = 0.5f;
    GameManager::getInstance()->frameTime = 0.01f;
    cave->waterTraps().update();
    std::vector<float> columns;
    for (Entity* entity : GameManager::getInstance()->objects)
    {
        auto* jet = dynamic_cast<Particule*>(entity);
        // Particles without a body are mist, not jets, so they are skipped.
        if (jet == nullptr || !jet->hasBody)
            continue;
        auto* body = dynamic_cast<kinra::DynamicObject*>(jet->bodies.front());
        ASSERT_NE(body, nullptr);
        columns.push_back(body->getPosition().x);
        EXPECT_FLOAT_EQ(body->getPosition().y, 2055.f);
        EXPECT_EQ(body->getPhysicGroupId(), PhysicsGroup::CaveObjects);
        EXPECT_EQ(body->collisionCallback, &Particule::onContact);
        EXPECT_TRUE(body->gravityEnabled);
        EXPECT_FLOAT_EQ(body->maxSpeed, 500.f);
        EXPECT_EQ(body->getLinearVelocity(), Vec(0.f, 100.f));
        EXPECT_FLOAT_EQ(jet->floorY, 2810.f);
        // Here velocity[0] holds a world x ten to the right of the body, not a speed: 4880 for the
        // jet at 4870.
        EXPECT_FLOAT_EQ(jet->velocity[0], body->getPosition().x + 10.f);
    }
    // Also catches an update that launches nothing, when the loop's checks never run; the order is
    // that of the objects list.
    EXPECT_EQ(columns, (std::vector<float>{4870.f, 4905.f, 4940.f}));
}

} // namespace
