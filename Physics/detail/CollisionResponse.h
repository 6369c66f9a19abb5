#ifndef KINRA_DETAIL_COLLISIONRESPONSE_H
#define KINRA_DETAIL_COLLISIONRESPONSE_H

#include "Physics/CollisionEvent.h"

namespace kinra
{

/// The reaction of two bodies to one collision: an impulse along the contact normal with restitution and
/// rotation, a positional correction of one body, the contact records and last-contact data, and the contact
/// callbacks of both bodies, first body first. Static bodies take part in the formulas but are never changed.
class CollisionResponse
{
public:
    /// Resolves event (of kind COLLISION; any other kind is ignored). The event's correction becomes the
    /// correction actually applied when one was.
    static void resolve(CollisionEvent& event);
};

} // namespace kinra

#endif
