#include "Physics/detail/IntersectionConvexCircle.h"

#include "Physics/BoundingConvex.h"

#include <cmath>

namespace kinra
{

namespace
{

constexpr float NEAR_ZERO = 0.0001f;

/// World points reused from test to test, so a test allocates nothing once the list has grown.
std::vector<Vector2<float>>& scratchPoints()
{
    thread_local std::vector<Vector2<float>> points;
    return points;
}

float dot(const Vector2<float>& a, const Vector2<float>& b)
{
    return a.x * b.x + a.y * b.y;
}

float squared(const Vector2<float>& v)
{
    return v.x * v.x + v.y * v.y;
}

bool isNormalized(Vector2<float>& v)
{
    const float length = v.getSquaredLength();
    return length > 0.9999f && length < 1.0001f;
}

/// Point of the segment from a to b closest to p; a zero-length segment gives a.
Vector2<float> closestPointOnSegment(const Vector2<float>& p, const Vector2<float>& a, const Vector2<float>& b)
{
    const Vector2<float> edge = b - a;
    const float length = squared(edge);
    if (!(length > 0))
        return a;
    float t = dot(p - a, edge) / length;
    if (t < 0)
        t = 0;
    else if (t > 1)
        t = 1;
    return a + edge * t;
}

/// Point of the circle around center in the direction of p; inside tells whether p lies within the circle.
Vector2<float> closestPointOnCircle(const Vector2<float>& p, const Vector2<float>& center, float radius, bool& inside)
{
    Vector2<float> offset = p - center;
    const float length = offset.getSquaredLength();
    inside = length <= radius * radius;
    if (length > 1e-7f)
        offset.normalize();
    return center + offset * radius;
}

/// Time at which a circle starting at center and moving by velocity first touches point p.
bool sweptCircleVsPoint(const Vector2<float>& velocity, const Vector2<float>& p, const Vector2<float>& center,
                        float radius, float& time)
{
    const Vector2<float> w = center - p;
    const float b = 2 * dot(velocity, w);
    const float a = squared(velocity);
    if (!(a > 0))
        return false;
    const float disc = b * b - (squared(w) - radius * radius) * 4 * a;
    if (disc < 0)
        return false;
    const float root = std::sqrt(disc);
    const float s1 = (root - b) / (2 * a);
    const float s2 = (-b - root) / (2 * a);
    const float smaller = s1 < s2 ? s1 : s2;
    if ((s1 < 0 && s2 < 0) || smaller > 1)
        return false;
    time = smaller;
    return true;
}

/// Time at which a circle starting at center and moving by velocity first touches the segment from a to b.
bool sweptCircleVsSegment(const Vector2<float>& center, const Vector2<float>& velocity, const Vector2<float>& a,
                          const Vector2<float>& b, float radius, float& time)
{
    const Vector2<float> e = b - a;
    const Vector2<float> w = center - a;
    const float k = e.y * velocity.x - e.x * velocity.y;
    const float k2 = e.y * w.x - e.x * w.y;
    const float qa = k * k;
    const float qb = 2 * k * k2;
    const float qc = k2 * k2 - radius * radius * squared(e);
    const float disc = qb * qb - 4 * qa * qc;
    if ((qa > -NEAR_ZERO && qa < NEAR_ZERO) || squared(velocity) >= 1e9f || disc < 0)
        return false;
    const float root = std::sqrt(disc);
    const float s1 = (-qb - root) / (2 * qa);
    const float s2 = (-qb + root) / (2 * qa);
    if (s2 < 0 || s1 > 1)
        return false;
    const float tau = s1 > 0 ? s1 : 0;
    const float h = dot(center + velocity * tau - a, e) / squared(e);
    if (h < 0)
        return sweptCircleVsPoint(velocity, a, center, radius, time);
    if (h > 1)
        return sweptCircleVsPoint(velocity, b, center, radius, time);
    time = s1;
    return true;
}

/// Unit normal turned, when needed, to point away from the middle of the points, i.e. out of the polygon.
Vector2<float> outwards(const Vector2<float>& normal, const Vector2<float>& onOutline,
                        const std::vector<Vector2<float>>& points)
{
    float sumX = 0;
    float sumY = 0;
    for (const Vector2<float>& point : points)
    {
        sumX += point.x;
        sumY += point.y;
    }
    const float count = static_cast<float>(points.size());
    const Vector2<float> middle(sumX / count, sumY / count);
    if (dot(normal, middle - onOutline) > 0)
        return -normal;
    return normal;
}

} // namespace

void IntersectionConvexCircle::init(const Vector2<float>& convexVelocity, const Vector2<float>& circleVelocity,
                                    float dt, BoundingShape* convex, BoundingShape* circle)
{
    m_circleVelocity = circleVelocity;
    m_relativeVelocity = circleVelocity - convexVelocity;
    m_dt = dt;
    m_convex = convex;
    m_circle = circle;
    m_normal = Vector2<float>();
    m_contactPoint = Vector2<float>();
    m_correction = Vector2<float>();
    m_closestEdgeNormal = Vector2<float>();
    m_timeOfImpact = -1;
}

Vector2<float> IntersectionConvexCircle::closestPointOnConvex(const std::vector<Vector2<float>>& points,
                                                              const Vector2<float>& point, bool& inside)
{
    const std::size_t count = points.size();
    bool nonPositiveSide = false;
    bool positiveSide = false;
    bool found = false;
    float bestDistance = 0;
    Vector2<float> best = points[0];
    // Edge from point i - 1 to point i, the closing edge first.
    for (std::size_t i = 0; i < count; ++i)
    {
        const Vector2<float>& start = points[(i + count - 1) % count];
        const Vector2<float>& end = points[i];
        const Vector2<float> edge = end - start;
        // A repeated point makes no edge: it has no side and no normal.
        if (edge.x == 0 && edge.y == 0)
            continue;
        const Vector2<float> candidate = closestPointOnSegment(point, start, end);
        const Vector2<float> fromStart = point - start;
        const float side = fromStart.x * edge.y - fromStart.y * edge.x;
        if (side <= 0)
            nonPositiveSide = true;
        else
            positiveSide = true;
        const float distance = squared(candidate - point);
        if (!found || distance < bestDistance)
        {
            found = true;
            best = candidate;
            bestDistance = distance;
            m_closestEdgeNormal = edge.getNormal();
        }
    }
    // Inside when the point lies on the same side of every edge; a polygon without edges has no inside.
    inside = found && !(nonPositiveSide && positiveSide);
    return best;
}

bool IntersectionConvexCircle::firstContactTime(const std::vector<Vector2<float>>& points, const Vector2<float>& center,
                                                float radius, float& time)
{
    bool inside = false;
    const Vector2<float> closest = closestPointOnConvex(points, center, inside);
    if (inside || squared(closest - center) <= radius * radius)
    {
        time = 0;
        return true;
    }
    bool found = false;
    const std::size_t count = points.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        float edgeTime = 0;
        if (sweptCircleVsSegment(center, m_relativeVelocity, points[(i + count - 1) % count], points[i], radius,
                                 edgeTime) &&
            (!found || edgeTime < time))
        {
            time = edgeTime;
            found = true;
        }
    }
    return found;
}

