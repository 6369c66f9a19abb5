// Covers MapManager::update without a window: which maps the frame updates, the zone parallax, warps.
#include "Core/Entity.h"
#include "Core/Map.h"
#include "Core/MapManager.h"
#include "Core/WarpZone.h"
#include "Core/Zone.h"
#include "Core/ZoneLayerParallax.h"
#include "Physics/PhysicManager.h"
#include "graphics/Sprite.h"
#include "support/LoggedMap.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

using ombel::Map;
using ombel::MapManager;
using testsupport::LoggedMap;
using Vec = kinra::Vector2<float>;

/// Id of the map at row, column of a 5 x 5 grid.
int gridId(int row, int column)
{
    return 100 + 10 * row + column;
}

class MapFrameTest : public testing::Test
{
protected:
    void SetUp() override { maps = MapManager::getInstance(); }
    void TearDown() override
    {
        MapManager::destroyInstance();
        kinra::PhysicManager::destroyInstance();
    }

    /// Registers and initialises the 5 x 5 grid, each map naming its neighbours in the eight directions.
    void makeGrid()
    {
        for (int row = 0; row < 5; ++row)
            for (int column = 0; column < 5; ++column)
            {
                auto* map = new LoggedMap(gridId(row, column), &log);
                const struct
                {
                    int direction, row, column;
                } around[] = {{Map::Up, -1, 0}, {Map::Right, 0, 1}, {Map::Down, 1, 0}, {Map::Left, 0, -1},
                              {3, -1, 1},       {6, 1, 1},          {12, 1, -1},       {9, -1, -1}};
                for (const auto& step : around)
                {
                    const int r = row + step.row;
                    const int c = column + step.column;
                    if (r >= 0 && r < 5 && c >= 0 && c < 5)
                        map->setNeighbourId(step.direction, gridId(r, c));
                }
                map->init();
                ASSERT_TRUE(maps->registerMap(map));
            }
    }

    /// The ids the next frame updates, in order.
    std::vector<int> updatedByOneFrame()
    {
        log.clear();
        maps->update();
        return log;
    }

    MapManager* maps = nullptr;
    std::vector<int> log;
};

} // namespace

