// The maze's generated ground as the game reads it back: the top-view hero's body, flooded from its start, reaches
// the exit band, every silver-arrow box and every werewolf, and no wall stands within 30 px of a werewolf's start.
#include "levels/support/LevelGround.h"
#include "support/GameStateSupport.h"

#include "Physics/PhysicManager.h"
#include "datagen/LevelProducer.h"
#include "game/states/LevelSection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <vector>

namespace
{

constexpr int WorldWidth = 2560;
constexpr int WorldHeight = 1440;
/// The flood's step, in px.
constexpr int Step = 4;
constexpr float HeroHalf = 10.f;
const float HeroStart[] = {120.f, 170.f};
/// The body touches the exit (x 1900-2100, y up to 50) with its centre in this band.
constexpr float ExitLeft = 1900.f - HeroHalf;
constexpr float ExitRight = 2100.f + HeroHalf;
constexpr float ExitBottom = 50.f + HeroHalf;

const float WerewolfPoints[][2] = {{450, 700},  {510, 120},   {835, 355},  {1120, 320}, {492, 781},   {640, 1240},
                                   {805, 800},  {1165, 1295}, {1370, 700}, {1740, 130}, {1580, 490},  {2160, 340},
                                   {1436, 925}, {2205, 1260}, {1929, 720}, {2240, 735}, {1830, 1250}, {1790, 965}};
/// A werewolf's body: 50 x 50 centred 30 right of and below its point.
constexpr float WerewolfShift = 30.f;
constexpr float WerewolfHalf = 25.f;
constexpr float WerewolfClearance = 30.f;
/// The hero meets a werewolf when his centre comes this close to the werewolf's.
constexpr float MeetingDistance = 60.f;

const float SilverPoints[][2] = {{300, 250},   {655, 725},  {1000, 1260}, {330, 1120},
                                 {2490, 1120}, {1990, 200}, {1690, 1280}};

struct Box
{
    float left;
    float top;
    float right;
    float bottom;
};

class LabyrinthDataTest : public testing::Test
{
protected:
    void SetUp() override
    {
        kinra::PhysicManager::destroyInstance();
        ASSERT_TRUE(testsupport::writeLevelFiles(tree));
        LevelSection section(datagen::LevelProducer::sectionPath("labyrinth"));
        EXPECT_TRUE(section.loadColliders());
        const testsupport::GroundShapes ground(3);
        ASSERT_EQ(ground.notConvex(), 0);
        for (const auto& points : ground.shapes())
        {
            Box box{points.front().x, points.front().y, points.front().x, points.front().y};
            for (const auto& point : points)
            {
                box.left = std::min(box.left, point.x);
                box.top = std::min(box.top, point.y);
                box.right = std::max(box.right, point.x);
                box.bottom = std::max(box.bottom, point.y);
            }
            walls.push_back(box);
        }
        section.unloadColliders();
        ASSERT_GT(walls.size(), 5u);
        flood();
    }
    void TearDown() override { kinra::PhysicManager::destroyInstance(); }

    /// Whether some wall comes closer than gap to box (touching counts for a gap of 0).
    bool wallNear(const Box& box, float gap) const
    {
        for (const Box& wall : walls)
            if (wall.left < box.right + gap && box.left < wall.right + gap && wall.top < box.bottom + gap &&
                box.top < wall.bottom + gap)
                return true;
        return false;
    }

    /// Every place of the hero's body centre on the Step grid reachable from the start without touching a wall.
    void flood()
    {
        const int columns = WorldWidth / Step;
        const int rows = WorldHeight / Step;
        reached.assign(static_cast<std::size_t>(columns * rows), false);
        const auto free = [this](int i, int j)
        {
            const float x = static_cast<float>(i * Step);
            const float y = static_cast<float>(j * Step);
            return x - HeroHalf > 0.f && y - HeroHalf > 0.f && x + HeroHalf < WorldWidth &&
                   y + HeroHalf < WorldHeight &&
                   !wallNear(Box{x - HeroHalf, y - HeroHalf, x + HeroHalf, y + HeroHalf}, 0.f);
        };
        const int startI = static_cast<int>(HeroStart[0]) / Step;
        const int startJ = static_cast<int>(HeroStart[1]) / Step;
        ASSERT_TRUE(free(startI, startJ));
        std::deque<std::pair<int, int>> queue{{startI, startJ}};
        reached[static_cast<std::size_t>(startJ * columns + startI)] = true;
        while (!queue.empty())
        {
            const auto [i, j] = queue.front();
            queue.pop_front();
            const std::pair<int, int> around[] = {{i + 1, j}, {i - 1, j}, {i, j + 1}, {i, j - 1}};
            for (const auto& [ni, nj] : around)
            {
                if (ni < 0 || nj < 0 || ni >= columns || nj >= rows)
                    continue;
                const std::size_t at = static_cast<std::size_t>(nj * columns + ni);
                if (reached[at] || !free(ni, nj))
                    continue;
                reached[at] = true;
                queue.emplace_back(ni, nj);
            }
        }
    }

    /// Whether the flood reached a centre strictly inside the box.
    bool reachedInside(const Box& box) const
    {
        const int columns = WorldWidth / Step;
        for (int j = 0; j * Step < WorldHeight; ++j)
            for (int i = 0; i < columns; ++i)
            {
                const float x = static_cast<float>(i * Step);
                const float y = static_cast<float>(j * Step);
                if (reached[static_cast<std::size_t>(j * columns + i)] && x > box.left && x < box.right &&
                    y > box.top && y < box.bottom)
                    return true;
            }
        return false;
    }

    testsupport::DataTree tree;
    std::vector<Box> walls;
    std::vector<bool> reached;
};

TEST_F(LabyrinthDataTest, TheHeroReachesTheExitEveryPickUpAndEveryWerewolf)
{
    EXPECT_TRUE(reachedInside(Box{ExitLeft, 0.f, ExitRight, ExitBottom}));
    // A pick-up is taken with the body's centre inside (sx - 10, sx + 50) x (sy, sy + 50).
    for (const auto& point : SilverPoints)
        EXPECT_TRUE(reachedInside(Box{point[0] - 10.f, point[1], point[0] + 50.f, point[1] + 50.f}))
            << "silver arrow at " << point[0] << "," << point[1];
    for (const auto& point : WerewolfPoints)
    {
        const float x = point[0] + WerewolfShift;
        const float y = point[1] + WerewolfShift;
        EXPECT_TRUE(
            reachedInside(Box{x - MeetingDistance, y - MeetingDistance, x + MeetingDistance, y + MeetingDistance}))
            << "werewolf at " << point[0] << "," << point[1];
    }
}

TEST_F(LabyrinthDataTest, NoWallStandsNearAWerewolfsStart)
{
    for (const auto& point : WerewolfPoints)
    {
        const float x = point[0] + WerewolfShift;
        const float y = point[1] + WerewolfShift;
        const Box body{x - WerewolfHalf, y - WerewolfHalf, x + WerewolfHalf, y + WerewolfHalf};
        EXPECT_FALSE(wallNear(body, WerewolfClearance)) << "werewolf at " << point[0] << "," << point[1];
    }
}

} // namespace
