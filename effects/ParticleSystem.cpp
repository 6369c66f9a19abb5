#include "effects/ParticleSystem.h"

#include "utils/TextBlock.h"

namespace ombel
{

ParticleSystem* ParticleSystem::clone() const
{
    return new ParticleSystem(*this);
}

void ParticleSystem::print(std::ostream& stream) const
{
    stream << "ParticleSystem\n{\n";
    if (!m_name.empty())
        stream << "name " << m_name << "\n";
    printUnknownAttributes(stream, 0);
    printUnknownBlocks(stream);
    stream << "}\n";
}

void ParticleSystem::read(std::istream& stream)
{
    tools::readBlockItems(stream, *this);
}

void ParticleSystem::setAttribute(const std::string& key, const std::string& value)
{
    if (key == "name")
        m_name = value;
    else
        tools::Scriptable::setAttribute(key, value);
}

void ParticleSystem::update(float /*frameTime*/) {}

} // namespace ombel