TEST_F(MapFrameTest, TheNeighbourMaskAndDepthChooseTheMapsUpdatedCurrentMapLast)
{
    makeGrid();
    struct Case
    {
        int mask;
        int depth;
        std::vector<int> updated;
    };
    // From the centre 122. Depth 2 adds the map beyond each neighbour and two of its neighbours, each map once.
    const Case cases[] = {
        {0, 2, {122}},
        {1, 1, {123, 121, 122}},
        {2, 1, {112, 132, 122}},
        {3, 1, {112, 123, 132, 121, 122}},
        {4, 1, {112, 123, 113, 132, 133, 121, 111, 131, 122}},
        {1, 2, {123, 124, 134, 121, 120, 130, 122}},
        {2, 2, {112, 102, 103, 132, 142, 143, 122}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("mask " + std::to_string(c.mask) + ", depth " + std::to_string(c.depth));
        // Without a current map the frame forgets its list; the next current map gets a new one.
        maps->setCurrentMap(nullptr);
        maps->update();
        maps->setNeighbourMask(c.mask);
        maps->setStreamingDepth(c.depth);
        maps->setCurrentMap(maps->getMap(gridId(2, 2)));
        EXPECT_EQ(updatedByOneFrame(), c.updated);
    }
}

TEST_F(MapFrameTest, MapsNotInitialisedGivenBackOrWhileUpdateIsDisabledAreNotUpdated)
{
    makeGrid();
    maps->setNeighbourMask(1);
    maps->setCurrentMap(maps->getMap(gridId(2, 2)));
    maps->getMap(gridId(2, 1))->deinit();
    EXPECT_EQ(updatedByOneFrame(), (std::vector<int>{123, 122}));

    maps->getMap(gridId(2, 1))->init();
    EXPECT_EQ(updatedByOneFrame(), (std::vector<int>{123, 121, 122}));

    maps->disableUpdate();
    EXPECT_TRUE(updatedByOneFrame().empty());
    maps->enableUpdate();

    // A map taken out of the manager leaves the list at once, though the current map stays.
    Map* right = maps->getMap(gridId(2, 3));
    maps->unregisterMap(right);
    EXPECT_EQ(updatedByOneFrame(), (std::vector<int>{121, 122}));
    delete right;
    EXPECT_EQ(updatedByOneFrame(), (std::vector<int>{121, 122}));
}

/// On its update, takes another map out of the manager and deletes it.
class UnloadingMap : public LoggedMap
{
public:
    UnloadingMap(int id, std::vector<int>* log, Map* victim) : LoggedMap(id, log), m_victim(victim) {}
    void update() override
    {
        LoggedMap::update();
        if (m_victim == nullptr)
            return;
        MapManager::getInstance()->unregisterMap(m_victim);
        delete m_victim;
        m_victim = nullptr;
    }

private:
    Map* m_victim;
};

TEST_F(MapFrameTest, AMapDeletedByAnotherMapsUpdateIsNeitherUpdatedNorDrawnThatFrame)
{
    auto* left = new LoggedMap(1, &log);
    auto* right = new UnloadingMap(3, &log, left);
    auto* centre = new LoggedMap(2, &log);
    centre->setNeighbourId(Map::Right, 3);
    centre->setNeighbourId(Map::Left, 1);
    for (Map* map : std::vector<Map*>{left, right, centre})
    {
        map->init();
        ASSERT_TRUE(maps->registerMap(map));
    }
    maps->setNeighbourMask(1);
    maps->setCurrentMap(centre);
    EXPECT_EQ(updatedByOneFrame(), (std::vector<int>{3, 2}));
    EXPECT_EQ(updatedByOneFrame(), (std::vector<int>{3, 2}));
}

TEST_F(MapFrameTest, ThePlayerCrossingAWarpZoneMovesToItsTargetAndAPendingWarpIsServedLast)
{
    // Without a map a pending warp is only dropped.
    maps->setPendingWarp(2, nullptr);
    maps->update();
    EXPECT_EQ(maps->getPendingWarpMapId(), -1);
    EXPECT_EQ(maps->getCurrentMap(), nullptr);

    auto* first = new Map(1);
    auto* second = new Map(2);
    first->setSize(100.f, 60.f);
    first->buildBorderWarps();
    first->getWarpZone(Map::Right)->setTarget(2);
    second->setPosition(100.f, 0.f);
    ASSERT_TRUE(maps->registerMap(first));
    ASSERT_TRUE(maps->registerMap(second));
    first->init();
    second->init();
    auto* player = new ombel::Sprite();
    first->setPlayer(player, 0, true);
    maps->setCurrentMap(first);
    player->setPosition(Vec(50.f, 30.f), 1);
    maps->update();
    EXPECT_EQ(maps->getCurrentMap(), first);

    player->setPosition(Vec(105.f, 30.f), 1);
    maps->update();
    EXPECT_EQ(maps->getCurrentMap(), second);
    EXPECT_EQ(second->getPlayer(), player);
    EXPECT_EQ(player->getPosition(1), Vec(5.f, 30.f));
    EXPECT_FALSE(maps->isMapChanged());

    const Vec back(20.f, 10.f);
    maps->setPendingWarp(1, &back);
    maps->update();
    EXPECT_EQ(maps->getCurrentMap(), first);
    EXPECT_EQ(player->getPosition(0), back);
    EXPECT_EQ(maps->getPendingWarpMapId(), -1);
}

TEST_F(MapFrameTest, TheTrackedEntityMovesTheCurrentZonesParallaxUntilTheZoneIsLeft)
{
    ombel::Zone zone;
    ombel::Zone other;
    auto* inZone = new Map(1);
    auto* elsewhere = new Map(2);
    zone.addMap(inZone);
    other.addMap(elsewhere);
    ASSERT_TRUE(maps->registerMap(inZone));
    ASSERT_TRUE(maps->registerMap(elsewhere));
    ombel::ZoneLayerParallax* entry = zone.getOrAddParallax(2);
    entry->ratio = Vec(0.5f, 0.f);
    ombel::Entity tracked;
    tracked.setPosition(Vec(40.f, 0.f), 0);
    maps->setTrackedEntity(&tracked);
    maps->setCurrentMap(inZone);

    maps->update();
    EXPECT_EQ(maps->getCurrentZone(), &zone);
    EXPECT_EQ(entry->offset, Vec(0.f, 0.f));

    tracked.setPosition(Vec(50.f, 0.f), 0);
    maps->update();
    EXPECT_EQ(entry->offset, Vec(5.f, 0.f));

    // A move within the null-vector tolerance is kept for later, not applied.
    tracked.setPosition(Vec(50.01f, 0.f), 0);
    maps->update();
    EXPECT_EQ(entry->offset, Vec(5.f, 0.f));
    EXPECT_EQ(maps->getTrackedPosition(), Vec(50.f, 0.f));
    tracked.setPosition(Vec(50.02f, 0.f), 0);
    maps->update();
    EXPECT_NEAR(entry->offset.x, 5.01f, 1e-4f);

    // Leaving the zone puts its offsets back to zero.
    maps->setCurrentMap(elsewhere);
    maps->update();
    EXPECT_EQ(maps->getCurrentZone(), &other);
    EXPECT_EQ(entry->offset, Vec(0.f, 0.f));

    maps->setTrackedEntity(nullptr);
    maps->unregisterMap(inZone);
    maps->unregisterMap(elsewhere);
    delete inZone;
    delete elsewhere;
}
