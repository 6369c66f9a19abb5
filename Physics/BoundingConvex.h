#ifndef KINRA_BOUNDINGCONVEX_H
#define KINRA_BOUNDINGCONVEX_H

#include "Physics/BoundingShape.h"
#include "Physics/Vector2.h"

#include <cstdint>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace kinra
{

/// Bounding shape holding a convex polygon, with the radius of the circle around its center that holds every
/// point.
class BoundingConvex : public BoundingShape
{
public:
    /// shape as a BoundingConvex, or null (a dynamic_cast with a quick answer for this very class).
    static const BoundingConvex* asConvex(const BoundingShape* shape);
    /// An empty convex; circleRadius 0.
    BoundingConvex();
    /// A rectangle with corners (±width/2, ±height/2) around (0, 0).
    BoundingConvex(float width, float height);
    /// A convex of count points.
    BoundingConvex(const Vector2<float>* points, unsigned count);
    /// A convex of four points.
    explicit BoundingConvex(const Vector2<float>* points);
    /// A clone of shape.
    explicit BoundingConvex(const GeomShape<float>& shape);
    BoundingConvex(const BoundingConvex& other);
    ~BoundingConvex() override = default;

    BoundingConvex* clone() const override { return new BoundingConvex(*this); }

    void print(std::ostream& stream) const override;
    /// The shared block reader, then circleRadius recomputed from the points read.
    void read(std::istream& stream) override;
    /// "angle" and "circleRadius", else the shared keys.
    void setAttribute(const std::string& key, const std::string& value) override;

    /// Replaces the shape; warns when it is not a convex, then recomputes circleRadius.
    void setShape(GeomShape<float>* shape) override;
    void setRadius(float radius) override
    {
        stampWrite();
        m_circleRadius = radius;
    }
    float getRadius() const override { return m_circleRadius; }
    /// Moment of inertia of the polygon for mass.
    float getMomentOfInertia(float mass) const override;
    void scale(float sx, float sy) override;
    void scale(const Point<float>& factors) override;

    /// circleRadius := the largest distance of a point from the center; 0 without points or convex.
    void computeCircleRadius();
    /// Appends each point turned by the angle (whole degrees) and moved by the center; the vector is not cleared.
    void getWorldPoints(std::vector<Vector2<float>>& points) const;
    /// Appends the world points to work, then appends to axes the normal of each edge of work (the last point
    /// closing back to the first) that is not parallel to an axis already there; a two-point convex also
    /// offers its direction. Edges of zero length offer nothing.
    void collectAxes(std::vector<Vector2<float>>& axes, std::vector<Vector2<float>>& work) const;

private:
    /// The world points and edge normals of the last placement asked for, kept while the centre, the angle
    /// and the shapes' write stamps stay the same (not for an escaped shape, whose points may change unseen).
    struct WorldCache
    {
        bool valid = false;
        bool segment = false;
        float x = 0;
        float y = 0;
        float angle = 0;
        std::uint64_t stamp = 0;
        std::vector<Vector2<float>> points;
        /// The normals of the non-degenerate edges, in edge order.
        std::vector<Vector2<float>> normals;
    };

    /// The cache for the current placement, filled when needed; null when the shape cannot be cached.
    const WorldCache* worldCache() const;
    /// Appends the world points, computed.
    void computeWorldPoints(std::vector<Vector2<float>>& points) const;
    /// collectAxes without the cache.
    void collectAxesComputed(std::vector<Vector2<float>>& axes, std::vector<Vector2<float>>& work) const;
    /// Appends normal (and with segment its perpendicular) unless it is parallel to an axis already there.
    static void offerAxis(std::vector<Vector2<float>>& axes, const Vector2<float>& normal, bool segment);

    float m_circleRadius = 0;
    /// Not copied. Not guarded: the world step reads shapes on one thread.
    mutable WorldCache m_world;
};

} // namespace kinra

#endif
