/*
 * Wraps a convex polygon as a bounding shape and derives from it an enclosing radius, a moment of
 * inertia, world points and separation axes. Points are stored relative to the center, so placing
 * them means turning by the angle and then adding the center. Constructors taking a shape or
 * points, setShape and scale all recompute the radius, which also stamps a write. That stamp, with
 * the center and the angle, decides whether the cached world points and normals can still serve
 * getWorldPoints and collectAxes.
 */
#include "Physics/BoundingConvex.h"

#include "Physics/Convex.h"
#include "Physics/Rectangle.h"
#include "Physics/RotationMatrix.h"
#include "Physics/Segment.h"
#include "Physics/Triangle.h"
#include "Physics/detail/ShapeAccess.h"
#include "utils/Logger.h"
#include "utils/StringFunctions.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <ios>
#include <typeinfo>

namespace kinra
{

namespace
{

/// The polygon of a shape, or null: the library's polygon classes without a cast search.
Convex<float>* polygonOf(GeomShape<float>* shape)
{
    if (shape == nullptr)
        return nullptr;
    // Comparing type_info addresses is only a shortcut: a miss, as for a derived class, falls
    // through to the dynamic_cast. The static_cast is unchecked, so a class may join this list
    // only if it derives from Convex<float>.
    const std::type_info* type = &typeid(*shape);
    if (type == &typeid(Convex<float>) || type == &typeid(Rectangle<float>) || type == &typeid(Segment<float>) ||
        type == &typeid(Triangle<float>))
        return static_cast<Convex<float>*>(shape);
    return dynamic_cast<Convex<float>*>(shape);
}

const Convex<float>* polygonOf(const GeomShape<float>* shape)
{
    return polygonOf(const_cast<GeomShape<float>*>(shape));
}

} // namespace

const BoundingConvex* BoundingConvex::asConvex(const BoundingShape* shape)
{
    if (shape == nullptr)
        return nullptr;
    // typeid on a dereferenced null pointer throws, which is why null is answered first.
    if (&typeid(*shape) == &typeid(BoundingConvex))
        return static_cast<const BoundingConvex*>(shape);
    return dynamic_cast<const BoundingConvex*>(shape);
}

namespace
{

float dot(const Point<float>& a, const Point<float>& b)
{
    return a.x * b.x + a.y * b.y;
}

} // namespace

BoundingConvex::BoundingConvex() : BoundingShape(new Convex<float>()) {}

BoundingConvex::BoundingConvex(float width, float height) : BoundingShape(new Rectangle<float>(width, height))
{
    computeCircleRadius();
}

BoundingConvex::BoundingConvex(const Vector2<float>* points, unsigned count)
    : BoundingShape(new Convex<float>(points, count))
{
    computeCircleRadius();
}

BoundingConvex::BoundingConvex(const Vector2<float>* points) : BoundingConvex(points, 4) {}

BoundingConvex::BoundingConvex(const GeomShape<float>& shape) : BoundingShape(shape.clone())
{
    computeCircleRadius();
}

BoundingConvex::BoundingConvex(const BoundingConvex& other) : BoundingShape(other), m_circleRadius(other.m_circleRadius)
{
}

void BoundingConvex::print(std::ostream& stream) const
{
    stream << "\t\t\t\t\t\tBoundingConvex\n";
    stream << "\t\t\t\t\t\t{\n";
    stream << "angle " << m_angle << "\n";
    if (m_shape)
        m_shape->print(stream);
    stream << "\t\t\t\t\t\t\t\tcircleRadius " << m_circleRadius << "\n";
    stream << "\t\t\t\t\t\t}\n";
}

void BoundingConvex::read(std::istream& stream)
{
    BoundingShape::read(stream);
    // The radius follows the points read; a "circleRadius" line only counts without a polygon.
    if (m_shape && m_shape->isConvex())
        computeCircleRadius();
}

void BoundingConvex::setAttribute(const std::string& key, const std::string& value)
{
    if (key == "angle")
        tools::fromString(m_angle, value, std::dec);
    else if (key == "circleRadius")
        tools::fromString(m_circleRadius, value, std::dec);
    else
        BoundingShape::setAttribute(key, value);
}

void BoundingConvex::setShape(GeomShape<float>* shape)
{
    // The base class must take the new shape first, because the radius is computed from m_shape.
    BoundingShape::setShape(shape);
    if (shape && !shape->isConvex())
        tools::Logger::print(stdout, "Warning : the geometric shape isn't convex!");
    computeCircleRadius();
}

float BoundingConvex::getMomentOfInertia(float mass) const
{
    // The point count selects the formula. A missing polygon counts as 0 points and reaches the
    // last branch, where 0 / 0 yields NaN and the final isfinite test turns it into 0.
    Convex<float>* convex = polygonOf(m_shape);
    const std::size_t count = convex ? detail::ShapeAccess::points(*convex).size() : 0;

    float moment = 0;
    if (count == 2)
    {
        // Half the distance between the two ends.
        const std::vector<PoundedPoint<float>>& p = detail::ShapeAccess::points(*convex);
        // Ends at (-3, 0) and (3, 0) give h = 3, so a mass of 2 yields 3 * (3 * 2) / 3 = 6.
        const float h = Vector2<float>(p[0].x - p[1].x, p[0].y - p[1].y).getLength() / 2;
        moment = h * (h * mass) / 3;
    }
    else if (count == 3)
    {
        const std::vector<PoundedPoint<float>>& p = detail::ShapeAccess::points(*convex);
        // For points (2, 0), (-1, 1) and (-1, -1) the products add up to 4, so a mass of 6 yields
        // 4.
        moment = (dot(p[0], p[1]) + dot(p[0], p[0]) + dot(p[0], p[2]) + dot(p[1], p[2]) + dot(p[1], p[1]) +
                  dot(p[2], p[2])) *
                 mass / 6;
    }
    else if (count == 4)
    {
        float width = 0;
        float height = 0;
        convex->getSize(width, height);
        // A width of 4 and a height of 3 with mass 12 give (16 + 9) * 12 / 12 = 25.
        moment = (width * width + height * height) * mass / 12;
    }
    else
    {
        // Fan of triangles from the center; no points give no area.
        float area = 0;
        float sum = 0;
        if (convex)
        {
            convex->computeCenter();
            const std::vector<PoundedPoint<float>>& p = detail::ShapeAccess::points(*convex);
            const PoundedPoint<float>& centre = detail::ShapeAccess::centre(*convex);
            const Point<float> c(centre.x, centre.y);
            for (std::size_t i = 0; i < count; ++i)
            {
                const Point<float>& current = p[i];
                // The modulo closes the polygon: with five points, index 4 is followed by index 0.
                const Point<float>& next = p[(i + 1) % count];
                const Point<float> toCenter(c.x - current.x, c.y - current.y);
                const Point<float> edge(next.x - current.x, next.y - current.y);
                // Half the cross product of two sides is the triangle's area; fabs makes the
                // result independent of the winding direction.
                const float triangleArea = std::fabs(toCenter.y * edge.x - toCenter.x * edge.y) / 2;
                // Each triangle is weighted by its area, and the division by the total area after
                // the loop spreads the mass evenly over the polygon.
                sum += triangleArea * (dot(next, current) + dot(current, current) + dot(current, c) + dot(next, c) +
                                       dot(next, next) + dot(c, c));
                area += triangleArea;
            }
        }
        moment = sum * mass / (6 * area);
    }
    // Fewer than two points, or points all on one line through the center, give no moment.
    return std::isfinite(moment) ? moment : 0;
}

void BoundingConvex::scale(float sx, float sy)
{
    // Scaling comes first, since the radius has to be measured on the scaled points.
    BoundingShape::scale(sx, sy);
    computeCircleRadius();
}

void BoundingConvex::scale(const Point<float>& factors)
{
    BoundingShape::scale(factors);
    computeCircleRadius();
}

void BoundingConvex::computeCircleRadius()
{
    // Stamped before the early return, so callers that replaced or scaled the shape make the world
    // cache stale even when no polygon is left.
    stampWrite();
    m_circleRadius = 0;
    const Convex<float>* convex = polygonOf(static_cast<const GeomShape<float>*>(m_shape));
    if (!convex)
        return;
    for (const PoundedPoint<float>& point : convex->getPoints())
    {
        // Plain vector length is enough because points are relative to the center: a 6 by 8
        // rectangle has corners at (±3, ±4) and a radius of 5.
        const float distance = std::sqrt(point.x * point.x + point.y * point.y);
        if (distance > m_circleRadius)
            m_circleRadius = distance;
    }
}

void BoundingConvex::computeWorldPoints(std::vector<Vector2<float>>& points) const
{
    const Convex<float>* convex = polygonOf(static_cast<const GeomShape<float>*>(m_shape));
    if (!convex)
        return;
    const RotationMatrix<float> rotation(m_angle);
    const PoundedPoint<float>& center = convex->getCenter();
    for (const PoundedPoint<float>& point : convex->getPoints())
    {
        // Turning must precede the move, or the point would circle the world origin. With center
        // (10, 5) and 180 degrees, point (2, 0) turns to (-2, 0) and lands at (8, 5).
        const Vector2<float> turned = rotation * point;
        points.emplace_back(turned.x + center.x, turned.y + center.y);
    }
}

// The returned pointer refers to a member that a later call may refill, so use it before the shape
// changes and do not keep it.
const BoundingConvex::WorldCache* BoundingConvex::worldCache() const
{
    const Convex<float>* convex = polygonOf(static_cast<const GeomShape<float>*>(m_shape));
    if (!convex || convex->isEscaped())
        return nullptr;
    const PoundedPoint<float>& center = convex->getCenter();
    const std::uint64_t stamp = getWriteStamp();
    WorldCache& cache = m_world;
    // Compares bits, not values: an unchanged NaN still matches, while 0 and -0 differ and merely
    // cause a refill.
    const auto same = [](float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    if (cache.valid && same(cache.x, center.x) && same(cache.y, center.y) && same(cache.angle, m_angle) &&
        cache.stamp == stamp)
        return &cache;

    // Marked invalid until the refill is complete, so an exception from a growing vector cannot
    // leave half-built data that looks usable.
    cache.valid = false;
    cache.points.clear();
    cache.normals.clear();
    computeWorldPoints(cache.points);
    const std::size_t count = cache.points.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        Vector2<float> edge = cache.points[(i + 1) % count] - cache.points[i];
        edge.normalize();
        // A repeated point gives no edge, hence no direction to separate along.
        if (edge.x == 0 && edge.y == 0)
            continue;
        // A quarter turn of the edge: (1, 0) gives (0, -1). Because zero edges are skipped,
        // normals can be shorter than points and the indices of the two lists need not match.
        cache.normals.emplace_back(edge.y, -edge.x);
    }
    cache.segment = convex->getPoints().size() == 2;
    cache.x = center.x;
    cache.y = center.y;
    cache.angle = m_angle;
    cache.stamp = stamp;
    cache.valid = true;
    return &cache;
}

void BoundingConvex::getWorldPoints(std::vector<Vector2<float>>& points) const
{
    if (const WorldCache* cache = worldCache())
        points.insert(points.end(), cache->points.begin(), cache->points.end());
    else
        computeWorldPoints(points);
}

void BoundingConvex::collectAxes(std::vector<Vector2<float>>& axes, std::vector<Vector2<float>>& work) const
{
    // The cache covers only this shape's points. With points already in work, edges must run over
    // the whole list, including the one closing back to its first point, so they are computed
    // afresh.
    const WorldCache* cache = work.empty() ? worldCache() : nullptr;
    if (cache == nullptr)
    {
        collectAxesComputed(axes, work);
        return;
    }
    work.insert(work.end(), cache->points.begin(), cache->points.end());
    for (const Vector2<float>& normal : cache->normals)
        offerAxis(axes, normal, cache->segment);
}

// Axes may already hold entries from another shape, and the parallel test covers those too. A
// rectangle's four edge normals leave two axes, as opposite sides give opposite normals.
void BoundingConvex::offerAxis(std::vector<Vector2<float>>& axes, const Vector2<float>& normal, bool segment)
{
    for (const Vector2<float>& axis : axes)
    {
        // For unit vectors the cross product is the sine of the angle between them, so values near
        // zero mean the same or the opposite direction. Both vectors need unit length for the
        // threshold to hold.
        if (std::fabs(normal.y * axis.x - normal.x * axis.y) < 0.0001f)
            return;
    }
    axes.push_back(normal);
    // A segment also needs its own direction as an axis, to separate shapes lying beyond its ends:
    // normal (0, -1) adds (-1, 0).
    if (segment)
        axes.emplace_back(normal.y, -normal.x);
}

void BoundingConvex::collectAxesComputed(std::vector<Vector2<float>>& axes, std::vector<Vector2<float>>& work) const
{
    computeWorldPoints(work);
    const Convex<float>* convex = polygonOf(static_cast<const GeomShape<float>*>(m_shape));
    // Taken from the polygon's own point count, because work may contain points from before this
    // call.
    const bool segment = convex && convex->getPoints().size() == 2;

    const std::size_t count = work.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        Vector2<float> edge = work[(i + 1) % count] - work[i];
        edge.normalize();
        // A repeated point gives no edge, hence no direction to separate along.
        if (edge.x == 0 && edge.y == 0)
            continue;
        offerAxis(axes, Vector2<float>(edge.y, -edge.x), segment);
    }
}

} // namespace kinra
