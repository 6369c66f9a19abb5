// Pool: the fire and electric floor patches, their growth, flames, end and contact.
#include "game/enemies/Pool.h"

#include "Core/DataManager.h"
#include "Physics/BoundingConvex.h"
#include "Physics/DynamicObject.h"
#include "game/entities/BodyPictures.h"
#include "game/entities/PhysicsGroups.h"
#include "game/entities/Player.h"
#include "game/states/GameManager.h"
#include "graphics/Sprite.h"
#include "support/EntitySupport.h"

#include "support/GeneratedPictures.h"
#include "support/Ink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{

class PoolTest : public testsupport::EntityFixture
{
protected:
    void SetUp() override
    {
        EntityFixture::SetUp();
        testsupport::registerFakeAnimation("pool_fire", 8, 100.f, 40, 60);
        testsupport::registerFakeAnimation("pool_electricity", 8, 100.f, 200, 60);
    }

    void TearDown() override
    {
        testsupport::deleteCharacters();
        EntityFixture::TearDown();
    }

    /// One update of pool with frame time dt.
    static void update(Pool* pool, float dt)
    {
        GameManager::getInstance()->frameTime = dt;
        pool->update();
    }

    static float width(const Pool* pool) { return testsupport::boundingSize(pool->bodies.front()).x; }
    static float left(const Pool* pool) { return pool->bodies.front()->getPosition().x - width(pool) / 2.f; }
    static float right(const Pool* pool) { return pool->bodies.front()->getPosition().x + width(pool) / 2.f; }

    static std::vector<float> flameXs(const Pool* pool)
    {
        std::vector<float> xs;
        for (const auto& flame : pool->flames)
            xs.push_back(flame->getPosition(1).x);
        return xs;
    }
};

// Its body declared as shown by what draws it: a fire pool's flames (its graphic a placeholder never drawn), an
// electric one's graphic.
TEST_F(PoolTest, AFireOnesBodyIsShownByItsFlamesAnElectricOnesByItsGraphic)
{
    for (const bool fire : {true, false})
    {
        SCOPED_TRACE(fire ? "fire" : "electric");
        Pool* pool = Pool::spawn(0, 250, kinra::Vector2<float>(1000.f, 500.f), fire);
        for (int i = 0; i < 10; ++i)
            update(pool, 0.025f);
        std::vector<const ombel::Sprite*> shown;
        if (fire)
            for (const auto& flame : pool->flames)
                shown.push_back(flame.get());
        else
            shown.push_back(pool->graphic);
        ASSERT_FALSE(shown.empty());
        BodyPictures pairs;
        pool->declareBodyPictures(pairs);
        ASSERT_EQ(pairs.size(), 1u);
        const BodyPictures::Pair& pair = pairs[0];
        EXPECT_EQ(std::string(pair.owner), "Pool");
        EXPECT_EQ(pair.flags, BodyPictures::None);
        ASSERT_EQ(pair.bodyCount, 1u);
        EXPECT_EQ(pairs.bodiesOf(pair)[0], pool->bodies.front());
        EXPECT_EQ(std::vector<const ombel::Sprite*>(pairs.picturesOf(pair), pairs.picturesOf(pair) + pair.pictureCount),
                  shown);
    }
}

TEST_F(PoolTest, ItIsMadeAsAThinPatchInThePoolsGroup)
{
    Pool* pool = Pool::spawn(0, 200, kinra::Vector2<float>(640.f, 580.f), false);
    const std::vector<Entity*>& characters = GameManager::getInstance()->characters;
    ASSERT_EQ(characters.back(), pool);
    kinra::PhysicObject* body = pool->bodies.front();
    EXPECT_EQ(pool->type, 4);
    EXPECT_EQ(pool->z, 100.f);
    EXPECT_EQ(pool->state, Pool::Made);
    EXPECT_EQ(body->getPhysicGroupId(), PhysicsGroup::BossPools);
    EXPECT_EQ(body->getUserData(), pool);
    EXPECT_EQ(body->getPosition().x, 640.f);
    EXPECT_EQ(body->getPosition().y, 580.f);
    EXPECT_EQ(testsupport::boundingSize(body).x, 1.f);
    EXPECT_EQ(testsupport::boundingSize(body).y, 25.f);
    EXPECT_EQ(pool->graphic->getAnimationName(), "pool_electricity");
    EXPECT_EQ(pool->graphic->getPosition(1).x, 640.f);
    EXPECT_TRUE(pool->flames.empty());
}

