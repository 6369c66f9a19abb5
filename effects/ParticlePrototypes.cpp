/*
 * Fills a script factory with one default-built object for each particle block name. The factory
 * takes ownership of the prototypes. The system prototype starts without emitters or affectors.
 */
#include "effects/ParticlePrototypes.h"

#include "effects/CircleEmitter.h"
#include "effects/ColourFaderAffector.h"
#include "effects/DirectionRandomizerAffector.h"
#include "effects/LinearForceAffector.h"
#include "effects/ParticleSystem.h"
#include "effects/PointEmitter.h"
#include "effects/RectangleEmitter.h"
#include "effects/RingEmitter.h"
#include "effects/RotationAffector.h"
#include "effects/ScaleAffector.h"

#include <memory>

namespace ombel
{

void registerParticlePrototypes(tools::ScriptLoader::Factory& factory)
{
    // ParticleSystem::print heads a system that has no template name with this same word, so the
    // two must stay alike for printed text to be read back.
    factory.add("ParticleSystem", std::make_unique<ParticleSystem>(), true);
    factory.add("PointEmitter", std::make_unique<PointEmitter>(), true);
    factory.add("RectangleEmitter", std::make_unique<RectangleEmitter>(), true);
    factory.add("CircleEmitter", std::make_unique<CircleEmitter>(), true);
    factory.add("RingEmitter", std::make_unique<RingEmitter>(), true);
    factory.add("LinearForceAffector", std::make_unique<LinearForceAffector>(), true);
    factory.add("DirectionRandomizerAffector", std::make_unique<DirectionRandomizerAffector>(), true);
    factory.add("ScaleAffector", std::make_unique<ScaleAffector>(), true);
    factory.add("ColourFaderAffector", std::make_unique<ColourFaderAffector>(), true);
    factory.add("RotationAffector", std::make_unique<RotationAffector>(), true);
}

} // namespace ombel
