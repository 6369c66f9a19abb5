#ifndef GAME_HOUSEDOORS_H
#define GAME_HOUSEDOORS_H

#include "Physics/PhysicObject.h"
#include "game/levels/village/DoorSensors.h"

#include <vector>

/// The village's seven house doors, each a pair of slanted sensors (DoorSensors): the enter one in the group the
/// hero's body meets on the doorway, the leave one LeaveDrop below it in the group of the way out. The village makes
/// them with its contact callbacks and lets them go before its section is unloaded. Main thread only.
class HouseDoors
{
public:
    /// The leave sensor lies this far below the enter sensor.
    static constexpr float LeaveDrop = 10.f;

    /// The doors in table order, their sensors calling onEnter and onLeave.
    HouseDoors(kinra::PhysicObject::CollisionCallback onEnter, kinra::PhysicObject::CollisionCallback onLeave);
    /// Releases every door's enter then leave sensor (the sensors own their shapes).
    ~HouseDoors();

    HouseDoors(const HouseDoors&) = delete;
    HouseDoors& operator=(const HouseDoors&) = delete;

    const std::vector<DoorSensors>& doors() const { return m_doors; }

private:
    /// A door of slant (1 opens up-left, 0 up-right) at (x, y).
    void add(int slant, float x, float y, kinra::PhysicObject::CollisionCallback onEnter,
             kinra::PhysicObject::CollisionCallback onLeave);

    std::vector<DoorSensors> m_doors;
};

#endif
