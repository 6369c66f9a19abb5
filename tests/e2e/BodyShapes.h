#ifndef TESTS_E2E_BODYSHAPES_H
#define TESTS_E2E_BODYSHAPES_H

#include "tests/e2e/OffBody.h"

namespace kinra
{
class PhysicObject;
}

namespace e2e
{

/// Where a body lies in the world, as the offbody check reads it. Main thread only.
namespace offbody
{

/// The shape of body in the world: a convex outline's corners in order, a disc's by the octagon inside it; false
/// without a shape.
bool outlineOf(const kinra::PhysicObject& body, Outline& outline);
/// The box holding body's shape in the world; false without a shape.
bool boxOf(const kinra::PhysicObject& body, Box& box);
/// Whether body takes part in the world now: filed in a group and active.
bool inWorld(const kinra::PhysicObject& body);

} // namespace offbody

} // namespace e2e

#endif