bool IntersectionConvexCircle::sweep(const std::vector<Vector2<float>>& points, const Vector2<float>& center,
                                     float radius, float& time)
{
    m_correction = Vector2<float>();
    m_normal = Vector2<float>();
    if (!firstContactTime(points, center, radius, time) || time < 0 || time > m_dt)
    {
        // Within the resting gap at the start and at the end of the step: a resting contact.
        if (!(m_restingGap > 0))
            return false;
        const float reach = radius + m_restingGap;
        bool inside = false;
        const Vector2<float> atEnd = center + m_relativeVelocity * m_dt;
        if (!(squared(closestPointOnConvex(points, atEnd, inside) - atEnd) <= reach * reach) ||
            !(squared(closestPointOnConvex(points, center, inside) - center) <= reach * reach))
            return false;
        time = 0;
    }

    const Vector2<float> moved = center + m_relativeVelocity * time;
    bool inside = false;
    const Vector2<float> closest = closestPointOnConvex(points, moved, inside);
    bool closestInCircle = false;
    const Vector2<float> onCircle = closestPointOnCircle(closest, moved, radius, closestInCircle);
    m_correction = closest - onCircle;
    Vector2<float> toCenter = moved - closest;
    const bool centerOnOutline = m_correction.isNull() && toCenter.isNull();
    if (centerOnOutline)
    {
        m_closestEdgeNormal.normalize();
        m_normal = outwards(m_closestEdgeNormal, closest, points);
        m_correction = m_normal * radius;
    }
    else
    {
        m_normal = toCenter;
        m_normal.normalize();
    }

    if (!inside)
    {
        // Outside and not overlapping (touching at the time of impact): nothing to push out.
        if (!centerOnOutline && !closestInCircle)
            m_correction = Vector2<float>();
        return true;
    }

    // The center lies inside the polygon: the normal points out through the closest outline point and the
    // correction carries the center past it by the radius.
    if (!centerOnOutline)
        m_normal = -m_normal;
    m_correction = closest - (moved - m_normal * radius);
    return true;
}

bool IntersectionConvexCircle::test()
{
    const auto* convex = BoundingConvex::asConvex(m_convex);
    if (!convex || !m_circle)
        return false;
    std::vector<Vector2<float>>& points = scratchPoints();
    points.clear();
    convex->getWorldPoints(points);
    if (points.empty())
        return false;

    const float radius = m_circle->getRadius();
    const Point<float> centerPoint = m_circle->getCenterPoint();
    const Vector2<float> center(centerPoint.x, centerPoint.y);
    float time = 0;
    if (!sweep(points, center, radius, time))
        return false;

    m_timeOfImpact = time;
    if (m_normal.getSquaredLength() > NEAR_ZERO && !isNormalized(m_normal))
        m_normal.normalize();
    m_contactPoint = center + m_circleVelocity * time - m_normal * radius;
    return true;
}

} // namespace kinra
