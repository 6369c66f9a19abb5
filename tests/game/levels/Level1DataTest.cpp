// The generated ground of the first level against what the level places: every spawn in the air and over ground,
// the trunks' lane, the mine's second way out, the tunnel closed by the breakable wall, the drawbridge over the
// ice-block ledge, the skull's face in the sword's reach, the ice cave's ledges up to the upper way.
#include "levels/support/LevelGround.h"
#include "support/GameStateSupport.h"

#include "Physics/PhysicManager.h"
#include "datagen/LevelProducer.h"
#include "game/states/LevelSection.h"
#include "levelnumbers/Level1.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{

/// A body the level makes at a placing point: its size and where its centre lies from the point.
struct Spawn
{
    const char* what;
    float x;
    float y;
    float width;
    float height;
    float dx;
    float dy;
    bool falls;
};

// Centre offsets are half the generated picture of each kind (placeEntity).
const Spawn Spawns[] = {
    {"chick", 3160, 1700, 60, 60, 200, 200, true},
    {"chick", 4760, 1700, 60, 60, 200, 200, true},
    {"crystal dragon", 17511, 2500, 70, 70, 150, 100, true},
    {"crystal dragon", 17027, 2640, 70, 70, 150, 100, true},
    {"crystal dragon", 17486, 2900, 70, 70, 150, 100, true},
    {"crystal dragon", 17466, 3400, 70, 70, 150, 100, true},
    {"ice dragon", 7159, 0, 130, 100, 160, 100, true},
    {"ice dragon", 7260, 800, 130, 100, 160, 100, true},
    {"ice dragon", 8860, 0, 130, 100, 160, 100, true},
    {"ice dragon", 9660, 30, 130, 100, 160, 100, true},
    {"ice dragon", 6660, 600, 130, 100, 160, 100, true},
    {"skeleton", 9150, 1400, 60, 170, 75, 90, true},
    {"bat", 17650, 2000, 60, 40, 40, 30, false},
    {"bat", 17200, 3130, 60, 40, 40, 30, false},
    {"bat", 17700, 3100, 60, 40, 40, 30, false},
    {"bat", 16690, 3335, 60, 40, 40, 30, false},
};

namespace River = levelnumbers::level1::river;

class Level1DataTest : public testing::Test
{
protected:
    void SetUp() override
    {
        kinra::PhysicManager::destroyInstance();
        ASSERT_TRUE(testsupport::writeLevelFiles(tree));
        section = std::make_unique<LevelSection>(datagen::LevelProducer::sectionPath("level1"));
        EXPECT_TRUE(section->loadColliders());
        ground = std::make_unique<testsupport::GroundShapes>(3);
    }
    void TearDown() override
    {
        section->unloadColliders();
        kinra::PhysicManager::destroyInstance();
    }

    /// No solid point on a 5-px grid of the rectangle, 1 px inside its edges (bodies may touch).
    bool clear(float x0, float y0, float x1, float y1) const
    {
        for (float x = x0 + 1.f; x <= x1 - 1.f; x += 5.f)
            for (float y = y0 + 1.f; y <= y1 - 1.f; y += 5.f)
                if (ground->solidAt(x, y))
                    return false;
        return true;
    }

    /// The first solid y below y at x, or the world's bottom.
    float groundBelow(float x, float y) const
    {
        while (y < 3600.f && !ground->solidAt(x, y))
            y += 1.f;
        return y;
    }

    testsupport::DataTree tree;
    std::unique_ptr<LevelSection> section;
    std::unique_ptr<testsupport::GroundShapes> ground;
};

TEST_F(Level1DataTest, EverySpawnStartsInTheAirAndTheFallingOnesLandOnGroundOutsideTheHazards)
{
    for (const Spawn& spawn : Spawns)
    {
        const float cx = spawn.x + spawn.dx;
        const float cy = spawn.y + spawn.dy;
        const float left = cx - spawn.width / 2.f;
        const float right = cx + spawn.width / 2.f;
        const float bottom = cy + spawn.height / 2.f;
        EXPECT_TRUE(clear(left, cy - spawn.height / 2.f, right, bottom)) << spawn.what << " at " << spawn.x;
        EXPECT_NE(section->findZoneAt(cx, cy), nullptr) << spawn.what << " at " << spawn.x;
        if (!spawn.falls)
            continue;
        // Lands where its middle meets the ground, well inside the world, on no hurting band.
        const float landing = groundBelow(cx, bottom);
        EXPECT_LT(landing, 3600.f) << spawn.what << " at " << spawn.x;
        for (const levelnumbers::Rect& band : levelnumbers::level1::hazards::Bands)
        {
            const float left = band.x - band.width / 2.f;
            const float top = band.y - band.height / 2.f;
            const bool overBand = cx >= left && cx <= left + band.width;
            EXPECT_FALSE(overBand && landing >= top && landing <= top + band.height + 1.f)
                << spawn.what << " at " << spawn.x << " lands in a hazard";
        }
    }
}

