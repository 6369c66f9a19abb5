/*
 * Counts how the cave's arrow traps build up time and shoot, by calling their update by hand with
 * a fixed frame time of half a second. The fixture builds the level, the characters are deleted,
 * and the hero is held in place so that only his position and the number of updates matter. The
 * arrows are then read back from the game's object list.
 */
#include "game/levels/cave/ArrowTraps.h"

#include "game/entities/Arrow.h"
#include "game/entities/PhysicsGroups.h"
#include "game/levels/Level2Cave.h"
#include "game/states/GameManager.h"
#include "levels/cave/support/CaveFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

using Vec = kinra::Vector2<float>;
using namespace testsupport;

class ArrowTrapsTest : public CaveFixture
{
};

std::vector<const Arrow*> arrows()
{
    std::vector<const Arrow*> found;
    for (const Entity* entity : GameManager::getInstance()->objects)
        if (const auto* arrow = dynamic_cast<const Arrow*>(entity))
            found.push_back(arrow);
    return found;
}

TEST_F(ArrowTrapsTest, EachTrapShootsLeftFromItsSlotOnceItsPeriodHasPassedAndStartsAgain)
{
    buildCave();
    deleteCharacters();
    holdHeroAt(4000.f, 2500.f);
    GameManager::getInstance()->frameTime = 0.5f;
    ArrowTraps& traps = cave->arrowTraps();

    // 1 s: no period has passed yet (the middle trap's is 1 s, and it must be passed).
    traps.update();
    traps.update();
    EXPECT_TRUE(arrows().empty());
    traps.update();
    ASSERT_EQ(arrows().size(), 1u);
    // The third update brings the middle timer to 1.5 s, past its period of 1 s, so it shoots and
    // starts again from 0 instead of keeping the extra half second.
    EXPECT_FLOAT_EQ(traps.timers()[1], 0.f);
    EXPECT_FLOAT_EQ(traps.timers()[0], 1.5f);

    // 2.5 s: the outer two shoot.
    traps.update();
    traps.update();
    const std::vector<const Arrow*> shot = arrows();
    // The middle timer is back at exactly 1 s here, which is not past its period, so it adds no
    // second arrow.
    ASSERT_EQ(shot.size(), 3u);
    std::vector<float> heights;
    for (const Arrow* arrow : shot)
    {
        EXPECT_FLOAT_EQ(arrow->x, 4220.f);
        EXPECT_LT(arrow->velocity.x, 0.f);
        EXPECT_FLOAT_EQ(arrow->velocity.y, 0.f);
        EXPECT_EQ(arrow->bodies.front()->getPhysicGroupId(), PhysicsGroup::TrapArrows);
        heights.push_back(arrow->y);
    }
    EXPECT_EQ(heights, (std::vector<float>{2849.f, 2494.f, 3134.f}));
}

TEST_F(ArrowTrapsTest, TimersRunOnlyWhileTheHeroIsStrictlyInsideTheBand)
{
    // The first two values are the band's own edges, which count as outside.
    const float outside[] = {3000.f, 5500.f, 2000.f, 6000.f};
    for (const float x : outside)
    {
        buildCave();
        deleteCharacters();
        holdHeroAt(x, 2500.f);
        GameManager::getInstance()->frameTime = 0.5f;
        // Ten updates make 5 s, longer than each trap's period.
        for (int i = 0; i < 10; ++i)
            cave->arrowTraps().update();
        EXPECT_TRUE(arrows().empty()) << x;
        EXPECT_FLOAT_EQ(cave->arrowTraps().timers()[1], 0.f) << x;
    }
}

} // namespace
