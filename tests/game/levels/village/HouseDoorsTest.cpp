/*
 * Builds HouseDoors with two callbacks and inspects the sensors it puts in the physics world. Each
 * door has an enter and a leave sensor, in separate groups, and both live as long as the
 * HouseDoors object. One test checks groups, places and shapes; the other checks the callbacks and
 * counts the bodies while the doors exist and after they are gone.
 */
#include "game/levels/village/HouseDoors.h"

#include "Physics/BoundingConvex.h"
#include "Physics/PhysicGroup.h"
#include "Physics/PhysicManager.h"
#include "Physics/Sensor.h"
#include "game/entities/PhysicsGroups.h"
#include "support/EntitySupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

using Vec = kinra::Vector2<float>;

// Does nothing: only its address matters, to tell the enter callback from the leave one.
int onEnter(kinra::PhysicObject*, kinra::PhysicObject*)
{
    return 0;
}

int onLeave(kinra::PhysicObject*, kinra::PhysicObject*)
{
    return 0;
}

std::size_t bodiesIn(int group)
{
    kinra::PhysicGroup* found = kinra::PhysicManager::getInstance()->getGroup(group);
    return found != nullptr ? found->getObjects().size() : 0;
}

using HouseDoorsTest = testsupport::EntityFixture;

TEST_F(HouseDoorsTest, DoorSensorsAreTheSlantedQuadsOfTheirSlant)
{
    const HouseDoors houses(&onEnter, &onLeave);
    ASSERT_EQ(houses.doors().size(), 7u);
    // The first four doors lean one way and the last three the other.
    const bool slantOne[] = {true, true, true, true, false, false, false};
    for (std::size_t i = 0; i < 7; ++i)
    {
        const DoorSensors& door = houses.doors()[i];
        EXPECT_EQ(door.enterSensor->getPhysicGroupId(), PhysicsGroup::HouseDoorEnter);
        EXPECT_EQ(door.leaveSensor->getPhysicGroupId(), PhysicsGroup::HouseDoorLeave);
        EXPECT_EQ(door.leaveSensor->getPosition(), door.enterSensor->getPosition() + Vec(0.f, 10.f));
        kinra::BoundingShape* shape = nullptr;
        door.enterSensor->getBoundingShapeTo(shape);
        EXPECT_EQ(shape, door.enterShape);
        std::vector<Vec> points;
        // World points include the sensor's position, so it is subtracted below to compare the
        // shape alone.
        static_cast<const kinra::BoundingConvex*>(door.enterShape)->getWorldPoints(points);
        ASSERT_EQ(points.size(), 4u);
        const Vec at = door.enterSensor->getPosition();
        // For a sensor at (100, 200) this corner is at (70, 192) with the first slant and (130,
        // 192) with the other.
        EXPECT_FLOAT_EQ(points[2].x - at.x, slantOne[i] ? -30.f : 30.f) << i;
        EXPECT_FLOAT_EQ(points[2].y - at.y, -8.f) << i;
        EXPECT_FLOAT_EQ(points[1].y - at.y, 15.f) << i;
    }
}

TEST_F(HouseDoorsTest, EachSensorCarriesItsCallbackAndEveryOneLeavesItsGroupWithTheDoors)
{
    {
        // The inner block ends the doors' life before the groups are counted again.
        const HouseDoors houses(&onEnter, &onLeave);
        EXPECT_EQ(bodiesIn(PhysicsGroup::HouseDoorEnter), 7u);
        EXPECT_EQ(bodiesIn(PhysicsGroup::HouseDoorLeave), 7u);
        for (const DoorSensors& door : houses.doors())
        {
            EXPECT_EQ(door.enterSensor->collisionCallback, &onEnter);
            EXPECT_EQ(door.leaveSensor->collisionCallback, &onLeave);
        }
    }
    EXPECT_EQ(bodiesIn(PhysicsGroup::HouseDoorEnter), 0u);
    EXPECT_EQ(bodiesIn(PhysicsGroup::HouseDoorLeave), 0u);
}

} // namespace
