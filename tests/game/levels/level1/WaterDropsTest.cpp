/*
 * Feeds scripted random numbers to the water drop spawner and checks whether a drop appears and
 * where. The first number decides on the spawn, the second picks the point, and a paused game
 * changes neither.
 */
#include "game/levels/level1/WaterDrops.h"

#include "Physics/PhysicObject.h"
#include "game/entities/WaterDrop.h"
#include "game/states/GameManager.h"
#include "levels/support/FirstLevelFixture.h"

#include <gtest/gtest.h>

namespace
{

using testsupport::countOf;

class WaterDropsTest : public testsupport::FirstLevelFixture
{
};

TEST_F(WaterDropsTest, WaterDropsAtTheDrawnPointAlsoWhilePaused)
{
    buildLevel();
    removeEnemies();
    holdHeroAt(3000.f, 1800.f);
    GameManager* game = GameManager::getInstance();
    struct Row
    {
        int r1;
        int r2;
        bool paused;
        bool spawns;
    };
    // The rows fit a spawn when r1 % 100 is below 15: 14 and 114 spawn, 15 and 99 do not. For r2,
    // 39 % 20 picks point 19.
    const Row rows[] = {{14, 3, false, true},
                        {15, 3, false, false},
                        {114, 39, false, true},
                        {99, 0, false, false},
                        {0, 19, true, true}};
    for (const Row& row : rows)
    {
        game->paused = row.paused ? 1 : 0;
        const std::size_t before = countOf<WaterDrop>(game->objects);
        scriptedRand = {row.r1, row.r2};
        WaterDrops::spawn();
        // Both numbers are drawn even when no drop comes.
        EXPECT_TRUE(scriptedRand.empty());
        ASSERT_EQ(countOf<WaterDrop>(game->objects), before + (row.spawns ? 1u : 0u)) << row.r1;
        if (row.spawns)
        {
            // The count asserted above has just grown, so the last object is the new drop.
            const Entity* drop = game->objects.back();
            const kinra::Vector2<float> centre = drop->bodies[0]->getPosition();
            const float* point = WaterDrops::Points[row.r2 % 20];
            EXPECT_NEAR(centre.x, point[0], 30.f) << row.r1;
            EXPECT_NEAR(centre.y, point[1], 30.f) << row.r1;
        }
    }
    game->paused = 0;
}

} // namespace
