/*
 * Checks where the sensors of the cave's climbing zones lie and how they switch the hero's
 * gravity. Each zone adds five sensors in a fixed order, an inner one and then four edges, so the
 * tests find a sensor by its index. Entering the inner one turns gravity off and touching an edge
 * turns it back on.
 */
#include "game/levels/cave/ClimbZones.h"

#include "Physics/DynamicObject.h"
#include "Physics/PhysicManager.h"
#include "Physics/Sensor.h"
#include "game/common/ProgramState.h"
#include "game/entities/EntityServices.h"
#include "game/entities/PhysicsGroups.h"
#include "game/entities/PlayerScroll.h"
#include "game/levels/Level2Cave.h"
#include "game/states/GameManager.h"
#include "game/states/StateManager.h"
#include "levels/cave/support/CaveFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace
{

using Vec = kinra::Vector2<float>;
using namespace testsupport;

class ClimbZonesTest : public CaveFixture
{
};

TEST_F(ClimbZonesTest, ClimbingZonesHaveTheirSensorsAroundThem)
{
    // The edges follow from the inner sensor. In the first zone, 350 high at 1930, the top edge is
    // at 1930 - 175 - 170 = 1585 and the bottom at 1930 + 175 + 30 = 2135. The side edges are 65
    // higher than the inner sensor and lie 60 to its left and right.
    struct Row
    {
        float width;
        float height;
        float x;
        float y;
    };
    // Per zone: inner, left, right, top, bottom.
    const Row rows[] = {
        {50.f, 350.f, 4461.f, 1930.f}, {5.f, 415.f, 4401.f, 1930.f},  {5.f, 415.f, 4521.f, 1930.f},
        {100.f, 5.f, 4461.f, 1585.f},  {100.f, 5.f, 4461.f, 2135.f},  {50.f, 1800.f, 5256.f, 2680.f},
        {5.f, 1865.f, 5196.f, 2680.f}, {5.f, 1865.f, 5316.f, 2680.f}, {100.f, 5.f, 5256.f, 1610.f},
        {100.f, 5.f, 5256.f, 3610.f},  {50.f, 200.f, 6291.f, 1540.f}, {5.f, 265.f, 6231.f, 1540.f},
        {5.f, 265.f, 6351.f, 1540.f},  {100.f, 5.f, 6291.f, 1270.f},  {100.f, 5.f, 6291.f, 1670.f},
    };
    buildCave();
    ASSERT_EQ(cave->climbZones().sensors().size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i)
    {
        const kinra::Sensor* sensor = cave->climbZones().sensors()[i];
        EXPECT_EQ(sensor->getPosition(), Vec(rows[i].x, rows[i].y)) << "sensor " << i;
        EXPECT_EQ(testsupport::boundingSize(sensor), Vec(rows[i].width, rows[i].height)) << "sensor " << i;
        EXPECT_EQ(sensor->getPhysicGroupId(), PhysicsGroup::ClimbZones);
    }

    // An odd height halves by whole numbers.
    cave->climbZones().add(101, 0.f, 1000.f);
    EXPECT_EQ(cave->climbZones().sensors()[std::size(rows) + 3]->getPosition(), Vec(0.f, 1000.f - 50.f - 170.f));
    EXPECT_EQ(cave->climbZones().sensors()[std::size(rows) + 4]->getPosition(), Vec(0.f, 1000.f + 50.f + 30.f));
}

TEST_F(ClimbZonesTest, GravityIsOffInsideAClimbingZoneAndOnAtEveryEdge)
{
    buildCave();
    EXPECT_TRUE(hero->body->gravityEnabled);
    // Indexes 1 to 4 are the edges of the first zone. The hero enters again each time, because the
    // edge before has turned his gravity back on.
    for (std::size_t edge = 1; edge < 5; ++edge)
    {
        ClimbZones::onEnter(cave->climbZones().sensors()[0], hero->body);
        EXPECT_FALSE(hero->body->gravityEnabled);
        ClimbZones::onEdge(cave->climbZones().sensors()[edge], hero->body);
        EXPECT_TRUE(hero->body->gravityEnabled) << "edge " << edge;
    }

    // Through the step (the hero's own update then decides whether he climbs).
    holdHeroAt(4461.f, 1930.f);
    // Here the physics step itself has to find the overlap and call the callback, which shows that
    // the sensor is really connected.
    kinra::PhysicManager::getInstance()->step(0.025f);
    EXPECT_FALSE(hero->body->gravityEnabled);
}

} // namespace