TEST_F(PoolTest, ItGrowsByLengthTimesTheFrameTimeTowardItsSide)
{
    struct Row
    {
        int direction;
        /// Which edge stays: -1 the left, 1 the right, 0 the centre.
        int fixedEdge;
    };
    for (const Row& row : {Row{1, 1}, Row{-1, -1}, Row{0, 0}})
    {
        Pool* pool = Pool::spawn(row.direction, 250, kinra::Vector2<float>(1000.f, 500.f), true);
        const float startLeft = left(pool);
        const float startRight = right(pool);
        update(pool, 0.025f);
        EXPECT_EQ(pool->state, Pool::Growing) << "the first update does not grow";
        EXPECT_EQ(width(pool), 1.f);
        int growing = 0;
        while (pool->state == Pool::Growing && growing < 100)
        {
            const float before = width(pool);
            update(pool, 0.025f);
            EXPECT_EQ(width(pool) - before, 6.f) << "250 x 0.025 s, truncated";
            ++growing;
        }
        EXPECT_EQ(growing, 42) << row.direction;
        EXPECT_EQ(pool->state, Pool::Full);
        EXPECT_EQ(width(pool), 253.f);
        if (row.fixedEdge == 1)
            EXPECT_EQ(right(pool), startRight);
        else if (row.fixedEdge == -1)
            EXPECT_EQ(left(pool), startLeft);
        else
            EXPECT_EQ(pool->bodies.front()->getPosition().x, 1000.f);
    }
}

TEST_F(PoolTest, AFrameTimeBelowOneOverLengthAddsNothing)
{
    Pool* pool = Pool::spawn(0, 250, kinra::Vector2<float>(1000.f, 500.f), false);
    update(pool, 0.025f);
    update(pool, 0.0039f);
    EXPECT_EQ(width(pool), 1.f);
    EXPECT_EQ(pool->state, Pool::Growing);
}

TEST_F(PoolTest, AnUnknownDirectionNeverGrows)
{
    Pool* pool = Pool::spawn(2, 250, kinra::Vector2<float>(1000.f, 500.f), true);
    EXPECT_TRUE(pool->flames.empty());
    for (int i = 0; i < 10; ++i)
        update(pool, 0.025f);
    EXPECT_EQ(width(pool), 1.f);
    EXPECT_EQ(pool->state, Pool::Growing);
}

TEST_F(PoolTest, FlamesOfATwoSidedPoolComeInPairsAroundTheCentre)
{
    Pool* pool = Pool::spawn(0, 250, kinra::Vector2<float>(1000.f, 500.f), true);
    EXPECT_EQ(flameXs(pool), std::vector<float>{1000.f});
    while (pool->state != Pool::Full)
        update(pool, 0.025f);
    // 253 wide: nine flames 253 / 9 apart, the first in the centre, then pairs further out each time.
    const std::vector<float> xs = flameXs(pool);
    ASSERT_EQ(xs.size(), 9u);
    EXPECT_EQ(xs[0], 1000.f);
    for (std::size_t i = 1; i + 1 < xs.size(); i += 2)
    {
        EXPECT_NEAR(xs[i] + xs[i + 1], 2000.f, 0.01f) << i;
        EXPECT_NEAR(xs[i + 1] - 1000.f, static_cast<float>((i + 1) / 2) * 253.f / 9.f, 0.01f) << i;
    }
}

TEST_F(PoolTest, FlamesOfAOneSidedPoolFollowItsGrowingSide)
{
    struct Row
    {
        int direction;
        std::vector<float> firstTwo;
    };
    // On the body from its fixed end (x 1000.5): after 9 growing updates 49 wide, two flames a half width apart.
    const Row rows[] = {{1, {988.25f, 963.75f}}, {-1, {1011.75f, 1036.25f}}};
    for (const Row& row : rows)
    {
        Pool* pool = Pool::spawn(row.direction, 250, kinra::Vector2<float>(1000.f, 500.f), true);
        EXPECT_EQ(flameXs(pool), std::vector<float>{1000.f});
        for (int i = 0; i < 9; ++i)
            update(pool, 0.025f);
        EXPECT_EQ(flameXs(pool), row.firstTwo) << row.direction;
        while (pool->state != Pool::Full)
            update(pool, 0.025f);
        const std::vector<float> xs = flameXs(pool);
        EXPECT_EQ(xs.size(), 9u) << "a flame each Spacing of width";
        for (std::size_t i = 1; i < xs.size(); ++i)
            EXPECT_EQ((xs[i] - xs[i - 1]) * static_cast<float>(row.direction) < 0.f, true) << i;
    }
}

