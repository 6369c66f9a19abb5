#ifndef TESTS_EFFECTS_SUPPORT_PARTICLETESTSUPPORT_H
#define TESTS_EFFECTS_SUPPORT_PARTICLETESTSUPPORT_H

#include "Physics/TrigTable.h"
#include "effects/CircleEmitter.h"
#include "effects/ColourFaderAffector.h"
#include "effects/DirectionRandomizerAffector.h"
#include "effects/LinearForceAffector.h"
#include "effects/ParticlePrototypes.h"
#include "effects/ParticleSystem.h"
#include "effects/PointEmitter.h"
#include "effects/RectangleEmitter.h"
#include "effects/RingEmitter.h"
#include "effects/RotationAffector.h"
#include "effects/ScaleAffector.h"
#include "graphics/Color.h"
#include "graphics/Shape.h"
#include "utils/ScriptLoader.h"
#include "utils/TextBlock.h"

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

namespace particletest
{

/// Seeds rand() after the trigonometry table, which seeds it with the time when first made.
inline void seed(unsigned value)
{
    kinra::TrigTable::getInstance();
    std::srand(value);
}

/// A system whose steps and pool are open to the tests.
class OpenSystem : public ombel::ParticleSystem
{
public:
    using ombel::ParticleSystem::acquireParticle;
    using ombel::ParticleSystem::ageParticles;
    using ombel::ParticleSystem::emit;
    using ombel::ParticleSystem::moveParticles;
    using ombel::ParticleSystem::runAffectors;
};

/// A point emitter that emits without end: speed 1, direction as given, life ttl, scale 1.
inline ombel::PointEmitter* endlessPoint(float rate, const kinra::Vector3<float>& direction = {}, float ttl = 100)
{
    auto* emitter = new ombel::PointEmitter();
    emitter->setDuration(0);
    emitter->setEmissionRate(rate);
    emitter->setDirection(direction);
    emitter->setSpeed(1);
    emitter->setTimeToLive(ttl);
    emitter->setScaleRange({1, 1, 1}, {1, 1, 1});
    return emitter;
}

/// Registers the particle classes (and the shape and colour they read) with the script loader.
inline void registerParticleClasses()
{
    tools::ScriptLoader::Factory& factory = tools::ScriptLoader::getInstance()->getClassFactory();
    ombel::registerParticlePrototypes(factory);
    factory.add("Shape", std::make_unique<ombel::Shape>(), true);
    factory.add("Color", std::make_unique<ombel::Color>(), true);
}

/// The system of a text holding one block (header line, "{" line, body); null when none was read.
inline std::unique_ptr<ombel::ParticleSystem> readSystem(const std::string& text)
{
    std::istringstream stream(text);
    std::string header;
    std::string brace;
    tools::getLine(stream, header);
    tools::getLine(stream, brace);
    std::unique_ptr<tools::Scriptable> object = tools::ScriptLoader::getInstance()->readBlock(stream, header);
    auto* system = dynamic_cast<ombel::ParticleSystem*>(object.get());
    if (system == nullptr)
        return nullptr;
    object.release();
    return std::unique_ptr<ombel::ParticleSystem>(system);
}

inline std::string printed(const tools::Scriptable& object)
{
    std::ostringstream stream;
    object.print(stream);
    return stream.str();
}

} // namespace particletest

#endif
