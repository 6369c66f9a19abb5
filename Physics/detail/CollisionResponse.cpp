#include "Physics/detail/CollisionResponse.h"

#include "Physics/PhysicObject.h"
#include "Physics/detail/FiniteInput.h"

#include <cmath>

namespace kinra
{

namespace
{

constexpr float kNearZero = 0.0001f;
/// Corrections this long or longer are not applied.
constexpr float kLongestCorrection = 1000.0f;

float dot(const Vector2<float>& a, const Vector2<float>& b)
{
    return a.x * b.x + a.y * b.y;
}

/// Moves body by its share of correction (what its earlier corrections of this step do not cover yet); the
/// share becomes the event's correction.
void correct(PhysicObject* body, const Vector2<float>& position, const Vector2<float>& correction,
             CollisionEvent& event)
{
    const Vector2<float> share = body->limitCorrection(correction);
    event.correction = share;
    body->setPosition(position + share, true);
}

/// The hooks and callbacks of both bodies, first body first.
void notify(const CollisionEvent& event)
{
    PhysicObject* a = event.first;
    PhysicObject* b = event.second;
    a->onContactFlag(b, event.intervalFlag);
    a->onCollision(b, event.intervalFlag);
    b->onContactFlag(a, event.intervalFlag);
    b->onCollision(a, event.intervalFlag);
}

} // namespace

void CollisionResponse::resolve(CollisionEvent& event)
{
    if (event.kind != CollisionEvent::COLLISION)
        return;
    PhysicObject* a = event.first;
    PhysicObject* b = event.second;
    const Vector2<float> n = event.normalFirst;
    const Vector2<float> c = event.contactPoint;
    Vector2<float> m = event.correction;
    const float penetration = std::sqrt(dot(m, m));

    Vector2<float> velocityA(0, 0);
    Vector2<float> velocityB(0, 0);
    a->getLinearVelocityTo(velocityA);
    b->getLinearVelocityTo(velocityB);
    // Only the first body's velocity is snapped.
    if (std::sqrt(dot(velocityA, velocityA)) < kNearZero)
        velocityA = Vector2<float>(0, 0);

    Vector2<float> positionA(0, 0);
    Vector2<float> positionB(0, 0);
    a->getPositionTo(positionA);
    b->getPositionTo(positionB);
    const Vector2<float> armA = c - positionA;
    const Vector2<float> armB = c - positionB;

    const float massA = a->getMass();
    const float massB = b->getMass();
    const float dampingA = a->getLinearDamping();
    const float dampingB = b->getLinearDamping();
    const float inverseInertiaA = a->getInverseInertia();
    const float inverseInertiaB = b->getInverseInertia();
    const float angularA = a->getAngularVelocity();
    const float angularB = b->getAngularVelocity();
    const float bounceA = a->getBouncingCoef();
    const float bounceB = b->getBouncingCoef();
    const bool staticA = a->isStatic();
    const bool staticB = b->isStatic();

    const Vector2<float> perpA = armA.getNormal();
    const Vector2<float> perpB = armB.getNormal();
    const Vector2<float> relative = (velocityA + perpA * angularA) - (velocityB + perpB * angularB);
    const float turnA = dot(perpA, n);
    const float turnB = dot(perpB, n);
    const float impulse = -(bounceA * bounceB + 1) * dot(n, relative) /
                          (turnB * turnB * inverseInertiaB + turnA * turnA * inverseInertiaA + 1 / massA + 1 / massB);

    // A body made non-finite from outside (through a handed-out pointer) would spread to the other: such an
    // event changes no body, its callbacks still run.
    if (!std::isfinite(impulse) || !std::isfinite(n.x) || !std::isfinite(n.y) || !std::isfinite(m.x) ||
        !std::isfinite(m.y))
    {
        notify(event);
        return;
    }

    // Positional correction of one body, never of a static one.
    if (penetration >= kNearZero && penetration < kLongestCorrection)
    {
        if (staticB)
        {
            if (!staticA)
                correct(a, positionA, m, event);
        }
        else if (staticA)
        {
            correct(b, positionB, m, event);
        }
        else
        {
            Vector2<float> direction = m;
            direction.normalize();
            if (dot(n, direction) > 0)
                correct(a, positionA, m, event);
            else
                correct(b, positionB, -m, event);
        }
    }

    // The first body takes the second's normal type, which keeps its own.
    a->setCollisionNormalType(b->getCollisionNormalType());
    b->setCollisionNormalType(a->getCollisionNormalType());

    Vector2<float> newVelocityA = velocityA;
    Vector2<float> newVelocityB = velocityB;
    if (dot(n, velocityA) < 0)
        newVelocityA = velocityA + n * (impulse / massA) * (1 - dampingA);
    if (dot(-n, velocityB) < 0)
        newVelocityB = velocityB - n * (impulse / massB) * (1 - dampingB);
    const float newAngularA = angularA + inverseInertiaA * dot(perpA, n * impulse);
    const float newAngularB = angularB + inverseInertiaB * dot(perpB, -n * impulse);

    if (!a->isNoResponse() && !staticA)
    {
        a->addContact(b, n, c, event.correction, velocityA, velocityB, event.time);
        a->setLastContactVector(n);
        a->setLastContactValue(dampingB);
        a->clipVelocity(newVelocityA);
        a->setLinearVelocity(newVelocityA);
        a->setAngularVelocity(newAngularA, true);
    }
    if (!b->isNoResponse() && !staticB)
    {
        b->addContact(a, -n, c, event.correction, velocityB, velocityA, event.time);
        b->setLastContactVector(-n);
        b->setLastContactValue(dampingA);
        b->clipVelocity(newVelocityB);
        b->setLinearVelocity(newVelocityB);
        b->setAngularVelocity(newAngularB, true);
    }

    notify(event);
}

} // namespace kinra
