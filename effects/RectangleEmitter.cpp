/*
 * Offsets each new particle at random within the area's extent, between the base class's start and
 * draw steps.
 */
#include "effects/RectangleEmitter.h"

#include "Physics/Rectangle.h"
#include "effects/Particle.h"

#include <cstdlib>

namespace ombel
{

RectangleEmitter::RectangleEmitter(ParticleSystem* system)
    : AreaEmitter(system, new kinra::Rectangle<float>(kinra::Vector2<float>(400, 400), kinra::Vector2<float>(100, 100)),
                  "Rectangle")
{
}

RectangleEmitter* RectangleEmitter::clone() const
{
    return new RectangleEmitter(*this);
}

void RectangleEmitter::initParticle(Particle& particle)
{
    startParticle(particle);
    float width = 0;
    float height = 0;
    getAreaSize(width, height);
    const int i = std::rand() % 201 - 100;
    const int j = std::rand() % 201 - 100;
    // The result is dropped, but the call still advances the shared generator, so removing it
    // would shift every later draw.
    std::rand();
    // With width 50, i = 40 moves x by 20.
    particle.position += kinra::Vector3<float>(i * 0.01f * width, j * 0.01f * height, 0);
    drawParticle(particle);
}

} // namespace ombel
