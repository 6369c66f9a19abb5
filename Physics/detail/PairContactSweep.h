#ifndef KINRA_DETAIL_PAIRCONTACTSWEEP_H
#define KINRA_DETAIL_PAIRCONTACTSWEEP_H

#include "Physics/CollisionEvent.h"
#include "Physics/Vector2.h"

namespace kinra
{

class PhysicObject;

/// The geometric part of the exact test of a body pair during one step: places each body's shape where its
/// offset puts it, runs the intersection test of their shape kinds with the bodies' velocities, and states the
/// result as seen from the first body. Shapes are moved back exactly afterwards.
///
/// The stored correction is the push that the collision response applies: to the first body when the second
/// is static or both move, to the second body when only the first is static. Either way it moves the pushed
/// body away from the other one.
class PairContactSweep
{
public:
    /// Tests the shapes of first and second (kinds and offsets as read from the bodies) over dt. False when a
    /// body has no geometric shape or the shapes do not touch by the end of the step. On true, fills event's
    /// bodies, time, normals, correction and contact point. A polygon and a polygon or a circle that stay within
    /// restingGap of each other over the step touch at time 0 without correction (0: only true contacts).
    static bool run(PhysicObject* first, PhysicObject* second, int kindFirst, int kindSecond,
                    const Vector2<float>& offsetFirst, const Vector2<float>& offsetSecond, float dt, float restingGap,
                    CollisionEvent& event);
};

} // namespace kinra

#endif
