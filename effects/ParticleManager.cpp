#include "effects/ParticleManager.h"

#include "effects/CircleEmitter.h"
#include "effects/ColourFaderAffector.h"
#include "effects/DirectionRandomizerAffector.h"
#include "effects/LinearForceAffector.h"
#include "effects/PointEmitter.h"
#include "effects/RectangleEmitter.h"
#include "effects/RingEmitter.h"
#include "effects/RotationAffector.h"
#include "effects/ScaleAffector.h"

namespace ombel
{

namespace
{

template <typename T>
ParticleManager::Factory factoryOf()
{
    return [] { return std::unique_ptr<tools::Scriptable>(new T()); };
}

} // namespace

void ParticleManager::registerFactories()
{
    m_emitterFactories["Circle"] = factoryOf<CircleEmitter>();
    m_emitterFactories["Rectangle"] = factoryOf<RectangleEmitter>();
    m_emitterFactories["Ring"] = factoryOf<RingEmitter>();
    m_emitterFactories["Point"] = factoryOf<PointEmitter>();

    m_affectorFactories["LinearForce"] = factoryOf<LinearForceAffector>();
    m_affectorFactories["DirectionRandomizer"] = factoryOf<DirectionRandomizerAffector>();
    m_affectorFactories["ColourFader"] = factoryOf<ColourFaderAffector>();
    m_affectorFactories["Rotator"] = factoryOf<RotationAffector>();
    m_affectorFactories["Scaler"] = factoryOf<ScaleAffector>();
    // The physics affector has no class yet: its factory makes nothing.
    m_affectorFactories["Physicalize"] = [] { return std::unique_ptr<tools::Scriptable>(); };
}

} // namespace ombel
