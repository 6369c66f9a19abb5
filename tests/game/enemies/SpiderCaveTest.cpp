/*
 * Checks when a hanging spider shoots, by placing its body around a fixed hero and calling
 * update() by hand. All the timing rests on one value, shotTimer: it starts at 0.92, is set to
 * 1.92 by an update out of range, grows by the frame time in range, and returns to 0 with a shot
 * once it passes 3.36. Shots are seen as arrows added to the GameManager's objects. The frame time
 * and the pause flag also live in the GameManager, so they are set before the updates they should
 * affect.
 */
#include "game/enemies/SpiderCave.h"
#include "Physics/BoundingShape.h"
#include "Physics/DynamicObject.h"
#include "Physics/Rectangle.h"
#include "datagen/AssetTable.h"
#include "game/entities/Arrow.h"
#include "game/entities/EntityConstants.h"
#include "game/entities/PhysicsGroups.h"
#include "game/entities/PlayerScroll.h"
#include "game/states/GameManager.h"
#include "graphics/AnimationControl.h"
#include "graphics/Sprite.h"
#include "support/ScrollWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

const char* const Attack = "Araignee_attaque";
// Its coordinates and the offsets used below are exact in a float, so a body placed 199.75 px away
// is neither rounded onto the 200 px limit nor past it.
const kinra::Vector2<float> Hero(1000.f, 932.f);

/// A spider updated by hand, its body placed from the scroll world's hero held at Hero.
class SpiderCaveTest : public testsupport::ScrollWorld
{
protected:
    void SetUp() override
    {
        ScrollWorld::SetUp();
        testsupport::registerFakeAnimation(Attack, 8, 100.f, 60, 90);
        place(Spot::Floor);
        // The world is not ticked in these tests, so the hero stays exactly here and offsets from
        // Hero remain true.
        hero->body->setPosition(Hero, true);
        GameManager::getInstance()->frameTime = 0.0625f;
    }

    /// Puts the spider's body at the hero's centre plus offset.
    static void put(SpiderCave& spider, const kinra::Vector2<float>& offset)
    {
        spider.bodies.front()->setPosition(Hero + offset, true);
    }

    static bool playing(const SpiderCave& spider)
    {
        const ombel::AnimationControl* control = spider.graphic->getAnimationControl();
        return control != nullptr && control->isPlaying();
    }

    static std::vector<Entity*>& objects() { return GameManager::getInstance()->objects; }
};

TEST_F(SpiderCaveTest, ItLoadsItsAnimationFileAsTheGeneratorWritesIt)
{
    const std::vector<std::string> files = SpiderCave::assetFiles();
    // Asserted, not just expected, because front() on an empty list would be undefined.
    ASSERT_EQ(files.size(), 1u);
    const datagen::AssetRow* row = datagen::AssetTable::standard().find(files.front());
    ASSERT_NE(row, nullptr) << files.front();
    EXPECT_EQ(row->names.front(), Attack);
}

TEST_F(SpiderCaveTest, ItHangsStillOnOneBodyShowingItsAttackStoppedAndFacingLeft)
{
    SpiderCave spider;
    EXPECT_EQ(spider.type, EntityType::Enemy);
    EXPECT_TRUE(spider.alive);
    EXPECT_EQ(spider.health, 1);
    EXPECT_EQ(spider.shotTimer, 0.92f);
    ASSERT_EQ(spider.bodies.size(), 1u);
    const auto* body = dynamic_cast<const kinra::DynamicObject*>(spider.bodies.front());
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(body->gravityEnabled);
    // The constructor takes no position and puts the body here itself, which is why the other
    // tests move it with put() before they update.
    EXPECT_EQ(body->getPosition(), kinra::Vector2<float>(4745.f, 426.f));
    EXPECT_EQ(body->getLinearVelocity(), kinra::Vector2<float>(0.f, 0.f));
    EXPECT_EQ(body->getPhysicGroupId(), PhysicsGroup::EnemyBodies);
    EXPECT_EQ(body->collisionCallback, nullptr);
    EXPECT_EQ(body->getUserData(), &spider);
    EXPECT_EQ(testsupport::boundingSize(body), kinra::Vector2<float>(30.f, 70.f));
    EXPECT_EQ(spider.graphic->getAnimationName(), Attack);
    EXPECT_FALSE(playing(spider));
    EXPECT_TRUE(spider.graphic->isFlipX());
}

TEST_F(SpiderCaveTest, ItsRangeIsOneSidedOnXAndStrictOnY)
{
    struct Case
    {
        /// The spider's body from the hero.
        kinra::Vector2<float> offset;
        bool inRange;
    };
    // On x the spider is in range below 2000 px right of the hero and has no limit on his left, as
    // -5000 shows. On y it must be less than 200 px away, above or below.
    const Case cases[] = {
        {{1999.f, 0.f}, true},     {{2000.f, 0.f}, false},     {{-5000.f, 0.f}, true},   {{0.f, 200.f}, false},
        {{0.f, -200.f}, false},    {{0.f, 199.75f}, true},     {{0.f, -199.75f}, true},  {{1999.f, 199.75f}, true},
        {{-5000.f, -200.f}, false}, {{2500.f, 0.f}, false},
    };
    for (const Case& c : cases)
    {
        SpiderCave spider;
        put(spider, c.offset);
        spider.update();
        // The timer tells the two outcomes apart after a single update: in range it grows from
        // 0.92 to 0.9825, out of range it becomes 1.92.
        EXPECT_EQ(spider.shotTimer, c.inRange ? 0.92f + 0.0625f : 1.92f) << c.offset.x << " " << c.offset.y;
    }
}

