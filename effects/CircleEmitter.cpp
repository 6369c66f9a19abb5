/*
 * Places new particles at random inside an ellipse scaled by the area's width and height; the area
 * itself and its text keys are handled by AreaEmitter.
 */
#include "effects/CircleEmitter.h"

#include "Physics/Circle.h"
#include "effects/Particle.h"

#include <cstdlib>

namespace ombel
{

CircleEmitter::CircleEmitter(ParticleSystem* system)
    : AreaEmitter(system, new kinra::Circle<float>(kinra::Point<float>(400, 400), 100), "Circle")
{
}

CircleEmitter* CircleEmitter::clone() const
{
    return new CircleEmitter(*this);
}

void CircleEmitter::initParticle(Particle& particle)
{
    startParticle(particle);
    float a = 0;
    float b = 0;
    getAreaSize(a, b);
    float x = 0;
    float y = 0;
    // Draws points in the square -1..1 until one lies in the unit circle, which keeps the spread
    // even: (0.8, 0.8) sums to 1.28 and is redrawn.
    do
    {
        x = static_cast<float>(std::rand() % 201 - 100) * 0.01f;
        y = static_cast<float>(std::rand() % 201 - 100) * 0.01f;
        // The unused draw still advances the shared rand sequence; removing it would change every
        // later number for a given seed.
        std::rand();
    } while (x * x + y * y > 1);
    particle.position += kinra::Vector3<float>(x * a, y * b, 0);
    drawParticle(particle);
}

} // namespace ombel
