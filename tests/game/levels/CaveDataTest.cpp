// The generated cave section ("level2-2") against the places its level's code fixes: spawns over ground, the rock's
// way down, the arrow lanes, the climbing zones, the elevator shaft, the gates' passages and their ways up into the
// rock, and the way to the exit.
#include "levels/support/LevelGround.h"
#include "support/GameStateSupport.h"

#include "Physics/PhysicManager.h"
#include "datagen/LevelProducer.h"
#include "datagen/levels/LevelLayout.h"
#include "game/states/LevelSection.h"
#include "levelnumbers/Level2Cave.h"
#include "levelnumbers/Stalactites.h"
#include "support/PaintedGround.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace
{

struct Area
{
    const char* what;
    float left;
    float top;
    float right;
    float bottom;
};

struct Spot
{
    const char* what;
    float x;
    float y;
};

class CaveDataTest : public testing::Test
{
protected:
    void SetUp() override
    {
        kinra::PhysicManager::destroyInstance();
        ASSERT_TRUE(testsupport::writeLevelFiles(tree));
        section = std::make_unique<LevelSection>(datagen::LevelProducer::sectionPath("level2-2"));
        EXPECT_TRUE(section->loadColliders());
        ground = std::make_unique<testsupport::GroundShapes>(3);
    }
    void TearDown() override
    {
        ground.reset();
        section->unloadColliders();
        section.reset();
        kinra::PhysicManager::destroyInstance();
    }

    /// The first solid y at or below (x, y) in steps of 1 px, or 0 when none inside the world.
    float groundBelow(float x, float y) const
    {
        for (float probe = y; probe < 3600.f; probe += 1.f)
            if (ground->solidAt(x, probe))
                return probe;
        return 0.f;
    }

    /// The first solid point of area on a 5-px grid (edges included), or none.
    std::pair<bool, Spot> firstSolid(const Area& area) const
    {
        for (float x = area.left; x <= area.right; x += 5.f)
            for (float y = area.top; y <= area.bottom; y += 5.f)
                if (ground->solidAt(x, y))
                    return {true, Spot{area.what, x, y}};
        return {false, Spot{area.what, 0.f, 0.f}};
    }

    testsupport::DataTree tree;
    std::unique_ptr<LevelSection> section;
    std::unique_ptr<testsupport::GroundShapes> ground;
};

TEST_F(CaveDataTest, StartSpawnsAndStalactitesStandOverGroundInAScreen)
{
    std::vector<Spot> spots = {
        {"start", 150.f, 237.5f},    {"cave spider", 4070.f, 1680.f},  {"cave spider", 1585.f, 2590.f},
        {"soldier", 5475.f, 3270.f}, {"soldier", 6225.f, 3270.f},      {"soldier", 5475.f, 2610.f},
        {"soldier", 6225.f, 2610.f}, {"soldier", 5475.f, 2010.f},      {"soldier", 6225.f, 2010.f},
        {"soldier", 6225.f, 1510.f}, {"giant spider", 3000.f, 2690.f}, {"bonus", 2755.f, 1648.f},
        {"bonus", 4166.f, 3448.f},   {"bonus", 3691.f, 3065.f},        {"bonus", 2326.f, 2726.f},
        {"bonus", 5912.f, 3398.f},   {"bonus", 338.f, 613.f},          {"bonus", 4640.f, 1687.f},
    };
    // A stalactite's body hangs from half its picture's size off its place (the top of its triangle, a little in).
    namespace stalactites = levelnumbers::cave::stalactites;
    const float downX = levelnumbers::stalactites::PointedPicture.x / 2.f + 12.f;
    const float downY = levelnumbers::stalactites::PointedPicture.y / 2.f + 10.f;
    for (const levelnumbers::Point& single : stalactites::Singles)
        spots.push_back({"stalactite", single.x + downX, single.y + downY});
    for (int x = stalactites::FieldFirstX; x <= stalactites::FieldLastX; x += stalactites::FieldStep)
        spots.push_back({"stalactite field", static_cast<float>(x) + downX, stalactites::FieldY + downY});
    for (const Spot& spot : spots)
    {
        EXPECT_FALSE(ground->solidAt(spot.x, spot.y)) << spot.what << " inside the ground at " << spot.x;
        EXPECT_GT(groundBelow(spot.x, spot.y), 0.f) << spot.what << " over no ground at " << spot.x;
        EXPECT_NE(section->findZoneAt(spot.x, spot.y), nullptr) << spot.what << " outside the screens";
    }
}

TEST_F(CaveDataTest, EachEndSoldierSpawnsStandingOnItsGallery)
{
    // Its body (50 x 120) free of the ground and its feet on the gallery's top, within 1 px, under its whole width;
    // the last falls 10 px onto the arrival ledge, whose top the third climbing zone fixes.
    namespace soldiers = levelnumbers::cave::soldiers;
    for (std::size_t i = 0; i < std::size(soldiers::Places); ++i)
    {
        const levelnumbers::Point& place = soldiers::Places[i];
        const float x = place.x + soldiers::BodyRight;
        const float feet = place.y + soldiers::FeetBelow;
        const auto [solid, where] = firstSolid({"soldier's body", x - 25.f, feet - 120.f, x + 25.f, feet - 1.f});
        EXPECT_FALSE(solid) << "soldier " << i << " spawns in the ground at " << where.x << "," << where.y;
        const float fall = i + 1 == std::size(soldiers::Places) ? 10.f : 1.f;
        for (const float across : {x - 24.f, x, x + 24.f})
            EXPECT_NEAR(groundBelow(across, feet - 1.f), feet + fall / 2.f, fall / 2.f)
                << "soldier " << i << " at x " << across;
    }
}

TEST_F(CaveDataTest, MechanismsHaveTheirRoomFree)
{
    const Area areas[] = {
        // The rock: its circle at rest, then straight down to the chamber floor.
        {"rock at rest", 53.f, 2360.f, 233.f, 2540.f},
        {"rock's way down", 50.f, 2201.f, 240.f, 3399.f},
        {"rock trigger", 70.f, 3325.f, 470.f, 3375.f},
        {"way down from the start", 501.f, 361.f, 699.f, 1699.f},
        {"way down to the chamber", 501.f, 1731.f, 699.f, 3399.f},
        // Arrows fly left from x 4220 to the plank shaft's west wall.
        {"arrow lane 2494", 3901.f, 2494.f, 4240.f, 2494.f},
        {"arrow lane 2849", 3901.f, 2849.f, 4240.f, 2849.f},
        {"arrow lane 3134", 3901.f, 3134.f, 4240.f, 3134.f},
        // The climbing zones' inner sensors (the second one down to the lower corridor's floor).
        {"climbing zone 1", 4436.f, 1755.f, 4486.f, 2105.f},
        {"climbing zone 2", 5231.f, 1780.f, 5281.f, 3559.f},
        {"climbing zone 3", 6266.f, 1440.f, 6316.f, 1640.f},
        {"elevator shaft", 5731.f, 1601.f, 6157.f, 3559.f},
        // The hero (135 tall) standing on the arrived platform, whose top is at 1635, up to the arrival's ceiling.
        {"room over the arrived platform", 5731.f, 1441.f, 6157.f, 1600.f},
        // The gates' passages under the rock they rise into.
        {"key gate passage", 4306.f, 3401.f, 4354.f, 3559.f},
        {"lever gate passage", 4996.f, 1431.f, 5044.f, 1749.f},
        // The corridor under the stalactite field (their bodies x 2200-3850 hang from 2005), the drop at its east
        // end and the way off the drop's ledge, under the corridor, into the arena.
        {"under the stalactites", 2200.f, 2006.f, 3829.f, 2464.f},
        {"the drop", 3831.f, 2006.f, 3889.f, 2659.f},
        {"off the drop's ledge", 3700.f, 2516.f, 3889.f, 2659.f},
        {"arena", 2701.f, 2516.f, 3576.f, 2879.f},
        {"arena hole", 3578.f, 2800.f, 3811.f, 3099.f},
        // The chimney from the corridor's west end up to the tunnel of the bonus at 1648.
        {"chimney", 2101.f, 1601.f, 2194.f, 2464.f},
        {"bonus tunnel", 2196.f, 1601.f, 2809.f, 1759.f},
        {"exit", 6250.f, 1355.f, 6350.f, 1405.f},
        {"water columns 1", 4520.f, 2778.f, 4590.f, 3399.f},
        {"water columns 2", 4870.f, 2055.f, 4940.f, 2809.f},
    };
    for (const Area& area : areas)
    {
        const auto [solid, where] = firstSolid(area);
        EXPECT_FALSE(solid) << area.what << ": solid at " << where.x << "," << where.y;
    }
}

TEST_F(CaveDataTest, EachGatesWayUpLiesInsideRock)
{
    // What a gate's body sweeps as it rises from closed to the height where it goes: solid, and drawn as ground,
    // so that the gate rises into the rock (it is drawn behind the ground).
    namespace gates = levelnumbers::cave::gates;
    const datagen::LevelLayout layout = datagen::LevelLayout::of("level2-2");
    const testsupport::PaintedGround painted(layout);
    const struct
    {
        const char* what;
        levelnumbers::Rect gate;
        float top;
    } ways[] = {{"key gate", gates::KeyGate, gates::KeyGateTop}, {"lever gate", gates::LeverGate, gates::LeverGateTop}};
    for (const auto& way : ways)
    {
        const float left = way.gate.x - way.gate.width / 2.f;
        const float right = way.gate.x + way.gate.width / 2.f;
        const float highest = way.top - way.gate.height / 2.f;
        const float closed = way.gate.y - way.gate.height / 2.f;
        int open = 0;
        int undrawn = 0;
        int points = 0;
        for (float x = left + 0.5f; x < right; x += 2.f)
            for (float y = highest + 0.5f; y < closed; y += 2.f)
            {
                ++points;
                open += ground->solidAt(x, y) ? 0 : 1;
                undrawn += painted.ground(x, y) ? 0 : 1;
            }
        EXPECT_EQ(open, 0) << way.what << ": points of its way up (" << points << ") in open air";
        EXPECT_EQ(undrawn, 0) << way.what << ": points of its way up (" << points << ") not drawn as ground";
    }
}

TEST_F(CaveDataTest, TheElevatorsShaftHasItsFloorAndTheArrivalLedgeItsStep)
{
    // The platform rests just over the shaft's floor and arrives 35 px above the ledge, which meets the shaft.
    EXPECT_FLOAT_EQ(groundBelow(5944.f, 3555.f), 3560.f);
    EXPECT_FLOAT_EQ(groundBelow(6200.f, 1640.f), 1670.f);
    EXPECT_FALSE(ground->solidAt(6157.f, 1669.f));
    EXPECT_TRUE(ground->solidAt(6159.f, 1671.f));
}

TEST_F(CaveDataTest, TheExitIsReachableFromTheArrivalLedge)
{
    // Free cells of 10 px around the arrival ledge and the chimney, filled from above the ledge.
    const int left = 6160;
    const int top = 1100;
    const int right = 6400;
    const int bottom = 1670;
    const int cell = 10;
    std::set<std::pair<int, int>> seen;
    std::vector<std::pair<int, int>> open = {{6200, 1660}};
    bool reached = false;
    while (!open.empty() && !reached)
    {
        const auto [x, y] = open.back();
        open.pop_back();
        if (x < left || x > right || y < top || y > bottom || !seen.insert({x, y}).second)
            continue;
        if (ground->solidAt(static_cast<float>(x), static_cast<float>(y)))
            continue;
        reached = x >= 6250 && x <= 6350 && y >= 1355 && y <= 1405;
        for (const auto& [dx, dy] : {std::pair{cell, 0}, {-cell, 0}, {0, cell}, {0, -cell}})
            open.push_back({x + dx, y + dy});
    }
    EXPECT_TRUE(reached);
}

} // namespace
