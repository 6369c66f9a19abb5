#ifndef KINRA_CONTACT_H
#define KINRA_CONTACT_H

#include "Physics/Vector2.h"

namespace kinra
{

class PhysicObject;

/// One contact of a body during the current world step, as filled by the collision response.
class Contact
{
public:
    /// This body's velocity when the response began.
    Vector2<float> velocity;
    /// The other body's velocity when the response began.
    Vector2<float> otherVelocity;
    /// Contact normal as seen from this body.
    Vector2<float> normal;
    /// Contact point in world coordinates.
    Vector2<float> point;
    /// Positional correction of the contact.
    Vector2<float> correction;
    /// The body touched; not owned.
    PhysicObject* other = nullptr;
    /// Time within the step at which the contact occurred.
    float time = 0;
};

} // namespace kinra

#endif
