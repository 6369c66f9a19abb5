/*
 * Couples particles to physics bodies in two directions. At a particle's start its velocity and
 * position are written to the body; from then on each update copies the body's position back to
 * the particle. A negative group number, the default, turns both steps off.
 */
#include "effects/DynamicAffector.h"

#include "effects/Particle.h"
#include "effects/ParticleSystem.h"

#include <algorithm>

namespace ombel
{

DynamicAffector::DynamicAffector(ParticleSystem* system) : ParticleAffector(system, "Physicalize") {}

DynamicAffector* DynamicAffector::clone() const
{
    return new DynamicAffector(*this);
}

void DynamicAffector::initParticle(Particle& particle)
{
    kinra::DynamicObject* body = particle.getBody();
    if (m_physicGroupId < 0 || body == nullptr)
        return;
    // A particle without a body never gets this far and is left unchanged.
    body->setPhysicGroupId(m_physicGroupId);
    body->setMaxSpeed(std::min(particle.velocity.getLength(), 1e6f));
    body->setLinearVelocity(kinra::Vector2<float>(particle.velocity.x * 100, particle.velocity.y * 100));
    body->setPosition(kinra::Vector2<float>(particle.position.x, particle.position.y), true);
}

void DynamicAffector::affect(ParticleSystem& system, float)
{
    if (m_physicGroupId < 0)
        return;
    for (Particle* particle : system.getLiveParticles())
    {
        if (const kinra::DynamicObject* body = particle->getBody())
        {
            const kinra::Vector2<float> position = body->getPosition();
            // The physics world is flat, so z is reset to 0 at each update.
            particle->position.set(position.x, position.y, 0);
        }
    }
}

} // namespace ombel
