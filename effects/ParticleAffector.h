#ifndef OMBEL_PARTICLEAFFECTOR_H
#define OMBEL_PARTICLEAFFECTOR_H

#include "utils/Scriptable.h"

#include <istream>
#include <memory>
#include <ostream>
#include <string>

namespace ombel
{

class Particle;
class ParticleSystem;

/// Changes the particles of its system: once at emission (initParticle) and in every update (affect, over the
/// live particles, oldest first, before they move). Owned by at most one system at a time. Written and read as
/// a block under its class name; setters refuse values that are not finite. Main thread only.
class ParticleAffector : public tools::Scriptable
{
public:
    /// system, when given, is the owner (not added to its list here).
    ParticleAffector(ParticleSystem* system, const std::string& typeName);
    /// Copies type name and settings; the copy has no owner.
    ParticleAffector(const ParticleAffector& other);
    ParticleAffector& operator=(const ParticleAffector&) = delete;
    ~ParticleAffector() override;

    ParticleAffector* clone() const override = 0;

    /// Writes the whole block (class name, "{", one line per key the reader takes, "}"); nothing for a kind that
    /// is not read from text.
    void print(std::ostream& stream) const override;
    /// Reads lines up to the closing "}" line: nested blocks to addChild, other lines to setAttribute.
    void read(std::istream& stream) override;

    /// Does nothing here.
    virtual void initParticle(Particle& particle);
    /// One update step of system's live particles, dt in seconds.
    virtual void affect(ParticleSystem& system, float dt) = 0;

    /// Gives other this affector's type name.
    void copyTypeNameTo(ParticleAffector& other) const { other.m_typeName = m_typeName; }
    /// Takes the affector out of its current owner's list (when it is there), then stores the new owner.
    void setSystem(ParticleSystem* system);
    ParticleSystem* getSystem() const { return m_system; }
    const std::string& getTypeName() const { return m_typeName; }

protected:
    /// The class name written as the block's first line; null for a kind without a block.
    virtual const char* getBlockName() const = 0;
    /// Writes the kind's keys, one per line.
    virtual void printKeys(std::ostream& stream) const = 0;

private:
    ParticleSystem* m_system;
    std::string m_typeName;
};

} // namespace ombel

#endif
