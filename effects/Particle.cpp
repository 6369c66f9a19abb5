#include "effects/Particle.h"

namespace ombel
{

Particle::Particle() = default;

Particle::~Particle() = default;

void Particle::setInUse(bool inUse)
{
    justEmitted = !isInUse() && inUse;
    if (justEmitted)
    {
        age = 0;
        updateCount = 0;
    }
    if (!inUse)
        reset();
    PoolElement::setInUse(inUse);
}

void Particle::reset()
{
    m_sprite.reset();
    m_shape.reset();
    m_body.reset();
    rotation = 0;
    position = kinra::Vector3<float>();
    velocity = kinra::Vector3<float>();
    colour = sf::Color::White;
    timeToLive = 10.0f;
    age = 0;
    rotationSpeed = 0;
}

void Particle::setSprite(std::unique_ptr<Sprite> sprite)
{
    m_shape.reset();
    m_sprite = std::move(sprite);
}

void Particle::setShape(std::unique_ptr<Shape> shape)
{
    m_sprite.reset();
    m_shape = std::move(shape);
}

} // namespace ombel
