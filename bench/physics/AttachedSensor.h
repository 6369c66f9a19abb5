#ifndef BENCH_PHYSICS_ATTACHEDSENSOR_H
#define BENCH_PHYSICS_ATTACHEDSENSOR_H

#include "Physics/Sensor.h"

namespace physicsbench
{

/// Makes sensors carried by a moving body at an offset, the way a game's probes and hurt areas follow their
/// owner: the world moves such a sensor onto its parent in every step. The library has no setter for the
/// parent, but its sensors keep their source's parent when copied: this class sets it on a prototype, and make
/// returns a copy of the library's own class. A carried sensor moves, so it is not static, which lets the grid
/// search start from it like from any moving body.
class AttachedSensor : public kinra::Sensor
{
public:
    /// A new sensor of the library's class on shape (taken over), carried by parent at offset.
    static kinra::Sensor* make(kinra::BoundingShape* shape, kinra::PhysicObject* parent,
                               const kinra::Vector2<float>& offset);

private:
    AttachedSensor(kinra::BoundingShape* shape, kinra::PhysicObject* parent, const kinra::Vector2<float>& offset);
};

} // namespace physicsbench

#endif
