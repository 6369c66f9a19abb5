#ifndef OMBEL_PARTICLE_H
#define OMBEL_PARTICLE_H

#include "Core/PoolElement.h"
#include "Physics/DynamicObject.h"
#include "Physics/Vector2.h"
#include "Physics/Vector3.h"
#include "graphics/Shape.h"
#include "graphics/Sprite.h"

#include <SFML/Graphics/Color.hpp>

#include <memory>

namespace ombel
{

/// One particle of a particle system's pool. It owns its drawable (a sprite or a shape, at most one) and its
/// physics body; both are made by the emitter at emission and deleted when the particle is released. Main thread
/// only.
class Particle : public PoolElement
{
public:
    Particle();
    ~Particle() override;
    Particle(const Particle&) = delete;
    Particle& operator=(const Particle&) = delete;

    /// Taking a free particle marks it just emitted with age and update count 0; every other change clears
    /// justEmitted; releasing resets it.
    void setInUse(bool inUse) override;
    /// Deletes drawable and body and restores the defaults of rotation, position, velocity, colour, life, age
    /// and rotation speed; scale, rotation centre, initial life and update count keep their values.
    void reset();

    /// Replaces the drawable (deleting the old one).
    void setSprite(std::unique_ptr<Sprite> sprite);
    void setShape(std::unique_ptr<Shape> shape);
    /// Read-only: the system draws sprites with the blend their emitter gives them.
    const Sprite* getSprite() const { return m_sprite.get(); }
    Shape* getShape() const { return m_shape.get(); }
    bool hasDrawable() const { return m_sprite || m_shape; }
    /// Gives the drawable the particle's colour when it differs from the colour last given.
    void colourDrawable();
    /// Places the drawable at (x, y) with the particle's scale.
    void placeDrawable(float x, float y);
    /// Turns the drawable by radians about half the particle's scale as relative origin.
    void turnDrawable(float radians);

    /// The body is held by at most one physics group; deleting it takes it out of that group first.
    void setBody(std::unique_ptr<kinra::DynamicObject> body) { m_body = std::move(body); }
    kinra::DynamicObject* getBody() const { return m_body.get(); }

    float timeToLive = 10.0f;
    float initialTimeToLive = 10.0f;
    float age = 0;
    bool justEmitted = false;
    int updateCount = 0;
    kinra::Vector2<float> scale;
    /// Radians.
    float rotation = 0;
    /// Shared with the rotation affector that set it; null without one.
    std::shared_ptr<const kinra::Vector3<float>> rotationCentre;
    /// Map-local units.
    kinra::Vector3<float> position;
    /// Units per second.
    kinra::Vector3<float> velocity;
    sf::Color colour = sf::Color::White;
    /// Per second.
    float rotationSpeed = 0;

private:
    std::unique_ptr<Sprite> m_sprite;
    std::unique_ptr<Shape> m_shape;
    std::unique_ptr<kinra::DynamicObject> m_body;
    /// The colour the drawable has; drawables are made white.
    sf::Color m_drawableColour = sf::Color::White;
};

} // namespace ombel

#endif