TEST_F(PoolTest, AFirePoolsFlamesCoverItsBodyAsItGrows)
{
    // The fire wave (both ways, 2560 px at 64 px an update) and the demon's stroke (one side, 250 px): on every
    // update each end of the body lies within half a spacing of a flame's centre, no flame stands off the body,
    // and neighbours stand at most a spacing apart.
    struct Row
    {
        int direction;
        int length;
    };
    for (const Row& row : {Row{0, 2560}, Row{1, 250}, Row{-1, 250}})
    {
        Pool* pool = Pool::spawn(row.direction, row.length, kinra::Vector2<float>(1000.f, 500.f), true);
        int worstEnd = 0;
        int worstOff = 0;
        int worstGap = 0;
        for (int update = 0; update < 100 && pool->state != Pool::Full; ++update)
        {
            PoolTest::update(pool, 0.025f);
            std::vector<float> xs = flameXs(pool);
            std::sort(xs.begin(), xs.end());
            worstEnd = std::max(
                {worstEnd, static_cast<int>(xs.front() - left(pool)), static_cast<int>(right(pool) - xs.back())});
            worstOff = std::max(
                {worstOff, static_cast<int>(left(pool) - xs.front()), static_cast<int>(xs.back() - right(pool))});
            for (std::size_t i = 1; i < xs.size(); ++i)
                worstGap = std::max(worstGap, static_cast<int>(xs[i] - xs[i - 1]));
        }
        EXPECT_LE(worstEnd, 15) << row.direction;
        EXPECT_LE(worstOff, 0) << row.direction;
        EXPECT_LE(worstGap, 30) << row.direction;
        pool->alive = false;
    }
}

// What hurts the hero is what he sees: on every update as a fire pool grows, its flames, as generated, lie over its
// body's height within 3 px, and over its width but for the end ones' outer halves: each flame 40 px wide, the end ones
// half a spacing in from the body's ends, they reach past them by 20 px at most (while the body is one flame wide).
TEST_F(PoolTest, ItsFlamesLieOverItsBodyTheEndOnesAtMostHalfAFlamePastIt)
{
    // The flame as generated, in place of the fixture's.
    const datagen::AssetRow& row = *testsupport::generatedRow("pool_fire");
    ombel::DataManager::getInstance()->unloadAnimation("pool_fire");
    testsupport::registerGenerated(row);
    const std::vector<testsupport::Ink> inks = testsupport::inkOfFrames(row);
    for (const int direction : {0, 1, -1})
    {
        Pool* pool = Pool::spawn(direction, 250, kinra::Vector2<float>(1000.f, 500.f), true);
        float worstPast = 0.f;
        for (int update = 0; update < 100 && pool->state != Pool::Full; ++update)
        {
            PoolTest::update(pool, 0.025f);
            const testsupport::WorldBox body = testsupport::bodyBoxOf(*pool->bodies.front());
            for (const testsupport::Ink& ink : inks)
            {
                testsupport::WorldBox flames{INFINITY, -INFINITY, INFINITY, -INFINITY};
                for (const auto& flame : pool->flames)
                {
                    const testsupport::WorldBox drawn = testsupport::worldBoxOf(*flame, ink);
                    flames = {std::min(flames.left, drawn.left), std::max(flames.right, drawn.right),
                              std::min(flames.top, drawn.top), std::max(flames.bottom, drawn.bottom)};
                }
                EXPECT_LE(testsupport::beyondBox(body, flames), 3.f) << direction << ", update " << update;
                EXPECT_LE(std::max(body.top - flames.top, flames.bottom - body.bottom), 3.f)
                    << direction << ", update " << update;
                worstPast = std::max({worstPast, body.left - flames.left, flames.right - body.right});
            }
        }
        EXPECT_LE(worstPast, 20.f) << direction;
        EXPECT_GT(worstPast, 3.f) << direction << ": the end flames no longer reach past the body's ends";
        pool->alive = false;
    }
}

