#include "game/levels/labyrinth/MazeBats.h"

#include "game/levels/Labyrinth.h"
#include "graphics/Sprite.h"
#include "levels/support/MazeFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

/// Degrees in [0, 360), as the sprite keeps them.
float turn(float degrees)
{
    const float wrapped = std::fmod(degrees, 360.f);
    return wrapped < 0.f ? wrapped + 360.f : wrapped;
}

class MazeBatsTest : public testsupport::MazeFixture
{
};

TEST_F(MazeBatsTest, BatFlightsStopAtTheEndHeightOrOutsideTheBandAndTurnWithTheirWay)
{
    Labyrinth* maze = buildMaze();
    // Bat 0 from entry 0 (233, 1440) to end entry 1 (642, 1440): along the bottom edge; the others straight down
    // from (642, 0) to (642, 1440) at half size.
    scriptedRand = {0, 1, 0};
    for (int i = 1; i < 6; ++i)
        scriptedRand.insert(scriptedRand.end(), {1, 1, 1});
    holdHeroAt(2000.f, 700.f);
    maze->bats->update();
    ASSERT_TRUE(scriptedRand.empty());
    MazeBats::Flight& along = maze->bats->flights[0];
    MazeBats::Flight& down = maze->bats->flights[1];
    EXPECT_TRUE(along.flying);
    EXPECT_EQ(along.sprite->getPosition(1), kinra::Vector2<float>(234.f, 1440.f));
    EXPECT_FLOAT_EQ(turn(along.sprite->getRotation()), turn(-90.f));
    EXPECT_EQ(down.sprite->getPosition(1), kinra::Vector2<float>(642.f, 1.f));
    EXPECT_FLOAT_EQ(down.sprite->getScale().x, 0.5f);
    EXPECT_FLOAT_EQ(turn(down.sprite->getRotation()), 0.f);
    EXPECT_EQ(takeDraws("bat").size(), 6u);

    // The next frame the bat along the edge is at its end's height: it stops, yet moves and shows once more.
    maze->bats->update();
    EXPECT_FALSE(along.flying);
    EXPECT_TRUE(down.flying);
    EXPECT_EQ(along.sprite->getPosition(1), kinra::Vector2<float>(235.f, 1440.f));
    EXPECT_EQ(takeDraws("bat").size(), 6u);

    struct Turn
    {
        kinra::Vector2<float> direction;
        float rotation;
    };
    // Right or straight up or down: the angle negated; left: as it is.
    const Turn turns[] = {{{1.f, 0.f}, -90.f},
                          {{-1.f, 0.f}, 90.f},
                          {{0.f, -1.f}, -180.f},
                          {{-0.6f, -0.8f}, 143.13f},
                          {{0.6f, -0.8f}, -143.13f}};
    for (const Turn& row : turns)
    {
        down.direction = row.direction;
        down.sprite->setPosition(kinra::Vector2<float>(642.f, 700.f), 1);
        scriptedRand = {1, 1, 1};
        maze->bats->update();
        EXPECT_NEAR(turn(down.sprite->getRotation()), turn(row.rotation), 0.01f)
            << row.direction.x << "," << row.direction.y;
    }

    // Leaving the band: at -10 or 1500 the flight ends and the bat is not drawn.
    struct Band
    {
        float y;
        kinra::Vector2<float> direction;
        bool flying;
    };
    const Band band[] = {
        {-8.f, {0.f, -1.f}, true}, {-9.f, {0.f, -1.f}, false}, {1498.f, {0.f, 1.f}, true}, {1499.f, {0.f, 1.f}, false}};
    for (const Band& row : band)
    {
        down.flying = true;
        down.end = kinra::Vector2<float>(642.f, 5000.f);
        down.direction = row.direction;
        down.sprite->setPosition(kinra::Vector2<float>(642.f, row.y), 1);
        scriptedRand = {1, 1, 1};
        takeDraws("bat");
        maze->bats->update();
        EXPECT_EQ(down.flying, row.flying) << row.y;
        int drawnThere = 0;
        for (const DrawRecord& record : takeDraws("bat"))
            drawnThere += record.position.x == 642.f && record.position.y == row.y + row.direction.y ? 1 : 0;
        EXPECT_EQ(drawnThere, row.flying ? 1 : 0) << row.y;
    }
    scriptedRand.clear();
}

TEST_F(MazeBatsTest, TheBatSoundPlaysForABatWithinFiftyOfTheHero)
{
    Labyrinth* maze = buildMaze();
    for (MazeBats::Flight& bat : maze->bats->flights)
    {
        bat.flying = true;
        bat.end = kinra::Vector2<float>(0.f, -1000.f);
        bat.direction = kinra::Vector2<float>(0.f, -1.f);
        bat.sprite->setPosition(kinra::Vector2<float>(233.f, 1000.f), 1);
    }
    struct Row
    {
        float distance;
        int plays;
    };
    const Row rows[] = {{50.f, 6}, {50.5f, 0}, {0.f, 6}};
    for (const Row& row : rows)
    {
        for (MazeBats::Flight& bat : maze->bats->flights)
            bat.sprite->setPosition(kinra::Vector2<float>(233.f, 1000.f), 1);
        // The bats move one up first.
        holdHeroAt(233.f + row.distance, 999.f);
        plays(maze->bats->sound.get());
        maze->bats->update();
        EXPECT_EQ(plays(maze->bats->sound.get()), row.plays) << row.distance;
    }
}

} // namespace
