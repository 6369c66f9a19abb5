#ifndef GAME_CLIMBZONES_H
#define GAME_CLIMBZONES_H

#include <vector>

namespace kinra
{
class PhysicObject;
class Sensor;
} // namespace kinra

/// The cave's climbing zones: each an inner sensor that switches the hero's gravity off and four edge sensors
/// around it (left, right, above, below) that switch it on again; the hero's own update then decides whether he
/// climbs. Owned by the level; main thread only.
class ClimbZones
{
public:
    /// Makes the cave's three zones, then switches the hero's gravity on.
    ClimbZones();
    /// Releases every sensor.
    ~ClimbZones();
    ClimbZones(const ClimbZones&) = delete;
    ClimbZones& operator=(const ClimbZones&) = delete;

    /// Adds a zone of height h centred on (x, y): the inner sensor, then the left, right, top and bottom edges.
    /// An odd h is halved by whole numbers for the ends.
    void add(int h, float x, float y);

    /// Owned, five a zone in order.
    const std::vector<kinra::Sensor*>& sensors() const { return m_sensors; }

    static int onEnter(kinra::PhysicObject* self, kinra::PhysicObject* other);
    static int onEdge(kinra::PhysicObject* self, kinra::PhysicObject* other);

private:
    std::vector<kinra::Sensor*> m_sensors;
};

#endif