TEST_F(PoolTest, AnElectricPoolGrowsWithoutFlamesAndDrawsItsPicture)
{
    Pool* pool = Pool::spawn(0, 200, kinra::Vector2<float>(1000.f, 500.f), false);
    while (pool->state != Pool::Full)
        update(pool, 0.025f);
    EXPECT_TRUE(pool->flames.empty());
    draws.clear();
    pool->draw();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws.front().kind, "pool");
}

// What hurts the hero is what he sees: from its first frame to its full 200 px, every frame of an electric pool's
// picture, as generated, lies over its body within 3 px on every side, no wider and no narrower.
TEST_F(PoolTest, AnElectricPoolsPictureCoversItsBodyAsItGrows)
{
    Pool* pool = Pool::spawn(0, 200, kinra::Vector2<float>(640.f, 580.f), false);
    const std::vector<testsupport::Ink> inks = testsupport::inkOfFrames(*testsupport::generatedRow("pool_electricity"));
    for (int frame = 0; frame < 60; ++frame)
    {
        const testsupport::WorldBox body = testsupport::bodyBoxOf(*pool->bodies.front());
        for (std::size_t i = 0; i < inks.size(); ++i)
        {
            const testsupport::WorldBox picture = testsupport::worldBoxOf(*pool->graphic, inks[i]);
            EXPECT_LE(testsupport::beyondBox(body, picture), 3.f) << "body beyond frame " << i << " at " << width(pool);
            EXPECT_LE(testsupport::beyondBox(picture, body), 3.f) << "frame " << i << " beyond a body " << width(pool);
        }
        if (pool->state == Pool::Full)
            break;
        update(pool, 0.025f);
    }
    EXPECT_EQ(pool->state, Pool::Full);
}

TEST_F(PoolTest, AFirePoolDrawsItsFlamesFromTheLast)
{
    Pool* pool = Pool::spawn(0, 250, kinra::Vector2<float>(1000.f, 500.f), true);
    while (pool->state != Pool::Full)
        update(pool, 0.025f);
    draws.clear();
    pool->draw();
    std::vector<float> drawn;
    for (const DrawRecord& record : draws)
        drawn.push_back(record.position.x);
    std::vector<float> expected = flameXs(pool);
    std::reverse(expected.begin(), expected.end());
    EXPECT_EQ(drawn, expected);
}

TEST_F(PoolTest, AFullPoolEndsOnceThreeSecondsOld)
{
    // Ticks of 62.5 ms: a step of 15 px, full at the 18th update (width 256), 3 s old at the 48th.
    Pool* pool = Pool::spawn(0, 250, kinra::Vector2<float>(1000.f, 500.f), true);
    for (int i = 0; i < 18; ++i)
        update(pool, 0.0625f);
    EXPECT_EQ(pool->state, Pool::Full);
    for (int i = 18; i < 47; ++i)
        update(pool, 0.0625f);
    EXPECT_EQ(pool->state, Pool::Full);
    update(pool, 0.0625f);
    EXPECT_EQ(pool->state, Pool::Ending);
    EXPECT_TRUE(pool->alive);
    tick(0.0625f);
    const std::vector<Entity*>& characters = GameManager::getInstance()->characters;
    EXPECT_EQ(std::find(characters.begin(), characters.end(), pool), characters.end());
}

TEST_F(PoolTest, TouchingTheHeroHurtsHimOnceAndEndsIt)
{
    Pool* pool = Pool::spawn(0, 250, kinra::Vector2<float>(1000.f, 500.f), true);
    kinra::DynamicObject wall(new kinra::BoundingConvex(10.f, 10.f));
    wall.physicGroupId = PhysicsGroup::LevelColliders;
    kinra::DynamicObject hero(new kinra::BoundingConvex(10.f, 10.f));
    hero.physicGroupId = PhysicsGroup::PlayerBody;
    const int health = currentPlayer()->health;
    Pool::onPoolContact(pool->bodies.front(), &wall);
    EXPECT_TRUE(pool->alive);
    Pool::onPoolContact(pool->bodies.front(), &hero);
    EXPECT_FALSE(pool->alive);
    Pool::onPoolContact(pool->bodies.front(), &hero);
    EXPECT_EQ(currentPlayer()->health, health - 1);
}

} // namespace
