#ifndef KINRA_DETAIL_INTERSECTIONCONVEXCIRCLE_H
#define KINRA_DETAIL_INTERSECTIONCONVEXCIRCLE_H

#include "Physics/BoundingShape.h"
#include "Physics/Vector2.h"

#include <vector>

namespace kinra
{

/// Swept test of a convex polygon against a circle, both moving with constant velocities during one step.
/// The polygon must be a BoundingConvex; the shapes are borrowed, not owned. Made on the stack per pair: init,
/// then test.
class IntersectionConvexCircle
{
public:
    IntersectionConvexCircle() = default;
    virtual ~IntersectionConvexCircle() = default;

    /// Stores the velocities, the step length and the shapes; resets the outputs (time of impact -1).
    void init(const Vector2<float>& convexVelocity, const Vector2<float>& circleVelocity, float dt,
              BoundingShape* convex, BoundingShape* circle);

    /// A circle that does not meet the polygon during the step but stays within gap of it throughout the step
    /// touches at time 0 (a resting contact, without correction). 0 (the default) keeps only true contacts.
    void setRestingGap(float gap) { m_restingGap = gap; }

    /// True when the circle touches the polygon within the step (a time equal to dt included); the outputs are
    /// then valid. A shape that is not a BoundingConvex, or a polygon without points, never touches.
    bool test();

    /// Unit normal from the polygon towards the circle, pointing out of the polygon.
    const Vector2<float>& getNormal() const { return m_normal; }
    /// The circle's point deepest towards the polygon at the time of impact, in world coordinates.
    const Vector2<float>& getContactPoint() const { return m_contactPoint; }
    /// Moves the circle out of the polygon when they overlap; (0, 0) when they only touch.
    const Vector2<float>& getCorrection() const { return m_correction; }
    /// Seconds from the start of the step; 0 when the shapes already touch.
    float getTimeOfImpact() const { return m_timeOfImpact; }

private:
    /// Finds the time of contact and the normal and correction at that time.
    bool sweep(const std::vector<Vector2<float>>& points, const Vector2<float>& center, float radius, float& time);
    /// Time at which the circle starting at center first touches the polygon; false when it does not.
    bool firstContactTime(const std::vector<Vector2<float>>& points, const Vector2<float>& center, float radius,
                          float& time);
    /// Closest point of the polygon's outline to point; inside tells whether point lies within the polygon.
    /// Also sets the closest edge's normal.
    Vector2<float> closestPointOnConvex(const std::vector<Vector2<float>>& points, const Vector2<float>& point,
                                        bool& inside);

    Vector2<float> m_normal;
    Vector2<float> m_contactPoint;
    Vector2<float> m_correction;
    float m_timeOfImpact = -1;
    BoundingShape* m_convex = nullptr;
    BoundingShape* m_circle = nullptr;
    Vector2<float> m_relativeVelocity;
    Vector2<float> m_circleVelocity;
    float m_dt = 0;
    float m_restingGap = 0;
    Vector2<float> m_closestEdgeNormal;
};

} // namespace kinra

#endif
