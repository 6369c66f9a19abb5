#ifndef KINRA_DETAIL_INTERSECTIONCONVEXCONVEX_H
#define KINRA_DETAIL_INTERSECTIONCONVEXCONVEX_H

#include "Physics/BoundingShape.h"
#include "Physics/Vector2.h"

#include <vector>

namespace kinra
{

/// Swept separating-axis test of two convex polygons moving with constant velocities during one step.
/// Both shapes must be BoundingConvex; they are borrowed, not owned. Made on the stack per pair: init, then test.
class IntersectionConvexConvex
{
public:
    IntersectionConvexConvex() = default;
    virtual ~IntersectionConvexConvex() = default;

    /// Stores the velocities, the step length and the shapes; resets the outputs (time of impact -1).
    void init(const Vector2<float>& firstVelocity, const Vector2<float>& secondVelocity, float dt, BoundingShape* first,
              BoundingShape* second);

    /// Polygons that do not meet during the step but stay within gap of each other throughout it touch at time
    /// 0 (a resting contact, without correction). 0 (the default) keeps only true contacts.
    void setRestingGap(float gap) { m_restingGap = gap; }

    /// True when the polygons touch within the step (a time equal to dt included); the outputs are then valid.
    /// Shapes that are not BoundingConvex, or polygons without points, never touch.
    bool test();

    /// Unit normal from the second polygon towards the first.
    const Vector2<float>& getNormalFirst() const { return m_normalFirst; }
    /// The opposite of the first normal.
    const Vector2<float>& getNormalSecond() const { return m_normalSecond; }
    /// Contact point in world coordinates at the time of impact.
    const Vector2<float>& getContactPoint() const { return m_contactPoint; }
    /// Seconds from the start of the step; 0 when the polygons already overlap.
    float getTimeOfImpact() const { return m_timeOfImpact; }
    /// First normal times the smallest overlap when the polygons overlap at the start, else (0, 0).
    const Vector2<float>& getCorrection() const { return m_correction; }

private:
    /// Point index reaching an extreme projection, and the index of a point tied with it (-1 for none):
    /// with a tie the extreme is an edge, otherwise a vertex.
    struct Extreme
    {
        int index;
        int tied;
    };

    /// Smallest and largest projection of a polygon on an axis, with the extremes reaching them.
    struct Projection
    {
        float minimum;
        float maximum;
        Extreme minExtreme;
        Extreme maxExtreme;
    };

    /// The swept test proper.
    bool sweep();
    /// The resting contact of polygons within the resting gap of each other, from the points and axes the sweep
    /// collected.
    bool restingContact();

    static void project(const Vector2<float>* points, std::size_t count, const Vector2<float>& axis,
                        Projection& projection);

    /// Both polygons' projections on axis.
    static void projectBoth(const std::vector<Vector2<float>>& pointsA, const std::vector<Vector2<float>>& pointsB,
                            const Vector2<float>& axis, Projection& projectionA, Projection& projectionB);

    /// Contact point at time t between extreme a of the first polygon and extreme b of the second.
    void sweptContactPoint(const std::vector<Vector2<float>>& firstPoints, const Extreme& a,
                           const std::vector<Vector2<float>>& secondPoints, const Extreme& b, float t);

    Vector2<float> m_normalFirst;
    Vector2<float> m_normalSecond;
    Vector2<float> m_contactPoint;
    float m_timeOfImpact = -1;
    Vector2<float> m_correction;
    BoundingShape* m_first = nullptr;
    BoundingShape* m_second = nullptr;
    Vector2<float> m_relativeVelocity;
    Vector2<float> m_firstVelocity;
    Vector2<float> m_secondVelocity;
    float m_dt = 0;
    float m_restingGap = 0;
};

} // namespace kinra

#endif
