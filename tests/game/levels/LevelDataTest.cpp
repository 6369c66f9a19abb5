// The generated level data against each section's design facts: names and group, keys, screens, ground read back
// through the game's loaders, starts, floors and exits inside the screens, far layers over every view.
#include "levels/support/LevelGround.h"
#include "support/GameStateSupport.h"

#include "Physics/BoundingConvex.h"
#include "Physics/ColliderObject.h"
#include "Physics/DynamicObject.h"
#include "Physics/PhysicGroup.h"
#include "Physics/PhysicManager.h"
#include "Physics/SvgShapeReader.h"
#include "datagen/LevelProducer.h"
#include "datagen/levels/LevelLayout.h"
#include "datagen/levels/ScreenCutter.h"
#include "game/common/KeyValueText.h"
#include "game/entities/PhysicsGroups.h"
#include "game/states/LevelSection.h"
#include "game/states/StateManager.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace
{

// A walkable stretch of ground, from one x to another, with the y of its surface. Y grows
// downward, so the ground lies at greater y than top and the hero stands at smaller y.
struct Span
{
    // The checks probe one pixel inside each end, because neighbouring floors may share an x: in
    // level1 one floor ends at 1400 and the next begins there at another height.
    float from;
    float to;
    float top;
};

// An upright rectangle given by its top-left corner and size. It holds the exits of the sheets
// and, in the decor test, the hero's body at a start.
struct Box
{
    float x;
    float y;
    float width;
    float height;
};

// A point in world pixels. As a start it is a picture corner, not the middle of the body, so the
// tests add the body's offset to it.
struct Spot
{
    float x;
    float y;
};

/// One section's facts from its design sheet.
struct SheetRow
{
    // Joins the row to the generated data: the section file's path is built from it, and the
    // screen test looks up the row by it.
    std::string name;
    // Compared with the layout's size, which must be a whole number of 1280 x 720 screens. 19200 x
    // 3600 makes 15 columns and 5 rows.
    int worldWidth;
    int worldHeight;
    std::vector<Spot> sideViewStarts; ///< picture top-left of the side-view hero
    // Each must be solid from half a pixel under its top and open half a pixel above it, so a
    // floor hidden under other ground does not belong here.
    std::vector<Span> floors;
    std::vector<Box> exits;
    // Points that must lie inside ground, such as walls and ceilings, which the floors do not
    // describe.
    std::vector<Spot> solid;
    // Points that must stay open, such as passages and the insides of rooms; they catch a ground
    // piece that grew too large.
    std::vector<Spot> air;
};

// The expected facts, one row per section. The number of rows is also the section count the
// generated list must give, so adding or removing a section means changing this table too. An
// empty list in a row just leaves out the checks that loop over it.
const std::vector<SheetRow>& sheetRows()
{
    static const std::vector<SheetRow> rows{
        {"level1",
         19200,
         3600,
         {{100, 1700}, {2600, 1700}, {7850, 1800}, {15350, 1600}, {16850, 1600}, {2960, 2000}},
         {{20, 1400, 1840},     {1400, 1500, 1990},   {1500, 3400, 2140},   {3400, 5200, 2000},   {5200, 6150, 1860},
          {6150, 6900, 2000},   {7050, 7266, 1905},   {6900, 7600, 2150},   {7600, 7740, 2125},   {7740, 8800, 1980},
          {8800, 9900, 2040},   {9900, 10000, 2525},  {10000, 10130, 2120}, {10130, 10800, 2095}, {10800, 11000, 2400},
          {11000, 11436, 2700}, {11436, 11460, 2684}, {11460, 15210, 3025}, {15210, 15234, 2684}, {15234, 15560, 2700},
          {15250, 15600, 1740}, {15700, 16500, 1700}, {16600, 16800, 1724}, {16800, 17100, 1740}, {15700, 16500, 2098},
          {15560, 16700, 2816}, {16700, 17250, 2845}, {17150, 17450, 2200}, {17400, 17950, 2640}, {17350, 17950, 3040},
          {17700, 17950, 3230}, {16700, 17400, 3475}, {17400, 17900, 3540}, {17900, 18600, 3475}, {18600, 19180, 3420},
          {6550, 6635, 1700},   {6635, 6695, 1706},   {6695, 6750, 1700},   {6480, 6570, 640},    {6850, 7100, 1400},
          {6450, 6960, 1100},   {7000, 7100, 800},    {6450, 6900, 760},    {7100, 7250, 560},    {7250, 7460, 720},
          {7460, 7700, 560},    {7800, 8270, 560},    {8270, 8792, 545},    {8792, 9125, 560},    {9125, 9500, 725},
          {9650, 9995, 725},    {9500, 9650, 560},    {9995, 10200, 560},   {9700, 9900, 260},    {9950, 10150, 260},
          {7300, 7600, 1000}},
         {{18895, 3250, 50, 200}},
         {{10, 300},
          {7750, 1000},
          {10500, 1000},
          {19190, 3000},
          {16000, 2500},
          {16700, 1340},
          {13000, 3100},
          {7405, 314},
          {6525, 25},
          {6665, 1200},
          {16072, 2650},
          {16079, 1870}},
         {{7500, 1500}, {13000, 2800}, {16700, 1450}, {16800, 2600}, {6390, 1900}, {10300, 2000}, {7740, 1700}}},
        {"level2-1",
         8960,
         720,
         {{106, 200}},
         {{20, 6560, 480},
          {6660, 6800, 460},
          {6900, 7200, 426},
          {7260, 7500, 434},
          {7580, 7760, 460},
          {7840, 8000, 480},
          {8000, 8150, 400},
          {8150, 8600, 340}},
         {{8334, 153, 50, 100}},
         {{10, 300}, {3000, 485}, {6700, 470}, {7000, 440}, {7400, 450}, {7650, 470}, {8100, 410}, {8700, 200}},
         {{3000, 470}, {5603, 300}, {6600, 600}, {6850, 700}, {7820, 600}, {7000, 400}, {8359, 250}, {8500, 330}}},
        {"level2-2",
         6400,
         3600,
         {{100, 100}},
         {{20, 500, 300},     {760, 905, 725},    {760, 888, 1215},   {902, 1040, 1105},  {1100, 1280, 1395},
          {880, 950, 1595},   {500, 700, 1700},   {300, 500, 2100},   {300, 500, 2500},   {20, 1150, 3400},
          {1150, 1400, 3150}, {1400, 1500, 2900}, {1500, 1700, 2650}, {2100, 3830, 2465}, {3812, 3890, 2660},
          {2700, 3577, 2880}, {3500, 3900, 3100}, {3900, 5380, 3560}, {5730, 6158, 3560}, {3900, 4430, 1750},
          {4500, 5200, 1750}, {5320, 5700, 1750}, {4330, 4610, 2450}, {4430, 4600, 2200}, {4420, 4490, 3320},
          {4305, 4420, 3080}, {4400, 4490, 2850}, {4245, 4400, 2660}, {5380, 5730, 3420}, {5320, 5730, 2760},
          {5320, 5730, 2160}, {6158, 6400, 3420}, {6158, 6400, 2760}, {6158, 6400, 2160}, {6158, 6400, 1670}},
         {{6250, 1355, 100, 50}},
         {{10, 1000},
          {150, 2180},
          {1000, 2000},
          {1950, 2800},
          {2400, 1800},
          {3000, 3000},
          {3895, 2500},
          {4100, 2000},
          {4460, 3450},
          {4330, 3300},
          {5100, 3000},
          {5944, 1400},
          {6300, 1200},
          {6380, 1400}},
         {{143, 3000},  {143, 2300},  {2755, 1620}, {3600, 2650}, {3700, 3000}, {4220, 2494}, {4220, 2849},
          {4220, 3134}, {4330, 3450}, {4461, 1930}, {4555, 3000}, {4905, 2400}, {5020, 1500}, {5256, 2680},
          {5944, 1500}, {5944, 1610}, {5944, 3000}, {6291, 1540}, {6300, 1380}, {6300, 1260}}},
        {"level3",
         3840,
         720,
         {},
         {{60, 3840, 712}},
         {{3700, 531, 139, 165}},
         {{30, 600}, {2000, 300}, {3000, 716}},
         {{170, 616}, {65, 531}, {3835, 696}, {1900, 520.5f}, {1900, 704.5f}}},
        {"level3Stairs",
         2560,
         720,
         {{300, 200}},
         {{20, 720, 560},
          {720, 900, 500},
          {900, 1100, 440},
          {1100, 1450, 400},
          {1450, 1650, 360},
          {1650, 1900, 320},
          {1900, 2540, 300}},
         {{2500, 165, 40, 135}},
         {{10, 300}, {700, 565}, {1280, 405}, {2000, 305}, {2550, 100}},
         {{350, 500}, {1280, 395}, {2000, 295}, {2530, 250}}},
        {"labyrinth",
         2560,
         1440,
         {},
         {},
         {{1900, 0, 200, 50}},
         {{8, 720}, {2552, 720}, {1000, 8}, {2300, 8}, {1280, 1432}},
         {{120, 170}, {2000, 8}, {2000, 40}, {330, 275}, {480, 730}, {1770, 160}}},
        {"level3ISO",
         5120,
         3600,
         {},
         {},
         {{4950, 16, 154, 264}},
         {{8, 1800}, {2530, 1210}, {2340, 1300}, {1000, 3165}, {780, 3210}},
         {{830, 830}, {2383, 1384}, {3045, 2072}, {4980, 260}, {5000, 100}}},
        {"mirror",
         1280,
         1440,
         {},
         {},
         {{1150, 100, 100, 100}},
         {{20, 700},
          {160, 110},
          {100, 450},
          {400, 965},
          {700, 500},
          {950, 400},
          {1100, 500},
          {100, 1200},
          {1258, 600},
          {1277, 1200},
          {640, 30},
          {640, 1420}},
         {{1250, 1200},
          {425, 1380},
          {1063, 1097},
          {1063, 795},
          {310, 790},
          {1100, 300},
          {300, 300},
          {800, 300},
          {1200, 150},
          {595, 1093}}},
        {"levelBoss",
         2560,
         720,
         {{450, 560}},
         {{20, 2540, 700}},
         {},
         {{10, 300}, {1280, 710}, {2550, 300}},
         {{450, 632.5f}, {1280, 590}, {640, 200}, {2285, 225}}},
    };
    return rows;
}

// Gives each test freshly written level files and a physics world of its own. Colliders live in
// groups of the one shared manager, so it is destroyed both before and after a test to keep ground
// from leaking between them.
class LevelDataTest : public testing::Test
{
protected:
    void SetUp() override
    {
        kinra::PhysicManager::destroyInstance();
        // A fatal failure here makes gtest skip the test body, so no test reads level files that
        // were not written.
        ASSERT_TRUE(testsupport::writeLevelFiles(tree));
    }
    void TearDown() override { kinra::PhysicManager::destroyInstance(); }

    // Returns a whole file as text, opened in binary so that line ends reach the parser unchanged.
    // A file that cannot be opened gives an empty string, which the callers' checks then report.
    static std::string read(const std::string& path)
    {
        std::ifstream stream(path, std::ios::binary);
        std::stringstream text;
        text << stream.rdbuf();
        return text.str();
    }

    testsupport::DataTree tree;
};

// Checks the list first, then walks the raw text of each section file entry by entry, because the
// loaders alone would not reveal a repeated or ambiguous key.
TEST_F(LevelDataTest, TheListNamesEverySectionInOrderWithGroupThreeAndEachKeyOnce)
{
    const std::string list = read(datagen::LevelProducer::listPath());
    const int count = static_cast<int>(sheetRows().size());
    // Stops the test on a mismatch, since the loop below uses the same count to index the section
    // names.
    ASSERT_EQ(getIntValue(list, "parallaxe_count"), count);
    for (int i = 0; i < count; ++i)
    {
        const std::string path = getValue(list, "parallaxe_" + std::to_string(i) + "_file");
        LevelSection section(path);
        EXPECT_EQ(section.getName(), datagen::LevelProducer::sectionNames()[static_cast<std::size_t>(i)]);
        // The other tests look for the ground in physics group 3, so a section with another group
        // would leave them examining the wrong place.
        EXPECT_EQ(section.getPhysicGroupId(), 3);
        const std::string text = read(path);
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // plain "begins with" test.
        EXPECT_EQ(text.rfind("name=", 0), 0u) << path;
        std::set<std::string> keys;
        std::size_t at = 0;
        // Each entry is key=value closed by a semicolon and a newline. For "name=level1;\n" the
        // end is found at 11, the equals sign at 4, and the next entry starts at 13. Text left
        // after the last terminator fails the first assertion.
        while (at < text.size())
        {
            const std::size_t end = text.find(";\n", at);
            ASSERT_NE(end, std::string::npos) << path;
            const std::string entry = text.substr(at, end - at);
            const std::size_t equals = entry.find('=');
            ASSERT_NE(equals, std::string::npos) << entry;
            const std::string key = entry.substr(0, equals);
            EXPECT_TRUE(keys.insert(key).second) << path << ": " << key;
            // Stricter than the duplicate check: a key that is the tail of an earlier one would be
            // found inside it by a text search. With "zone_file=" written first, a later "file="
            // would match there and fail.
            EXPECT_EQ(text.find(key + "="), at) << path << ": " << key << " is found before its entry";
            // The value may hold no blank, tab, equals sign or semicolon, so it cannot be cut
            // short or taken for another entry.
            EXPECT_EQ(entry.find_first_of(" \t=;", equals + 1), std::string::npos) << entry;
            at = end + 2;
        }
    }
}

// Proves the tiling by counting: there are as many screens as grid cells, each lies on the grid,
// and no two share a cell, so every cell is filled exactly once.
TEST_F(LevelDataTest, ScreensTileTheWorldWithTheirOpenSides)
{
    for (const std::string& name : datagen::LevelProducer::sectionNames())
    {
        const datagen::LevelLayout layout = datagen::LevelLayout::of(name);
        LevelSection section(datagen::LevelProducer::sectionPath(name));
        const auto& zones = section.getZones();
        // Whole-number division drops a remainder, so the two modulo checks below are what make
        // these counts exact.
        const int columns = layout.worldWidth() / 1280;
        const int rows = layout.worldHeight() / 720;
        EXPECT_EQ(layout.worldWidth() % 1280, 0) << name;
        EXPECT_EQ(layout.worldHeight() % 720, 0) << name;
        ASSERT_EQ(zones.size(), static_cast<std::size_t>(columns * rows)) << name;
        std::set<std::pair<int, int>> places;
        for (const CameraZone& zone : zones)
        {
            ASSERT_EQ(zone.x % 1280, 0);
            ASSERT_EQ(zone.y % 720, 0);
            const int column = zone.x / 1280;
            const int row = zone.y / 720;
            // The modulo checks accept negative multiples such as -1280, so the range has to be
            // tested separately.
            ASSERT_TRUE(column >= 0 && column < columns && row >= 0 && row < rows) << name;
            EXPECT_TRUE(places.insert({column, row}).second) << name;
            // One bit for each side that has a neighbouring screen: 1 above, 2 right, 4 below, 8
            // left. The top-left screen of a world of several rows and columns gives 2 + 4 = 6; a
            // middle screen of a single-row world gives 2 + 8 = 10.
            const int expected =
                (row > 0 ? 1 : 0) | (column < columns - 1 ? 2 : 0) | (row < rows - 1 ? 4 : 0) | (column > 0 ? 8 : 0);
            EXPECT_EQ(zone.direction, expected) << name << " " << zone.x << "," << zone.y;
        }
        for (const SheetRow& row : sheetRows())
            if (row.name == name)
            {
                EXPECT_EQ(layout.worldWidth(), row.worldWidth);
                EXPECT_EQ(layout.worldHeight(), row.worldHeight);
            }
    }
}

// Compares what the shape reader builds from each screen's file with what the cutter produces for
// that screen, then loads the whole section to check the shapes themselves.
TEST_F(LevelDataTest, EachScreenReadsIntoExactlyThePiecesWrittenEachOneConvexCollider)
{
    for (const std::string& name : datagen::LevelProducer::sectionNames())
    {
        const datagen::LevelLayout layout = datagen::LevelLayout::of(name);
        LevelSection section(datagen::LevelProducer::sectionPath(name));
        ASSERT_EQ(section.getZones().size(), layout.zones().size());
        for (std::size_t j = 0; j < layout.zones().size(); ++j)
        {
            // A new group for each screen, so the count below covers this one file and nothing
            // from its neighbours.
            kinra::PhysicGroup group;
            kinra::SvgShapeReader reader(group, "");
            ASSERT_TRUE(reader.load(section.getZones()[j].file)) << section.getZones()[j].file;
            // Screens are paired by index, so the section must list its zones in the layout's
            // order. A piece the reader dropped or split changes the count and shows up here.
            EXPECT_EQ(group.getObjects().size(), datagen::ScreenCutter::cut(layout, layout.zones()[j]).size())
                << name << " screen " << j;
            group.clear();
        }
        EXPECT_TRUE(section.loadColliders());
        // Has to be made while the section's colliders are loaded, as it examines what physics
        // group 3 holds.
        const testsupport::GroundShapes ground(3);
        EXPECT_EQ(ground.notConvex(), 0) << name;
        section.unloadColliders();
    }
}

// Loads each section through the game's own loader and probes the resulting ground at the sheet's
// points, so an error in the layout, the cutting, the writing or the reading would surface here.
TEST_F(LevelDataTest, TheDesignedSectionsMatchTheirSheets)
{
    for (const SheetRow& row : sheetRows())
    {
        // Adds the section name to each failure below, as those messages give only coordinates.
        SCOPED_TRACE(row.name);
        LevelSection section(datagen::LevelProducer::sectionPath(row.name));
        EXPECT_TRUE(section.loadColliders());
        const testsupport::GroundShapes ground(3);
        for (const Spot& spot : row.solid)
            EXPECT_TRUE(ground.solidAt(spot.x, spot.y)) << spot.x << "," << spot.y;
        for (const Spot& spot : row.air)
            EXPECT_FALSE(ground.solidAt(spot.x, spot.y)) << spot.x << "," << spot.y;
        for (const Span& floor : row.floors)
        {
            // Both ends and the middle of the floor. For the span 20 to 720 of level3Stairs these
            // are 21, 370 and 719.
            for (float x : {floor.from + 1.f, (floor.from + floor.to) / 2.f, floor.to - 1.f})
            {
                // Half a pixel either side of the surface pins its height: a floor at 560 must be
                // solid at 560.5 and open at 559.5.
                EXPECT_TRUE(ground.solidAt(x, floor.top + 0.5f)) << "floor at " << x << "," << floor.top;
                EXPECT_FALSE(ground.solidAt(x, floor.top - 0.5f)) << "above the floor at " << x << "," << floor.top;
                // One pixel above the surface is where the hero stands, and that point must belong
                // to a screen.
                EXPECT_NE(section.findZoneAt(x, floor.top - 1.f), nullptr) << "floor at " << x << "," << floor.top;
            }
        }
        // Two opposite corners are enough, because the screens fill the world rectangle without
        // gaps. The level1 exit is tested at (18895, 3250) and (18945, 3450).
        for (const Box& exit : row.exits)
            for (const Spot& corner : {Spot{exit.x, exit.y}, Spot{exit.x + exit.width, exit.y + exit.height}})
                EXPECT_NE(section.findZoneAt(corner.x, corner.y), nullptr) << "exit " << corner.x << "," << corner.y;
        for (const Spot& start : row.sideViewStarts)
        {
            // The hero's body: 45 x 135 centred at the picture's top-left + (50, 70), feet at y + 137.5.
            const float cx = start.x + 50.f;
            const float feet = start.y + 137.5f;
            // Runs down the body's middle from its top to its feet in 5 pixel steps, both ends
            // included, which makes 28 points over 135 pixels.
            for (float y = start.y + 2.5f; y <= feet; y += 5.f)
                EXPECT_FALSE(ground.solidAt(cx, y)) << "inside the start body at " << y;
            // Half a pixel inside the body's half width of 22.5, so a start that just touches a
            // wall still passes.
            for (float dx : {-22.f, 22.f})
                EXPECT_FALSE(ground.solidAt(cx + dx, start.y + 70.f)) << "beside the start body";
            float below = feet;
            // Drops one pixel at a time to the first solid point. From the level3Stairs start at
            // (300, 200) the feet are at 337.5 and the floor at 560 is met at 560.5, after 223
            // steps. Finding none leaves below at exactly feet + 400, which fails the next check.
            while (below < feet + 400.f && !ground.solidAt(cx, below))
                below += 1.f;
            EXPECT_LT(below, feet + 400.f) << "no ground within 400 px below the start";
            EXPECT_NE(section.findZoneAt(cx, start.y + 70.f), nullptr);
        }
        section.unloadColliders();
    }
}

/// The side-view hero's body (as the game makes it) standing at x on a floor of that top, pushed at 3000 px/s to the
/// right under gravity; its speed when its centre first passes x + run, or 0 when it never does.
float speedAfter(float x, float top, float run)
{
    kinra::PhysicManager* world = kinra::PhysicManager::getInstance();
    // 45 wide and 135 tall around the centre, with the lowest point in the middle and the lower
    // corners 12 pixels higher. The body therefore meets the floor with a point rather than a flat
    // edge.
    const kinra::Vector2<float> hexagon[] = {{-22.5f, -64.5f}, {0.f, -67.5f}, {22.5f, -64.5f},
                                             {22.5f, 55.5f},   {0.f, 67.5f},  {-22.5f, 55.5f}};
    auto* body = new kinra::DynamicObject(new kinra::BoundingConvex(hexagon, 6));
    // The lowest point is 67.5 below the centre, so 67.6 leaves a gap of 0.1 and the run does not
    // begin with the body already in the floor.
    body->setPosition(kinra::Vector2<float>(x, top - 67.6f), true);
    // Kept above the 3000 of the starting push, so that the limit does not decide the measured
    // speed.
    body->setMaxSpeed(5000.f);
    body->linearDamping = 0.25f;
    body->gravityEnabled = true;
    body->setApplySupportReaction(true);
    body->setEnvironmentResistance(0.1f);
    body->setLinearVelocity(kinra::Vector2<float>(3000.f, 0.f));
    world->getGroup(PhysicsGroup::PlayerBody)->addObject(body);
    float speed = 0.f;
    // At most 120 steps of 1/60 second, two seconds of game time. Zero doubles as "not there yet",
    // so the loop ends on the first non-zero speed past the mark. At full speed a step covers 50
    // pixels, so a free run of 250 takes only a few.
    for (int frame = 0; frame < 120 && speed == 0.f; ++frame)
    {
        world->step(1.f / 60.f);
        if (body->getPosition().x >= x + run)
            speed = body->getLinearVelocity().x;
    }
    // Taken out before returning, so the next run in the same world does not meet this body.
    world->getGroup(PhysicsGroup::PlayerBody)->removeObject(body, true);
    return speed;
}

// Runs the same push twice for each floor that crosses a screen edge, once on a single uncut
// collider and once on the section's ground, which is cut at the edge. Comparing the two separates
// a snag at the cut from ordinary friction and damping.
TEST_F(LevelDataTest, FloorsCrossingAScreenEdgeDoNotSnagTheHero)
{
    kinra::PhysicManager* world = kinra::PhysicManager::getInstance();
    // The fixture destroyed the previous world, so gravity and the collision groups have to be set
    // up again before a body is stepped.
    world->setGravity(kinra::Vector2<float>(0.f, 5300.f));
    StateManager::getInstance()->setupCollisionGroups();
    int seams = 0;
    // The sections whose sheets list side-view starts; the others have no such hero to run.
    for (const char* name : {"level1", "level2-1", "level2-2", "level3Stairs", "levelBoss"})
    {
        const datagen::LevelLayout layout = datagen::LevelLayout::of(name);
        LevelSection section(datagen::LevelProducer::sectionPath(name));
        for (const datagen::GroundRect& floor : layout.rects())
            for (int seam = 1280; seam < layout.worldWidth(); seam += 1280)
            {
                const float start = static_cast<float>(seam) - 150.f;
                // The run goes from 150 before the seam to 100 past it, and the floor must carry
                // the body's half width, rounded up to 23, at both ends. For the seam at 1280 it
                // must start at 1107 or earlier and reach 1403. Pieces whose top is at or above
                // the world's top edge offer no floor.
                if (floor.y <= 0.f || floor.x > start - 23.f || floor.x + floor.width < seam + 123.f)
                    continue;
                ++seams;
                // Beside the seam on one uncut floor, then across the seam on the section's cut ground.
                kinra::PhysicGroup* ground = world->getGroup(3);
                auto* whole = new kinra::ColliderObject(new kinra::BoundingConvex(floor.width, floor.height));
                // The collider is built around its own centre, so half the size is added to the
                // rectangle's top-left corner to put its surface at floor.y.
                whole->setPosition(kinra::Vector2<float>(floor.x + floor.width / 2.f, floor.y + floor.height / 2.f),
                                   true);
                whole->setStatic(true);
                ground->addObject(whole);
                const float reference = speedAfter(start, floor.y, 250.f);
                // Removed before the section is loaded; otherwise the uncut floor would lie over
                // the cut one and hide its seam.
                ground->removeObject(whole, true);
                EXPECT_TRUE(section.loadColliders());
                const float across = speedAfter(start, floor.y, 250.f);
                section.unloadColliders();
                // Without this a stalled reference of 0 would make the comparison below pass for
                // any result.
                EXPECT_GT(reference, 1000.f) << name << " " << floor.id;
                // Half the reference speed allows for small differences between the two grounds:
                // with a reference of 2400 the crossing must keep at least 1200.
                EXPECT_GE(across, 0.5f * reference) << name << " " << floor.id << " across x " << seam;
            }
    }
    // Guards the filter above: if it rejected nearly everything, the loop would pass without
    // having tested a seam.
    EXPECT_GE(seams, 8);
    // The fixture resets only the physics manager, so the state manager created here is destroyed
    // by the test itself.
    StateManager::destroyInstance();
}

// Moves the camera to the corners, edge middles and centre of its range and samples the view,
// requiring a picture of each far layer at every sampled point.
TEST_F(LevelDataTest, FarLayersCoverEveryView)
{
    for (const std::string& name : datagen::LevelProducer::sectionNames())
    {
        const datagen::LevelLayout layout = datagen::LevelLayout::of(name);
        LevelSection section(datagen::LevelProducer::sectionPath(name));
        std::set<int> farDepths;
        for (const auto& layer : section.getLayers())
            if (layer.first > 100)
                farDepths.insert(layer.first);
        if (farDepths.empty())
        {
            // A section without far layers paints its ground picture on every screen (beside it, the strips that
            // lay edges on their exact rows).
            const auto ground = section.getLayers().find(100);
            ASSERT_NE(ground, section.getLayers().end()) << name;
            const auto screens = std::count_if(ground->second.begin(), ground->second.end(),
                                               [](const LevelElement& element)
                                               {
                                                   // Picks out the bare file name. Without a slash the
                                                   // search gives npos, and adding 1 wraps to 0, so the
                                                   // comparison then starts at the beginning of the
                                                   // string.
                                                   const std::size_t slash = element.file.find_last_of('/');
                                                   return element.file.compare(slash + 1, 5, "edges") != 0;
                                               });
            EXPECT_EQ(static_cast<std::size_t>(screens), layout.zones().size()) << name;
            continue;
        }
        // The camera centre stays half a view, 640 by 360, from the world's edges. In a world
        // 19200 wide it moves from 640 to 18560; in one 720 high the three heights below all come
        // out as 360.
        const float maxX = static_cast<float>(layout.worldWidth()) - 640.f;
        const float maxY = static_cast<float>(layout.worldHeight()) - 360.f;
        for (float cx : {640.f, (640.f + maxX) / 2.f, maxX})
            for (float cy : {360.f, (360.f + maxY) / 2.f, maxY})
            {
                // Sets the drawn positions of the layers for this view, so it must come before
                // drawnX and drawnY are read.
                section.updateParallaxAt(cx, cy);
                for (int depth : farDepths)
                {
                    const auto& elements = section.getLayers().at(depth);
                    for (float y : {cy - 360.f, cy, cy + 360.f})
                        for (float x = cx - 640.f; x <= cx + 640.f; x += 64.f)
                        {
                            bool covered = false;
                            // The borders count as inside, so two pictures that meet at a line
                            // leave no gap there.
                            for (const LevelElement& element : elements)
                                covered = covered || (x >= element.drawnX && x <= element.drawnX + element.width &&
                                                      y >= element.drawnY && y <= element.drawnY + element.height);
                            EXPECT_TRUE(covered) << name << " depth " << depth << " view " << cx << "," << cy
                                                 << " point " << x << "," << y;
                        }
                }
            }
    }
}

// Sweeps the camera along the world and checks that no picture of a near layer overlaps an exit or
// the hero's body at a start. Near layers shift with the view, so one camera position would prove
// little.
TEST_F(LevelDataTest, NearDecorHidesNoStartAndNoExit)
{
    for (const SheetRow& row : sheetRows())
    {
        LevelSection section(datagen::LevelProducer::sectionPath(row.name));
        std::vector<Box> kept = row.exits;
        // The body's box from the picture corner: a 45 x 135 body centred at +50, +70 has its left
        // side at +27.5 and its top at +2.5.
        for (const Spot& start : row.sideViewStarts)
            kept.push_back(Box{start.x + 27.5f, start.y + 2.5f, 45.f, 135.f});
        const float maxX = static_cast<float>(row.worldWidth) - 640.f;
        const float maxY = static_cast<float>(row.worldHeight) - 360.f;
        // Steps of 160 pixels, an eighth of a view, along the highest and the lowest camera row.
        // In a world one screen high both rows are the same.
        for (float cx = 640.f; cx <= maxX; cx += 160.f)
            for (float cy : {360.f, maxY})
            {
                section.updateParallaxAt(cx, cy);
                for (const auto& layer : section.getLayers())
                {
                    // Only layers nearer than depth 99 are compared; the ground picture at 100
                    // naturally touches the starts and exits.
                    if (layer.first >= 99)
                        continue;
                    // The comparisons are strict, so a picture that merely touches a kept box
                    // passes: one ending at x 8334 does not cover the exit that begins there.
                    for (const LevelElement& element : layer.second)
                        for (const Box& box : kept)
                            EXPECT_FALSE(element.drawnX < box.x + box.width && box.x < element.drawnX + element.width &&
                                         element.drawnY < box.y + box.height && box.y < element.drawnY + element.height)
                                << row.name << " depth " << layer.first << " view " << cx << "," << cy;
                }
            }
    }
}

} // namespace
