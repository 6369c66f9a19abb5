// The prison's generated ground: the corridor band the hero and the guards walk in holds no collider.
#include "levels/support/LevelGround.h"
#include "support/GameStateSupport.h"

#include "Physics/PhysicManager.h"
#include "datagen/LevelProducer.h"
#include "game/states/LevelSection.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{

class PrisonDataTest : public testing::Test
{
protected:
    void SetUp() override
    {
        kinra::PhysicManager::destroyInstance();
        ASSERT_TRUE(testsupport::writeLevelFiles(tree));
    }
    void TearDown() override { kinra::PhysicManager::destroyInstance(); }

    testsupport::DataTree tree;
};

TEST_F(PrisonDataTest, NoColliderReachesIntoTheHerosBand)
{
    // The hero's body (100 x 30 on his position, x 110-3790, y 546-681) and the guards walking in: x 60-3840,
    // y 520-705. A collider there would push the body that follows the hero.
    const float left = 60.f;
    const float top = 520.f;
    const float right = 3840.f;
    const float bottom = 705.f;

    LevelSection section(datagen::LevelProducer::sectionPath("level3"));
    EXPECT_TRUE(section.loadColliders());
    const testsupport::GroundShapes ground(3);
    ASSERT_FALSE(ground.shapes().empty());
    for (const auto& shape : ground.shapes())
    {
        const auto byX =
            std::minmax_element(shape.begin(), shape.end(), [](const auto& a, const auto& b) { return a.x < b.x; });
        const auto byY =
            std::minmax_element(shape.begin(), shape.end(), [](const auto& a, const auto& b) { return a.y < b.y; });
        const bool overlaps =
            byX.first->x < right && byX.second->x > left && byY.first->y < bottom && byY.second->y > top;
        EXPECT_FALSE(overlaps) << "collider " << byX.first->x << "," << byY.first->y << " - " << byX.second->x << ","
                               << byY.second->y;
    }
    // Every corner of the hero's reach lies in a camera zone.
    for (float x : {110.f, 3790.f})
        for (float y : {546.f, 681.f})
            EXPECT_NE(section.findZoneAt(x, y), nullptr) << x << "," << y;
    section.unloadColliders();
}

} // namespace
