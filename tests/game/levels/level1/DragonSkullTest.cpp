#include "game/levels/level1/DragonSkull.h"

#include "Core/DataManager.h"
#include "Physics/ColliderObject.h"
#include "Physics/Sensor.h"
#include "game/enemies/Skeleton.h"
#include "game/entities/Character.h"
#include "game/entities/FallingStone.h"
#include "game/entities/PhysicsGroups.h"
#include "game/entities/PlayerScroll.h"
#include "game/entities/WaterDrop.h"
#include "game/levels/Level1.h"
#include "game/states/GameManager.h"
#include "graphics/Sprite.h"
#include "levels/support/FirstLevelFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>

namespace
{

using testsupport::countOf;
using testsupport::inGroup;

class DragonSkullTest : public testsupport::FirstLevelFixture
{
};

TEST_F(DragonSkullTest, SkullLosesAPointPerHalfSecondOfSwordAndCrumblesOnce)
{
    Level1* level = buildLevel();
    removeEnemies();
    // Out of the skeletons' area, so that only the skull runs.
    holdHeroAt(7850.f, 1800.f);
    ombel::DataManager* data = ombel::DataManager::getInstance();
    auto showsImage = [&](const char* name)
    { return level->skull->sprite->getImage().get() == data->getImage(name).get(); };
    ASSERT_TRUE(showsImage("Crane0"));
    ASSERT_TRUE(inGroup(level->skull->collider, PhysicsGroup::LevelColliders));

    kinra::Sensor* sword = probe(PhysicsGroup::PlayerSword, kinra::Vector2<float>(10320.f, 2000.f));
    struct Stage
    {
        int strength;
        const char* image;
    };
    const Stage stages[] = {{19, "Crane1"}, {15, "Crane2"}, {11, "Crane3"}, {7, "Crane4"}, {3, "Crane5"}};
    std::set<int> seen;
    int frames = 0;
    int crumbles = 0;
    const ombel::Sprite* last = level->skull->sprite;
    while (level->skull->wave != 2 && frames < 23 * 25)
    {
        frame();
        ++frames;
        seen.insert(level->skull->hits);
        if (level->skull->sprite != last)
        {
            last = level->skull->sprite;
            if (level->skull->sprite->getAnimation() == data->getAnimation("Anim_Skull", ""))
                ++crumbles;
            else
            {
                const Stage* stage = std::find_if(std::begin(stages), std::end(stages),
                                                  [&](const Stage& s) { return showsImage(s.image); });
                ASSERT_NE(stage, std::end(stages));
                EXPECT_EQ(level->skull->hits, stage->strength) << stage->image;
            }
        }
    }
    // The five pictures consume a point each: 18 points of 0.5 s at 25 ms a frame after the first frame, which
    // steps no time (sums of floats may need one frame more a point).
    EXPECT_GE(frames, 18 * 20 + 1);
    EXPECT_LE(frames, 18 * 21 + 1);
    EXPECT_EQ(crumbles, 1);
    // The points a picture consumes are never seen.
    for (int consumed : {20, 16, 12, 8, 4})
        EXPECT_EQ(seen.count(consumed), 0u) << consumed;
    EXPECT_FALSE(inGroup(level->skull->collider, PhysicsGroup::LevelColliders));
    EXPECT_EQ(level->skull->wave, 2);

    const ombel::Sprite* crumbling = level->skull->sprite;
    for (int i = 0; i < 40; ++i)
        frame();
    EXPECT_EQ(level->skull->sprite, crumbling);
    EXPECT_LE(level->skull->hits, 0);
    releaseBody(sword);
    probes.clear();
}

TEST_F(DragonSkullTest, SwordOnTheSkullSensorChangesOnlyTheSkullsStrength)
{
    Level1* level = buildLevel();
    removeEnemies();
    holdHeroAt(7850.f, 1800.f);
    const std::size_t characters = GameManager::getInstance()->characters.size();
    auto lasting = []()
    {
        const std::vector<Entity*>& objects = GameManager::getInstance()->objects;
        return objects.size() - countOf<WaterDrop>(objects) - countOf<FallingStone>(objects);
    };
    const std::size_t objects = lasting();
    const int wallHealth = level->wall->health;
    const int heroHealth = hero->health;
    // The sensor carries the level, not an entity: the sword's own callback must leave it alone.
    EXPECT_EQ(level->skull->sensor->getUserData(), static_cast<void*>(level->skull.get()));
    EXPECT_EQ(Entity::fromUserData(level->skull->sensor->getUserData()), nullptr);
    kinra::Sensor* sword = probe(PhysicsGroup::PlayerSword, kinra::Vector2<float>(10320.f, 2000.f));
    sword->collisionCallback = &PlayerScroll::onSwordContact;
    for (int i = 0; i < 45; ++i)
        frame();
    EXPECT_EQ(level->skull->hits, 21);
    EXPECT_EQ(level->wall->health, wallHealth);
    EXPECT_EQ(hero->health, heroHealth);
    EXPECT_EQ(GameManager::getInstance()->characters.size(), characters);
    EXPECT_EQ(lasting(), objects);
}

TEST_F(DragonSkullTest, SkeletonsComeAtOnceAndEvery3Point1SecondsUntilTheSkullBreaks)
{
    Level1* level = buildLevel();
    removeEnemies();
    GameManager* game = GameManager::getInstance();
    holdHeroAt(9000.f, 1800.f);
    frame();
    EXPECT_EQ(level->skull->wave, 0);
    EXPECT_EQ(countOf<Skeleton>(game->characters), 0u);

    holdHeroAt(10100.f, 1700.f);
    scriptedRand = {0, 0, 0}; // the drops' two draws, then the weapon: sword
    frame();
    EXPECT_EQ(level->skull->wave, 1);
    ASSERT_EQ(countOf<Skeleton>(game->characters), 1u);
    const auto* first = dynamic_cast<Skeleton*>(game->characters.back());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->weapon, Skeleton::Sword);

    // He leaves the area: the waves go on. A skeleton is made on the frames that restart the timer.
    std::vector<int> madeAt;
    for (int i = 1; i <= 300; ++i)
    {
        holdHeroAt(7850.f, 1800.f);
        frame();
        if (level->skull->waveTimer == 0.f)
            madeAt.push_back(i);
    }
    ASSERT_EQ(madeAt.size(), 2u);
    const int framesToNext = madeAt[0];
    // 3.1 s at 25 ms a frame: the 125th frame after the first passes 3.1 (sums of floats may need one more).
    EXPECT_GE(framesToNext, 124);
    EXPECT_LE(framesToNext, 126);
    EXPECT_GE(madeAt[1] - madeAt[0], 124);
    EXPECT_LE(madeAt[1] - madeAt[0], 126);

    level->skull->hits = 0;
    frame();
    EXPECT_EQ(level->skull->wave, 2);
    const std::size_t now = countOf<Skeleton>(game->characters);
    for (int i = 0; i < 200; ++i)
        frame();
    EXPECT_LE(countOf<Skeleton>(game->characters), now);
}

} // namespace
