/*
 * Finds when two moving convex polygons first touch by projecting both on the collected axes and
 * intersecting the time spans in which their projections overlap. The sweep fills a thread-local
 * scratch, then keeps the latest entry and the earliest exit; an entry after the exit or after the
 * step means no contact. Axes that overlap from the start compete for the smallest overlap
 * instead. When the sweep fails and a resting gap is set, a second pass reads the same scratch, so
 * it must directly follow the sweep.
 */
#include "Physics/detail/IntersectionConvexConvex.h"

#include "Physics/BoundingConvex.h"

#include <algorithm>
#include <cmath>

namespace kinra
{

namespace
{

// Serves two purposes: the distance within which two projections count as tied, and the time below
// which an entry counts as the start of the step.
constexpr float NEAR_ZERO = 0.0001f;

/// Point lists and axes reused from test to test, so a test allocates nothing once they have grown.
struct Scratch
{
    std::vector<Vector2<float>> firstPoints;
    std::vector<Vector2<float>> secondPoints;
    std::vector<Vector2<float>> axes;
};

// The buffers are shared by all tests on a thread, so their contents hold only until the next
// sweep there clears them. Extremes store indices into the point lists, which must therefore stay
// unchanged while an extreme is in use.
Scratch& scratch()
{
    thread_local Scratch buffers;
    return buffers;
}

float dot(const Vector2<float>& a, const Vector2<float>& b)
{
    return a.x * b.x + a.y * b.y;
}

bool samePosition(const Vector2<float>& a, const Vector2<float>& b)
{
    return a.x == b.x && a.y == b.y;
}

} // namespace

// The resting gap is left alone, so it may be set before or after this call.
void IntersectionConvexConvex::init(const Vector2<float>& firstVelocity, const Vector2<float>& secondVelocity, float dt,
                                    BoundingShape* first, BoundingShape* second)
{
    m_firstVelocity = firstVelocity;
    m_secondVelocity = secondVelocity;
    // Velocity of the second polygon as seen from the first: the sweep treats the first as
    // standing still and moves only the second.
    m_relativeVelocity = secondVelocity - firstVelocity;
    m_dt = dt;
    m_first = first;
    m_second = second;
    m_normalFirst = Vector2<float>();
    m_normalSecond = Vector2<float>();
    m_contactPoint = Vector2<float>();
    m_correction = Vector2<float>();
    m_timeOfImpact = -1;
}

// Needs at least one point, which both callers check first. For the square (0,0), (1,0), (1,1),
// (0,1) on axis (0,1) the values are 0, 0, 1, 1: the minimum ends as index 0 tied with 1, the
// maximum as index 2 tied with 3, so both extremes are edges.
void IntersectionConvexConvex::project(const Vector2<float>* points, std::size_t count, const Vector2<float>& axis,
                                       Projection& projection)
{
    // One product per point serves both ends; each end keeps its own comparisons and ties.
    const float first = dot(points[0], axis);
    projection.minimum = first;
    projection.maximum = first;
    projection.minExtreme = Extreme{0, -1};
    projection.maxExtreme = Extreme{0, -1};
    for (std::size_t i = 1; i < count; ++i)
    {
        const float value = dot(points[i], axis);
        if (value < projection.minimum)
        {
            projection.minimum = value;
            projection.minExtreme = Extreme{static_cast<int>(i), -1};
        }
        else if (std::fabs(value - projection.minimum) < NEAR_ZERO &&
                 !samePosition(points[i], points[static_cast<std::size_t>(projection.minExtreme.index)]))
        {
            // A repeated point is the same vertex, not the other end of an edge.
            projection.minExtreme.tied = static_cast<int>(i);
        }
        // Tested apart from the minimum because one point can tie with both ends: in a list
        // starting with two points of equal projection, the second is tied with the minimum and
        // the maximum until a later point moves one of them.
        if (value > projection.maximum)
        {
            projection.maximum = value;
            projection.maxExtreme = Extreme{static_cast<int>(i), -1};
        }
        else if (std::fabs(value - projection.maximum) < NEAR_ZERO &&
                 !samePosition(points[i], points[static_cast<std::size_t>(projection.maxExtreme.index)]))
        {
            projection.maxExtreme.tied = static_cast<int>(i);
        }
    }
}

void IntersectionConvexConvex::projectBoth(const std::vector<Vector2<float>>& pointsA,
                                           const std::vector<Vector2<float>>& pointsB, const Vector2<float>& axis,
                                           Projection& projectionA, Projection& projectionB)
{
    project(pointsA.data(), pointsA.size(), axis, projectionA);
    project(pointsB.data(), pointsB.size(), axis, projectionB);
}

// A vertex on either side settles the contact, the first polygon's being preferred; only two edges
// need their extents compared. Each point is carried to time t by its own polygon's velocity, not
// the relative one, so the result is in world coordinates.
void IntersectionConvexConvex::sweptContactPoint(const std::vector<Vector2<float>>& firstPoints, const Extreme& a,
                                                 const std::vector<Vector2<float>>& secondPoints, const Extreme& b,
                                                 float t)
{
    const auto firstAt = [&](int index) { return firstPoints[static_cast<std::size_t>(index)] + m_firstVelocity * t; };
    const auto secondAt = [&](int index)
    { return secondPoints[static_cast<std::size_t>(index)] + m_secondVelocity * t; };

    if (a.tied < 0)
    {
        m_contactPoint = firstAt(a.index);
        return;
    }
    if (b.tied < 0)
    {
        m_contactPoint = secondAt(b.index);
        return;
    }

    // Two edges: compare their extents along the second edge.
    Vector2<float> direction =
        secondPoints[static_cast<std::size_t>(b.index)] - secondPoints[static_cast<std::size_t>(b.tied)];
    // Unit length makes the projections below true distances, which the last branch relies on when
    // it steps along this direction.
    direction.normalize();
    const float a0 = dot(firstPoints[static_cast<std::size_t>(a.index)], direction);
    const float a1 = dot(firstPoints[static_cast<std::size_t>(a.tied)], direction);
    const float b0 = dot(secondPoints[static_cast<std::size_t>(b.index)], direction);
    const float b1 = dot(secondPoints[static_cast<std::size_t>(b.tied)], direction);

    // These four branches need both pairs of ends to differ strictly; a0 equal to b0, or a1 equal
    // to b1, falls through to the last one.
    if (a0 > b0 && a1 < b1)
        m_contactPoint = (firstAt(a.index) + firstAt(a.tied)) * 0.5f;
    else if (b0 > a0 && a1 > b1)
        m_contactPoint = (secondAt(b.index) + secondAt(b.tied)) * 0.5f;
    else if (b0 < a0 && a1 > b1)
        m_contactPoint = (firstAt(a.index) + secondAt(b.tied)) * 0.5f;
    else if (b0 > a0 && a1 < b1)
        m_contactPoint = (secondAt(b.index) + firstAt(a.tied)) * 0.5f;
    else
    {
        // An end shared by both edges: the middle of their common stretch, on the first edge's line.
        const float low = std::max(std::min(a0, a1), std::min(b0, b1));
        const float high = std::min(std::max(a0, a1), std::max(b0, b1));
        // With a0 = 4, a1 = 0, b0 = 4 and b1 = 1 the common stretch runs from 1 to 4, so the point
        // lies at 2.5, which is 1.5 back from the first edge's indexed end.
        m_contactPoint = firstAt(a.index) + direction * ((low + high) * 0.5f - a0);
    }
}

bool IntersectionConvexConvex::test()
{
    if (sweep())
        return true;
    // The shapes are checked again because the sweep returns before clearing the scratch when one
    // is not convex; the resting pass would then read the points of an earlier pair.
    return m_restingGap > 0 && BoundingConvex::asConvex(m_first) && BoundingConvex::asConvex(m_second) &&
           restingContact();
}

bool IntersectionConvexConvex::restingContact()
{
    const Scratch& buffers = scratch();
    const std::vector<Vector2<float>>& pointsA = buffers.firstPoints;
    const std::vector<Vector2<float>>& pointsB = buffers.secondPoints;
    if (pointsA.empty() || pointsB.empty() || buffers.axes.empty())
        return false;

    // The axis of the widest gap gives the normal; every gap must stay within the resting gap over the step.
    float widest = 0;
    bool found = false;
    bool secondBelow = false;
    Projection bestA;
    Projection bestB;
    Vector2<float> bestAxis;
    for (const Vector2<float>& axis : buffers.axes)
    {
        // Positive when the second polygon moves up the axis relative to the first: that closes
        // the gap if it lies below and widens it if it lies above.
        const float speed = dot(m_relativeVelocity, axis);
        Projection projectionA;
        Projection projectionB;
        projectBoth(pointsA, pointsB, axis, projectionA, projectionB);
        float gap = 0;
        float gapAtEnd = 0;
        const bool below = projectionA.minimum > projectionB.maximum;
        if (below)
        {
            gap = projectionA.minimum - projectionB.maximum;
            gapAtEnd = gap - speed * m_dt;
        }
        else if (projectionB.minimum > projectionA.maximum)
        {
            gap = projectionB.minimum - projectionA.maximum;
            gapAtEnd = gap + speed * m_dt;
        }
        else
        {
            continue;
        }
        // The gap changes linearly, so checking both ends of the step bounds it in between. With a
        // gap of 0.02, widening by 0.5 per second over 0.02 seconds, the end gap is 0.03 and a
        // resting gap of 0.025 rejects the pair.
        if (!(gap <= m_restingGap && gapAtEnd <= m_restingGap))
            return false;
        if (!found || gap > widest)
        {
            found = true;
            widest = gap;
            secondBelow = below;
            bestA = projectionA;
            bestB = projectionB;
            bestAxis = axis;
        }
    }
    // Overlapping on every axis and still not met by the sweep: no contact is made up.
    if (!found)
        return false;

    // The first normal points from the second polygon to the first, hence up the axis when the
    // second lies below. Any normals a failed sweep left behind are overwritten here.
    m_normalFirst = secondBelow ? bestAxis : -bestAxis;
    m_normalSecond = -m_normalFirst;
    if (secondBelow)
        sweptContactPoint(pointsA, bestA.minExtreme, pointsB, bestB.maxExtreme, 0);
    else
        sweptContactPoint(pointsA, bestA.maxExtreme, pointsB, bestB.minExtreme, 0);
    m_normalFirst.normalize();
    m_normalSecond.normalize();
    m_timeOfImpact = 0;
    m_correction = Vector2<float>();
    return true;
}

bool IntersectionConvexConvex::sweep()
{
    const auto* firstConvex = BoundingConvex::asConvex(m_first);
    const auto* secondConvex = BoundingConvex::asConvex(m_second);
    if (!firstConvex || !secondConvex)
        return false;

    Scratch& buffers = scratch();
    // The lists outlive the test, so they are emptied before both polygons hand their axes to the
    // one shared list.
    buffers.firstPoints.clear();
    buffers.secondPoints.clear();
    buffers.axes.clear();
    firstConvex->collectAxes(buffers.axes, buffers.firstPoints);
    secondConvex->collectAxes(buffers.axes, buffers.secondPoints);
    const std::vector<Vector2<float>>& pointsA = buffers.firstPoints;
    const std::vector<Vector2<float>>& pointsB = buffers.secondPoints;
    if (pointsA.empty() || pointsB.empty() || buffers.axes.empty())
        return false;

    const Point<float> centerA = m_first->getCenterPoint();
    const Point<float> centerB = m_second->getCenterPoint();
    const Vector2<float> between(centerB.x - centerA.x, centerB.y - centerA.y);

    // Entry starts at the beginning of the step and can only grow. The two large values mean that
    // no axis has limited the exit or measured an overlap yet.
    float tEnter = 0;
    float tLeave = 1e9f;
    float minOverlap = 1e9f;

    for (const Vector2<float>& axis : buffers.axes)
    {
        const float speed = dot(m_relativeVelocity, axis);
        Projection projectionA;
        Projection projectionB;
        projectBoth(pointsA, pointsB, axis, projectionA, projectionB);
        const float minA = projectionA.minimum;
        const float maxA = projectionA.maximum;
        const float minB = projectionB.minimum;
        const float maxB = projectionB.maximum;
        const Extreme& minExtremeA = projectionA.minExtreme;
        const Extreme& maxExtremeA = projectionA.maxExtreme;
        const Extreme& minExtremeB = projectionB.minExtreme;
        const Extreme& maxExtremeB = projectionB.maxExtreme;

        if (minA > maxB)
        {
            // The second polygon lies below on this axis.
            if (speed <= 0)
                return false;
            // With A over 5 to 7, B over 1 to 3 and speed 4, they meet after (5 - 3) / 4 = 0.5 and
            // part after (7 - 1) / 4 = 1.5. The axis length cancels out of both quotients.
            const float t = (minA - maxB) / speed;
            // The polygons touch only once the last separated axis closes, so the latest entry
            // supplies the normal and contact point. Zeroing the overlap keeps later overlapping
            // axes from replacing them and suppresses the correction.
            if (t >= tEnter)
            {
                tEnter = t;
                m_normalFirst = axis;
                m_normalSecond = -axis;
                sweptContactPoint(pointsA, minExtremeA, pointsB, maxExtremeB, t);
                minOverlap = 0;
            }
            if (m_dt < tEnter)
                return false;
            tLeave = std::min(tLeave, (maxA - minB) / speed);
            if (tEnter > tLeave)
                return false;
        }
        else if (minB > maxA)
        {
            // The second polygon lies above on this axis.
            if (speed >= 0)
                return false;
            // Mirror of the case above: gap and speed are both negative here, so the time is
            // positive again.
            const float t = (maxA - minB) / speed;
            if (t >= tEnter)
            {
                tEnter = t;
                m_normalFirst = -axis;
                m_normalSecond = axis;
                sweptContactPoint(pointsA, maxExtremeA, pointsB, minExtremeB, t);
                minOverlap = 0;
            }
            if (m_dt < tEnter)
                return false;
            tLeave = std::min(tLeave, (minA - maxB) / speed);
            if (tEnter > tLeave)
                return false;
        }
        else
        {
            // These are the distances to push the polygons apart in either direction, not the
            // length they share: A over 0 to 10 and B over 4 to 5 give 6 and 5, although only 1 is
            // common.
            const float overlapAbove = std::fabs(maxA - minB);
            const float overlapBelow = std::fabs(minA - maxB);
            bool newMinimum = false;
            if (minOverlap > overlapAbove)
            {
                minOverlap = overlapAbove;
                newMinimum = true;
            }
            if (minOverlap > overlapBelow)
            {
                minOverlap = overlapBelow;
                newMinimum = true;
            }
            if (speed > 0)
                tLeave = std::min(tLeave, (maxA - minB) / speed);
            else if (speed < 0)
                tLeave = std::min(tLeave, (minA - maxB) / speed);
            // Once a separated axis has set a later entry, its normal must stand, so overlaps
            // count only while the entry is still at the start. An equal overlap does not replace
            // an earlier one.
            if (newMinimum && tEnter > -NEAR_ZERO && tEnter < NEAR_ZERO)
            {
                // Projections that overlap do not tell which polygon is on which side, so the
                // centers decide; either way the first normal points towards the first polygon.
                if (dot(axis, between) < 0)
                {
                    m_normalFirst = axis;
                    m_normalSecond = -axis;
                }
                else
                {
                    m_normalFirst = -axis;
                    m_normalSecond = axis;
                }

                // Resting contact: the pair of extremes that lie closest together.
                const float g = std::fabs(minA - minB);
                const float h = std::fabs(minA - maxB);
                const float f = std::fabs(minB - maxA);
                const float m = std::fabs(maxB - maxA);
                float l = std::min(g, h);
                if (f < l)
                    l = f;
                if (l > m)
                    l = m;
                // Exact comparison works because l is a copy of one of the four distances. For A
                // over 0 to 2 and B over 1.5 to 3.5 they are 1.5, 3.5, 0.5 and 1.5, so A's maximum
                // is paired with B's minimum.
                if (l == g)
                    sweptContactPoint(pointsA, minExtremeA, pointsB, minExtremeB, 0);
                else if (l == h)
                    sweptContactPoint(pointsA, minExtremeA, pointsB, maxExtremeB, 0);
                else if (l == f)
                    sweptContactPoint(pointsA, maxExtremeA, pointsB, minExtremeB, 0);
                else
                    sweptContactPoint(pointsA, maxExtremeA, pointsB, maxExtremeB, 0);
            }
            if (speed != 0 && tLeave < tEnter)
                return false;
        }
    }

    m_timeOfImpact = tEnter;
    m_normalFirst.normalize();
    m_normalSecond.normalize();
    // Normalizing comes first so that the correction is exactly as long as the smallest overlap.
    // Polygons that merely touch have an overlap of 0 and keep the zero correction from init.
    if (m_timeOfImpact == 0 && minOverlap > 0)
        m_correction = m_normalFirst * minOverlap;
    return true;
}

} // namespace kinra
