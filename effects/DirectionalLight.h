#ifndef OMBEL_DIRECTIONALLIGHT_H
#define OMBEL_DIRECTIONALLIGHT_H

#include "effects/PointLight.h"

namespace ombel
{

/// A point light limited to one cone: its axis at angle degrees, its full opening spread degrees (at most a full
/// turn is lit).
class DirectionalLight : public PointLight
{
public:
    DirectionalLight();
    explicit DirectionalLight(int id);
    DirectionalLight(const kinra::Vector2<float>& position, float intensity, float radius, float angle, float spread,
                     const Color& color);
    DirectionalLight(int id, const kinra::Vector2<float>& position, float intensity, float radius, float angle,
                     float spread, const Color& color);

    void update(const ObstacleMap& obstacles) override;
    bool isDirectional() const override { return true; }

    float getAngle() const { return m_angle; }
    float getSpread() const { return m_spread; }

private:
    float m_angle = 0.f;
    float m_spread = 0.f;
};

} // namespace ombel

#endif
