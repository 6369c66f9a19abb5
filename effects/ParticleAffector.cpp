/*
 * Supplies what affectors share: the text block around their keys and the link to the owning
 * system. Printing writes the frame and lets the virtual printKeys fill it, while reading hands
 * the lines back one by one.
 */
#include "effects/ParticleAffector.h"

#include "effects/ParticleSystem.h"
#include "utils/TextBlock.h"

namespace ombel
{

ParticleAffector::ParticleAffector(ParticleSystem* system, const std::string& typeName)
    : m_system(system), m_typeName(typeName)
{
}

// The copy is in no system's list, so it must not name an owner.
ParticleAffector::ParticleAffector(const ParticleAffector& other)
    : tools::Scriptable(other), m_system(nullptr), m_typeName(other.m_typeName)
{
}

ParticleAffector::~ParticleAffector() = default;

void ParticleAffector::print(std::ostream& stream) const
{
    const char* name = getBlockName();
    if (name == nullptr)
        return;
    stream << name << "\n{\n";
    printKeys(stream);
    stream << "}\n";
}

void ParticleAffector::read(std::istream& stream)
{
    while (tools::readAttributeOrChild(stream, *this))
    {
    }
    std::string closing;
    tools::getLine(stream, closing);
}

void ParticleAffector::initParticle(Particle&) {}

void ParticleAffector::setSystem(ParticleSystem* system)
{
    // Setting the same owner again must not take the affector out of that owner's list.
    if (m_system != nullptr && m_system != system)
        m_system->removeAffector(this);
    m_system = system;
}

} // namespace ombel
