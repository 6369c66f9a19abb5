/*
 * Prepares pooled particles when they are taken, clears them when they are released, and passes
 * colour, position, scale and rotation on to the drawable they hold. Setting a sprite deletes the
 * shape and the reverse, so the drawing methods can test the sprite first and fall back to the
 * shape.
 */
#include "effects/Particle.h"

namespace ombel
{

Particle::Particle() = default;

Particle::~Particle() = default;

void Particle::setInUse(bool inUse)
{
    // The old state has to be read before PoolElement::setInUse stores the new one.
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

void Particle::colourDrawable()
{
    // Past this test m_shape is set whenever m_sprite is null, so the code below needs no further
    // check.
    if (colour == m_drawableColour || !hasDrawable())
        return;
    m_drawableColour = colour;
    if (m_sprite)
    {
        m_sprite->setColor(colour);
        return;
    }
    const Color given(colour.r, colour.g, colour.b, colour.a);
    m_shape->setFillColor(given);
    m_shape->setOutlineColor(given);
}

void Particle::placeDrawable(float x, float y)
{
    sf::Transformable* transform =
        m_sprite ? static_cast<sf::Transformable*>(m_sprite.get()) : static_cast<sf::Transformable*>(m_shape.get());
    if (transform == nullptr)
        return;
    transform->setPosition(x, y);
    transform->setScale(scale.x, scale.y);
}

void Particle::turnDrawable(float radians)
{
    Graphic* graphic = m_sprite ? static_cast<Graphic*>(m_sprite.get()) : static_cast<Graphic*>(m_shape.get());
    if (graphic == nullptr)
        return;
    graphic->setRelativeOrigin(kinra::Vector2<float>(scale.x * 0.5f, scale.y * 0.5f));
    sf::Transformable* transform =
        m_sprite ? static_cast<sf::Transformable*>(m_sprite.get()) : static_cast<sf::Transformable*>(m_shape.get());
    transform->setRotation(radians);
}

void Particle::setSprite(std::unique_ptr<Sprite> sprite)
{
    m_shape.reset();
    m_sprite = std::move(sprite);
    // The record restarts at white with the new drawable, so a red particle differs from it and is
    // coloured again by the next colourDrawable.
    m_drawableColour = sf::Color::White;
}

void Particle::setShape(std::unique_ptr<Shape> shape)
{
    m_sprite.reset();
    m_shape = std::move(shape);
    m_drawableColour = sf::Color::White;
}

} // namespace ombel
