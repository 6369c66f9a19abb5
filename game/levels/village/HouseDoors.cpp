/*
 * Turns a table of door positions into pairs of contact sensors. The constructor passes each row
 * to add, which mirrors one shared quad to suit the slant, makes both sensors from it and records
 * them in m_doors. The destructor walks the same list to release them, so a sensor missing from it
 * would not be released.
 */
#include "game/levels/village/HouseDoors.h"

#include "Physics/Sensor.h"
#include "game/entities/Entity.h"
#include "game/entities/PhysicsGroups.h"
#include "game/levels/LevelKit.h"

namespace
{

using Vec = kinra::Vector2<float>;

/// Doors: slant (1 opens up-left, 0 up-right) and position.
struct Door
{
    int slant;
    float x;
    float y;
};
const Door Doors[] = {{1, 2398.f, 1384.f}, {1, 2170.f, 1980.f}, {1, 755.f, 3210.f}, {1, 4438.f, 2855.f},
                      {0, 3030.f, 2072.f}, {0, 913.f, 3165.f},  {0, 3363.f, 2595.f}};
/// The door quad around the door's position for slant 0; slant 1 negates x.
const Vec DoorQuad[] = {{0.f, 10.f}, {0.f, 15.f}, {30.f, -8.f}, {30.f, -15.f}};

} // namespace

HouseDoors::HouseDoors(kinra::PhysicObject::CollisionCallback onEnter, kinra::PhysicObject::CollisionCallback onLeave)
{
    for (const Door& door : Doors)
        add(door.slant, door.x, door.y, onEnter, onLeave);
}

HouseDoors::~HouseDoors()
{
    for (DoorSensors& door : m_doors)
    {
        releaseBody(door.enterSensor);
        releaseBody(door.leaveSensor);
    }
    m_doors.clear();
}

void HouseDoors::add(int slant, float x, float y, kinra::PhysicObject::CollisionCallback onEnter,
                     kinra::PhysicObject::CollisionCallback onLeave)
{
    // Slant 1 mirrors the quad about the door's x: the corner (30, -8) becomes (-30, -8), while
    // heights stay as they are.
    const float side = slant == 0 ? 1.f : -1.f;
    std::vector<Vec> quad;
    for (const Vec& point : DoorQuad)
        quad.emplace_back(point.x * side, point.y);
    DoorSensors door;
    door.enterSensor = LevelKit::makeSensor(LevelKit::convex(quad), {Vec(x, y), PhysicsGroup::HouseDoorEnter, onEnter});
    // Same quad, moved down by LeaveDrop: the first door enters at (2398, 1384) and leaves at
    // (2398, 1394).
    door.leaveSensor =
        LevelKit::makeSensor(LevelKit::convex(quad), {Vec(x, y + LeaveDrop), PhysicsGroup::HouseDoorLeave, onLeave});
    door.enterSensor->getBoundingShapeTo(door.enterShape);
    door.leaveSensor->getBoundingShapeTo(door.leaveShape);
    m_doors.push_back(door);
}
