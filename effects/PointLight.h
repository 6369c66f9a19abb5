#ifndef OMBEL_POINTLIGHT_H
#define OMBEL_POINTLIGHT_H

#include "Physics/Convex.h"
#include "Physics/Vector2.h"
#include "effects/Light.h"
#include "effects/ShadowEdge.h"
#include "effects/ShadowEdgeMap.h"
#include "graphics/Shape.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace ombel
{

/// A light over a full disc: the disc is cut into a fan of ray count equal sectors, each clipped against the edges
/// of the obstacles so that nothing behind an edge is lit. Each lit triangle is a Shape drawn with additive
/// blending: the light colour scaled by the intensity at the centre, falling linearly to black at the radius. A
/// sector of 180 degrees or more is cast as equal sub-sectors of at most 90 degrees. A light of radius 0 emits
/// nothing.
class PointLight : public Light
{
public:
    /// Chords approximating the silhouette of a circular obstacle.
    static constexpr int CircleChords = 4;

    PointLight();
    explicit PointLight(int id);
    /// intensity is clamped into 0..255 (NaN gives 0); a negative ray count counts as 0.
    PointLight(const kinra::Vector2<float>& position, float intensity, float radius, int rayCount, const Color& color);
    PointLight(int id, const kinra::Vector2<float>& position, float intensity, float radius, int rayCount,
               const Color& color);
    ~PointLight() override;

    /// Advances the colour fade, then draws every triangle into target, offset by minus the light manager's
    /// light-map position, with each triangle's own (additive) blend mode.
    void draw(sf::RenderTarget& target) override;
    /// Rebuilds the triangles from the obstacles' shadow edges (those within the radius).
    void update(const ObstacleMap& obstacles) override;
    virtual bool isDirectional() const { return false; }

    float getIntensity() const { return m_intensity; }
    int getRayCount() const { return m_rayCount; }
    int getCircleChords() const { return m_circleChords; }
    /// The lit triangles of the last update (points (0, 0), A, B, light-relative, placed at the light's position);
    /// owned by the light, valid until its next update.
    const std::vector<std::unique_ptr<Shape>>& getPolygons() const { return m_polygons; }

    /// Adds the shadow edges of every obstacle with a bounding shape, light-relative, to edges: a segment's edge;
    /// a convex's edges chosen by the body's shadowMode (0 all, 1 those facing away from the light, 2 and 3 those
    /// facing it, other values none); four chords of a circle in reach that does not hold the light (the arc
    /// facing the light in modes other than 2 and 3, the far arc in modes 2 and 3, flattened in mode 3).
    void collectShadowEdges(const ObstacleMap& obstacles, ShadowEdgeMap& edges) const;
    /// Casts the sector (O, a, b), light-relative and under 180 degrees, against the edges from index on: each
    /// edge covering part of the sector replaces its far side there, and the parts it does not cover are cast
    /// against the farther edges; every sector left when the edges run out becomes a triangle.
    void castLightFan(const kinra::Vector2<float>& a, const kinra::Vector2<float>& b, std::size_t index,
                      const ShadowEdgeMap& edges);

    /// The intersection of the segments p1p2 and p3p4, or (0, 0) when there is none.
    static kinra::Vector2<float> segmentIntersection(const kinra::Vector2<float>& p1, const kinra::Vector2<float>& p2,
                                                     const kinra::Vector2<float>& p3, const kinra::Vector2<float>& p4);
    /// The intersection of the lines through p1p2 and p3p4; (0, 0) when both are vertical.
    static kinra::Vector2<float> lineIntersection(const kinra::Vector2<float>& p1, const kinra::Vector2<float>& p2,
                                                  const kinra::Vector2<float>& p3, const kinra::Vector2<float>& p4);
    /// The point of the segment p0p1 nearest to point.
    static kinra::Vector2<float> closestPointOnSegment(const kinra::Vector2<float>& p0, const kinra::Vector2<float>& p1,
                                                       const kinra::Vector2<float>& point);
    /// The edge from point index to the next one (the last joins the first), relative to the convex's centre, with
    /// its unit normal pointing into the convex. index must be below the point count.
    static ShadowEdge getEdgeSegment(const kinra::Convex<float>& convex, unsigned index);

protected:
    /// Casts the sector between the angles from and to (radians), split into equal sub-sectors of at most 90
    /// degrees when it spans 180 degrees or more (a full turn at most).
    void castSector(float from, float to, const ShadowEdgeMap& edges);
    /// Destroys the triangles (their shapes are kept for reuse).
    void clearPolygons();

private:
    void emitTriangle(const kinra::Vector2<float>& a, const kinra::Vector2<float>& b);

    std::vector<std::unique_ptr<Shape>> m_polygons;
    /// Shapes of earlier updates, reused by the next triangles.
    std::vector<std::unique_ptr<Shape>> m_spare;
    float m_intensity = 0.f;
    int m_circleChords = CircleChords;
    int m_rayCount = 0;
};

} // namespace ombel

#endif
