#ifndef KINRA_DETAIL_INTERSECTIONCIRCLECIRCLE_H
#define KINRA_DETAIL_INTERSECTIONCIRCLECIRCLE_H

#include "Physics/BoundingShape.h"
#include "Physics/Vector2.h"

namespace kinra
{

/// Swept test of two circles moving with constant velocities during one step. The shapes are borrowed, not
/// owned. Made on the stack per pair: init, then test.
class IntersectionCircleCircle
{
public:
    IntersectionCircleCircle() = default;
    virtual ~IntersectionCircleCircle() = default;

    /// Stores the velocities, the step length and the shapes; resets the outputs (time of impact -1).
    void init(const Vector2<float>& firstVelocity, const Vector2<float>& secondVelocity, float dt, BoundingShape* first,
              BoundingShape* second);

    /// True when the circles already touch or meet before the end of the step (a time equal to dt is
    /// rejected); the outputs are then valid.
    bool test();

    /// Unit normal from the first circle towards the second, at the time of impact.
    const Vector2<float>& getNormal() const { return m_normal; }
    /// Point of the first circle facing the second at the time of impact, in world coordinates.
    const Vector2<float>& getContactPoint() const { return m_contactPoint; }
    /// Seconds from the start of the step; 0 when the circles already touch.
    float getTimeOfImpact() const { return m_timeOfImpact; }
    /// For circles that overlap at the start: from the second circle towards the first, as long as the overlap.
    const Vector2<float>& getCorrection() const { return m_correction; }

private:
    Vector2<float> m_normal;
    Vector2<float> m_contactPoint;
    float m_timeOfImpact = -1;
    Vector2<float> m_correction;
    BoundingShape* m_first = nullptr;
    BoundingShape* m_second = nullptr;
    Vector2<float> m_relativeVelocity;
    Vector2<float> m_firstVelocity;
    float m_dt = 0;
};

} // namespace kinra

#endif