TEST_F(Level1DataTest, TheTrunksLaneHoldsNothingSolid)
{
    EXPECT_TRUE(clear(River::Head, 2300.f, River::End, River::BedBandY));
    // The bed below it, under the hazard band, and both banks.
    EXPECT_TRUE(ground->solidAt(13000.f, River::BedBandY + River::BedBandHeight / 2.f + 1.f));
    EXPECT_FALSE(ground->solidAt(13000.f, River::BedBandY + River::BedBandHeight / 2.f - 1.f));
    EXPECT_TRUE(ground->solidAt(River::Head - 60.f, 2701.f));
    EXPECT_TRUE(ground->solidAt(River::End + 90.f, 2701.f));
}

TEST_F(Level1DataTest, TheBottomGalleryOpensEastPastTheBoulder)
{
    namespace Mine = levelnumbers::level1::mine;
    // A hero's height above the bottom gallery's floor, from the west hole to its east end, then above the bat cave's
    // ledge a step below it.
    const float floor = groundBelow(16000.f, 2700.f);
    EXPECT_TRUE(clear(15600.f, floor - 140.f, 16700.f, floor - 1.f));
    EXPECT_TRUE(clear(16700.f, 2845.f - 140.f, 17250.f, 2844.f));
    EXPECT_LE(floor, 2845.f);
    // The top gallery is shut once the boulder is down: it rests on its floor there.
    EXPECT_EQ(groundBelow(Mine::Rock.x, Mine::RockStopY), Mine::RockStopY + Mine::RockDrawnSide / 2.f);
    // The holes lead down from the top gallery to the bottom one.
    for (float x : {15650.f, 16550.f})
        EXPECT_EQ(groundBelow(x, 1600.f), floor) << x;
}

TEST_F(Level1DataTest, TheBreakableWallClosesTheTunnelFromItsRockToItsFloor)
{
    namespace Wall = levelnumbers::level1::wall;
    // Across the wall's width the tunnel's rock comes down to its top and the floor lies at its face's foot.
    for (const float x :
         {Wall::Body.x - Wall::Body.width / 2.f + 1.f, Wall::Body.x, Wall::Body.x + Wall::Body.width / 2.f - 1.f})
    {
        EXPECT_TRUE(ground->solidAt(x, Wall::Top - 1.f)) << x;
        EXPECT_EQ(groundBelow(x, Wall::Top + 1.f), Wall::Floor) << x;
    }
}

TEST_F(Level1DataTest, TheFallenBridgeSpansThePitAboveTheIceBlockLedge)
{
    // Down, the plank lies from (7266, 1905) to (7740, 1980): from the left bank's top to the far floor's.
    EXPECT_TRUE(ground->solidAt(7260.f, 1906.f));
    EXPECT_FALSE(ground->solidAt(7260.f, 1904.f));
    EXPECT_TRUE(ground->solidAt(7745.f, 1981.f));
    // A hero standing on the ledge under the ice block (top 135 above his feet, less 3 at his hexagon's sides)
    // stays below the fallen plank's lower edge.
    const float ledge = groundBelow(7650.f, 1900.f);
    for (float x = 7600.f; x <= 7740.f; x += 10.f)
    {
        const float plankCentre = 1905.f + (x - 7266.f) * 75.f / 474.f;
        EXPECT_GT(ledge - 132.f, plankCentre + 7.6f) << x;
    }
    // The upright plank (1500 to 1980) and the pillar above it seal the way.
    EXPECT_TRUE(ground->solidAt(7750.f, 1499.f));
    EXPECT_TRUE(ground->solidAt(7750.f, 800.f));
}

TEST_F(Level1DataTest, TheIceCaveLedgesClimbToTheUpperFloorThroughTheShelfsGap)
{
    // The tops the hero climbs, each a double jump above the last: the floor, 1700 west (with a dip where a boulder
    // lands), 1400 east, 1100 west, 800 east, the upper floor.
    const struct
    {
        float x;
        float top;
    } steps[] = {{6800, 2000}, {6720, 1700}, {7050, 1400}, {6940, 1100}, {7050, 800}, {7175, 560}};
    for (const auto& step : steps)
        EXPECT_EQ(groundBelow(step.x, step.top - 140.f), step.top) << step.x;
    // From the east end of the ledge at 1100 a hero (45 wide, 135 tall) rises clear between the western shelf and
    // the ledge at 800, past both.
    EXPECT_TRUE(clear(6915.f, 800.f - 140.f, 6960.f, 1099.f));
}

TEST_F(Level1DataTest, TheSwordReachesTheSkullsFaceFromItsLedge)
{
    // The hero at the ledge's east end: body centre 67.5 above his feet, sword circle (radius 45) 32.5 ahead and
    // 20 up; the skull's face is x 10130 from y 2000 to 2095.
    const float feet = groundBelow(10110.f, 2000.f);
    const float swordX = 10130.f - 22.5f + 32.5f;
    const float swordY = feet - 67.5f - 20.f;
    EXPECT_GE(swordX + 45.f, 10130.f);
    EXPECT_GT(swordY + 45.f, 2000.f);
    EXPECT_LT(swordY - 45.f, 2095.f);
    // Under the step (down to 1835) a hero passes once the skull is gone; the step and the rock leave no way over.
    EXPECT_GE(groundBelow(10375.f, 1840.f) - 1835.f, 140.f);
    EXPECT_TRUE(ground->solidAt(10500.f, 1400.f));
}

} // namespace
