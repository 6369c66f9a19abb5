/*
 * Computes when, within one step, two moving circles first touch, by solving a quadratic in the
 * motion of the second relative to the first. init stores the motion and clears the results; test
 * then fills in time, normal, contact point and correction. init must precede each test, since a
 * normal left over would be kept.
 */
#include "Physics/detail/IntersectionCircleCircle.h"

#include <cmath>

namespace kinra
{

namespace
{

constexpr float NEAR_ZERO = 0.0001f;

float dot(const Vector2<float>& a, const Vector2<float>& b)
{
    return a.x * b.x + a.y * b.y;
}

bool isNormalized(Vector2<float>& v)
{
    const float length = v.getSquaredLength();
    return length > 0.9999f && length < 1.0001f;
}

} // namespace

void IntersectionCircleCircle::init(const Vector2<float>& firstVelocity, const Vector2<float>& secondVelocity, float dt,
                                    BoundingShape* first, BoundingShape* second)
{
    m_firstVelocity = firstVelocity;
    m_relativeVelocity = secondVelocity - firstVelocity;
    m_dt = dt;
    m_first = first;
    m_second = second;
    m_normal = Vector2<float>();
    m_contactPoint = Vector2<float>();
    m_correction = Vector2<float>();
    m_timeOfImpact = -1;
}

bool IntersectionCircleCircle::test()
{
    if (!m_first || !m_second)
        return false;
    const Point<float> centerPointA = m_first->getCenterPoint();
    const Point<float> centerPointB = m_second->getCenterPoint();
    const Vector2<float> centerA(centerPointA.x, centerPointA.y);
    const Vector2<float> centerB(centerPointB.x, centerPointB.y);
    Vector2<float> between = centerB - centerA;
    const float radiusA = m_first->getRadius();
    const float reach = radiusA + m_second->getRadius();

    // Already touching: impact at time 0, normal from first to second center, and a correction as
    // long as the overlap, pointing against the normal.
    if (between.getLength() < reach + NEAR_ZERO)
    {
        m_timeOfImpact = 0;
        m_normal = between;
        m_normal.normalize();
        m_correction = between - m_normal * reach;
        m_contactPoint = centerA + m_normal * radiusA;
        return true;
    }

    // Only approaching circles can meet. This also rules out a zero relative velocity, so dq can
    // divide below.
    if (dot(between, m_relativeVelocity) >= 0)
        return false;

    // |between + relativeVelocity * tau| = reach.
    const float dq = m_relativeVelocity.getSquaredLength();
    const float l = 2 * dot(m_relativeVelocity, centerA - centerB);
    const float k = between.getSquaredLength() - reach * reach;
    const float disc = l * l - 4 * dq * k;
    if (disc < 0)
        return false;
    float tau = 0;
    if (disc > -NEAR_ZERO && disc < NEAR_ZERO)
    {
        tau = l * 0.5f / dq;
    }
    else
    {
        // The smaller root is the first touch. With centers 10 apart, reach 3 and closing speed 2:
        // dq = 4, l = 40, k = 91, disc = 144, so tau1 = 3.5 and tau2 = 6.5.
        const float root = std::sqrt(disc);
        const float tau1 = (l - root) * 0.5f / dq;
        const float tau2 = (l + root) * 0.5f / dq;
        if (tau1 < 0 && tau2 < 0)
            return false;
        tau = tau1 >= 0 ? tau1 : tau2;
    }

    if (tau > -NEAR_ZERO && tau < NEAR_ZERO)
    {
        m_normal = between;
        m_normal.normalize();
        m_correction = m_normal * reach - between;
    }
    // A touch exactly at m_dt does not count for this step; the time of impact stays -1.
    if (tau >= m_dt)
        return false;
    m_timeOfImpact = tau;

    if (m_normal.isNull())
    {
        // The line between the centers when the circles meet.
        const Vector2<float> atImpact = between + m_relativeVelocity * tau;
        m_normal = atImpact.x != 0 || atImpact.y != 0 ? atImpact : between;
        if (!isNormalized(m_normal))
            m_normal.normalize();
    }
    // The first circle's center is carried to the impact time before its radius is added along the
    // normal.
    m_contactPoint = centerA + m_firstVelocity * tau + m_normal * radiusA;
    return true;
}

} // namespace kinra