TEST_F(SpiderCaveTest, ItShoots1Point44SecondsAfterThePlayerComesIntoRangeThenEvery3Point36SecondsAlwaysLeft)
{
    struct Case
    {
        float dt;
        /// The spider's body from the hero once in range.
        kinra::Vector2<float> offset;
        /// The in-range update of the first shot (counted from 1), then updates between shots.
        int first;
        int period;
    };
    // The first update whose timer passes 1.44 s, then 3.36 s.
    const Case cases[] = {
        {0.0625f, {500.f, 0.f}, 24, 54},
        {0.0625f, {-500.f, 100.f}, 24, 54},
        {0.125f, {500.f, -100.f}, 12, 27},
        {0.25f, {-1500.f, 0.f}, 6, 14},
    };
    for (const Case& c : cases)
    {
        GameManager::getInstance()->frameTime = c.dt;
        SpiderCave spider;
        // One update out of range sets the timer to 1.92; without it the count would start from
        // the constructor's 0.92 and the first shot would come a second later.
        put(spider, {2500.f, 0.f});
        spider.update();
        put(spider, c.offset);
        const kinra::Vector2<float> centre = spider.bodies.front()->getPosition();
        std::vector<int> shots;
        for (int update = 1; update <= c.first + 2 * c.period; ++update)
        {
            // Arrows of earlier shots and cases stay in the list, so a shot is recognised by
            // growth, not by the list being filled.
            const std::size_t before = objects().size();
            spider.update();
            if (objects().size() == before)
            {
                // In range the attack plays from 1 s on the timer. It therefore starts at once on
                // entering with 1.92, and after a shot stands still until the 16th update of
                // 0.0625 s.
                EXPECT_EQ(playing(spider), spider.shotTimer >= 1.f) << c.dt << " " << update;
                continue;
            }
            shots.push_back(update);
            ASSERT_EQ(objects().size(), before + 1);
            const auto* shot = dynamic_cast<const Arrow*>(objects().back());
            ASSERT_NE(shot, nullptr);
            // The velocity is the same for spiders on the hero's left, whose arrows fly away from
            // him.
            EXPECT_EQ(shot->velocity, kinra::Vector2<float>(-500.f, 0.f));
            EXPECT_EQ(kinra::Vector2<float>(shot->x, shot->y), centre + kinra::Vector2<float>(-50.f, 0.f));
            EXPECT_EQ(shot->z, 100.f);
            EXPECT_EQ(shot->bodies.front()->getPhysicGroupId(), PhysicsGroup::TrapArrows);
            EXPECT_EQ(spider.shotTimer, 0.f);
        }
        EXPECT_EQ(shots, (std::vector<int>{c.first, c.first + c.period, c.first + 2 * c.period})) << c.dt;
    }
}

TEST_F(SpiderCaveTest, ItsFirstShotFromConstructionComesAfter2Point44Seconds)
{
    SpiderCave spider;
    put(spider, {500.f, 0.f});
    int first = 0;
    for (int update = 1; update <= 60 && first == 0; ++update)
    {
        spider.update();
        if (!objects().empty())
            first = update;
    }
    // From 0.92 the timer needs 2.44 s: 39 updates give 2.4375 s, 40 give 2.5 s.
    EXPECT_EQ(first, 40);
}

TEST_F(SpiderCaveTest, OutOfRangeOrPausedItNeverShoots)
{
    struct Case
    {
        kinra::Vector2<float> offset;
        bool paused;
    };
    const Case cases[] = {{{2000.f, 0.f}, false}, {{0.f, 300.f}, false}, {{500.f, 0.f}, true}};
    for (const Case& c : cases)
    {
        GameManager::getInstance()->paused = c.paused ? 1 : 0;
        SpiderCave spider;
        put(spider, c.offset);
        // 200 updates are 12.5 s, time for several shots if the timer ran. The paused spider is in
        // range, so only the pause holds it back.
        for (int update = 0; update < 200; ++update)
        {
            spider.update();
            if (c.paused)
                continue;
            // Out of range the sprite is remade each frame, stopped on its first frame and facing left.
            EXPECT_NE(spider.graphic, nullptr);
            EXPECT_EQ(spider.graphic->getAnimationName(), Attack);
            EXPECT_FALSE(playing(spider));
            EXPECT_EQ(spider.graphic->getAnimationControl()->getCurrentFrame(), 0);
            EXPECT_TRUE(spider.graphic->isFlipX());
            EXPECT_EQ(spider.shotTimer, 1.92f);
        }
        EXPECT_TRUE(objects().empty()) << c.offset.x << " " << c.offset.y << " " << c.paused;
    }
    // The GameManager is shared, so the flag is cleared again for whatever runs next.
    GameManager::getInstance()->paused = 0;
}

TEST_F(SpiderCaveTest, ItDrawsItsSpriteCentredOnItsBodyAndKeepsItsPlacedPosition)
{
    SpiderCave spider;
    placeEntity(&spider, 3000.f, 800.f, 0.f);
    const kinra::Vector2<float> placed(spider.x, spider.y);
    // The body now lies at (1500, 932), away from the placed position. The sprite has to follow
    // the body, while x and y must come through update() and draw() unchanged.
    put(spider, {500.f, 0.f});
    spider.update();
    spider.draw();
    EXPECT_EQ(spider.graphic->getRelativeOrigin(), kinra::Vector2<float>(0.5f, 0.5f));
    EXPECT_EQ(spider.graphic->getPosition(1), spider.bodies.front()->getPosition());
    EXPECT_EQ(kinra::Vector2<float>(spider.x, spider.y), placed);
}

} // namespace
