#ifndef OMBEL_LIGHT_H
#define OMBEL_LIGHT_H

#include "Physics/Vector2.h"
#include "graphics/Color.h"

#include <SFML/Graphics/RenderTarget.hpp>

#include <atomic>
#include <map>
#include <memory>

namespace kinra
{
class PhysicObject;
}

namespace ombel
{

class ColorTransition;

/// A 2-D light: a world position, a colour (its red, green and blue are used) with an optional fade, a reach
/// (radius), an enabled switch and the light manager's id (-1 until registered). Lights are owned by the light
/// manager once registered.
class Light
{
public:
    /// The light manager's shadow casters by physics object id; not owned.
    using ObstacleMap = std::map<int, kinra::PhysicObject*>;

    Light();
    explicit Light(int id);
    Light(const kinra::Vector2<float>& position, float radius, const Color& color);
    Light(int id, const kinra::Vector2<float>& position, float radius, const Color& color);
    virtual ~Light() = 0;

    Light(const Light&) = delete;
    Light& operator=(const Light&) = delete;

    /// Advances the colour fade by the window manager's frame time.
    virtual void draw(sf::RenderTarget& target);
    /// Rebuilds what the light draws from the obstacles, which must stay valid during the call.
    virtual void update(const ObstacleMap& obstacles);
    /// Ignored unless both coordinates are finite.
    virtual void setPosition(const kinra::Vector2<float>& position);
    /// Ignored when negative or not finite.
    virtual void setRadius(float radius);

    /// Starts a fade from the present colour to color over seconds, replacing a running one; ignored when seconds is
    /// not finite.
    void fadeTo(const Color& color, float seconds);
    bool isFading() const { return m_fade != nullptr; }

    kinra::Vector2<float> getPosition() const { return m_position; }
    float getRadius() const { return m_radius; }
    Color getColor() const { return m_color; }
    void setColor(const Color& color) { m_color = color; }
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    /// Read and written atomically: a thread may queue the light while the manager numbers it.
    int getId() const { return m_id.load(); }
    void setId(int id) { m_id.store(id); }

protected:
    /// Advances the fade by dt seconds; the colour follows it, and takes its target once it ends.
    void advanceFade(float dt);

    kinra::Vector2<float> m_position;
    Color m_color;
    std::unique_ptr<ColorTransition> m_fade;
    bool m_enabled = true;
    std::atomic<int> m_id;
    float m_radius = 0.f;
};

} // namespace ombel

#endif
