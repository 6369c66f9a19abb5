#ifndef GAME_DOORSENSORS_H
#define GAME_DOORSENSORS_H

namespace kinra
{
class BoundingShape;
class Sensor;
} // namespace kinra

/// One village house door: two thin slanted sensors, the enter one on the doorway and the leave one 10 px below
/// it. Each sensor owns its shape (the shapes here are views of them); HouseDoors owns the sensors and releases
/// them when it goes.
struct DoorSensors
{
    kinra::BoundingShape* enterShape = nullptr;
    kinra::Sensor* enterSensor = nullptr;
    kinra::BoundingShape* leaveShape = nullptr;
    kinra::Sensor* leaveSensor = nullptr;
};

#endif
