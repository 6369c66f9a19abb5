/*
 * Builds a carried sensor in two moves: the constructor writes parent and offset into a prototype
 * on the stack, and make copies it into a heap sensor for the caller.
 */
#include "bench/physics/AttachedSensor.h"

namespace physicsbench
{

AttachedSensor::AttachedSensor(kinra::BoundingShape* shape, kinra::PhysicObject* parent,
                               const kinra::Vector2<float>& offset)
    : kinra::Sensor(shape)
{
    m_parent = parent;
    m_offset = offset;
    setStatic(false);
    // Starts on the parent itself; the offset is only stored here.
    setPosition(parent->getPosition(), false);
}

kinra::Sensor* AttachedSensor::make(kinra::BoundingShape* shape, kinra::PhysicObject* parent,
                                    const kinra::Vector2<float>& offset)
{
    const AttachedSensor prototype(shape, parent, offset);
    return new kinra::Sensor(prototype);
}

} // namespace physicsbench
