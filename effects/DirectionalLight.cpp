/*
 * Lights a cone by narrowing what a point light casts to one sector. The base class holds
 * position, radius and colour, while the angle and spread stay in degrees here until update
 * converts them.
 */
#include "effects/DirectionalLight.h"

#include <cmath>

namespace ombel
{

DirectionalLight::DirectionalLight() : DirectionalLight(-1) {}

DirectionalLight::DirectionalLight(int id) : PointLight(id) {}

DirectionalLight::DirectionalLight(const kinra::Vector2<float>& position, float intensity, float radius, float angle,
                                   float spread, const Color& color)
    : DirectionalLight(-1, position, intensity, radius, angle, spread, color)
{
}

// The base class gets a ray count of 0. An angle or spread that is not finite becomes 0.
DirectionalLight::DirectionalLight(int id, const kinra::Vector2<float>& position, float intensity, float radius,
                                   float angle, float spread, const Color& color)
    : PointLight(id, position, intensity, radius, 0, color), m_angle(std::isfinite(angle) ? angle : 0.f),
      m_spread(std::isfinite(spread) ? spread : 0.f)
{
}

void DirectionalLight::update(const ObstacleMap& obstacles)
{
    // Clearing comes before the radius test, so a light without reach keeps nothing from an
    // earlier update.
    clearPolygons();
    if (!(m_radius > 0.f))
        return;
    const float d = m_angle * 3.14159f / 180.f;
    const float s = m_spread * 3.14159f / 180.f;
    ShadowEdgeMap edges;
    collectShadowEdges(obstacles, edges);
    edges.eraseBeyond(m_radius);
    // The sector runs from the upper edge to the lower: angle 90 and spread 60 give 120 down to 60
    // degrees, in radians.
    castSector(d + s / 2.f, d - s / 2.f, edges);
}

} // namespace ombel
