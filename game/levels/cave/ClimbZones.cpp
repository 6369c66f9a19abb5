/*
 * Builds sensors that switch the hero's gravity, so that crossing a zone's inner strip turns it
 * off and crossing one of the strips around it turns it on again. The callbacks keep no state and
 * ignore their arguments, so the last contact reported decides. The constructor fills m_sensors
 * from the Zones table, and the destructor is the one place here that releases them.
 */
#include "game/levels/cave/ClimbZones.h"

#include "Physics/Sensor.h"
#include "game/entities/PhysicsGroups.h"
#include "game/levels/cave/CaveKit.h"

namespace
{

using LevelKit::Rect;

struct Zone
{
    int height;
    float x;
    float y;
};
const Zone Zones[] = {{350, 4461.f, 1930.f}, {1800, 5256.f, 2680.f}, {200, 6291.f, 1540.f}};
const float InnerWidth = 50.f;
const float SideWidth = 5.f;
const float SideExtra = 65.f;
const float SideOffset = 60.f;
const float EndWidth = 100.f;
const float EndHeight = 5.f;
const int TopOffset = 170;
const int BottomOffset = 30;

} // namespace

ClimbZones::ClimbZones()
{
    for (const Zone& zone : Zones)
        add(zone.height, zone.x, zone.y);
    CaveKit::setPlayerGravity(true);
}

ClimbZones::~ClimbZones()
{
    for (kinra::Sensor*& sensor : m_sensors)
        CaveKit::destroyBody(sensor);
}

void ClimbZones::add(int h, float x, float y)
{
    const float height = static_cast<float>(h);
    const float half = static_cast<float>(h / 2);
    // For the first zone (350, 4461, 1930) half is 175: the side strips are 415 high at x 4401 and
    // 4521, the top strip lies at y 1585 and the bottom one at y 2135. The callback in each row is
    // all that tells an inner sensor from an edge.
    const struct
    {
        Rect rect;
        kinra::PhysicObject::CollisionCallback callback;
    } sensors[] = {
        {{InnerWidth, height, x, y}, &onEnter},
        {{SideWidth, height + SideExtra, x - SideOffset, y}, &onEdge},
        {{SideWidth, height + SideExtra, x + SideOffset, y}, &onEdge},
        {{EndWidth, EndHeight, x, y - half - static_cast<float>(TopOffset)}, &onEdge},
        {{EndWidth, EndHeight, x, y + half + static_cast<float>(BottomOffset)}, &onEdge},
    };
    for (const auto& sensor : sensors)
        m_sensors.push_back(
            LevelKit::makeSensor(LevelKit::shapeOf(sensor.rect),
                                 {LevelKit::centreOf(sensor.rect), PhysicsGroup::ClimbZones, sensor.callback}));
}

int ClimbZones::onEnter(kinra::PhysicObject*, kinra::PhysicObject*)
{
    CaveKit::setPlayerGravity(false);
    return 0;
}

int ClimbZones::onEdge(kinra::PhysicObject*, kinra::PhysicObject*)
{
    CaveKit::setPlayerGravity(true);
    return 0;
}
