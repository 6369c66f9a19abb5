#ifndef OMBEL_PARTICLEMANAGER_H
#define OMBEL_PARTICLEMANAGER_H

#include "utils/Scriptable.h"
#include "utils/Singleton.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace ombel
{

/// Keeps the particle systems' emitter and affector factories by name.
class ParticleManager : public tools::Singleton<ParticleManager>
{
public:
    /// Makes a new emitter or affector; null when the factory has no class to make.
    using Factory = std::function<std::unique_ptr<tools::Scriptable>()>;

    ParticleManager(const ParticleManager&) = delete;
    ParticleManager& operator=(const ParticleManager&) = delete;

    /// Files the emitter factories Circle, Rectangle, Ring and Point and the affector factories LinearForce,
    /// DirectionRandomizer, ColourFader, Rotator, Scaler and Physicalize.
    void registerFactories();

    const std::map<std::string, Factory>& getEmitterFactories() const { return m_emitterFactories; }
    const std::map<std::string, Factory>& getAffectorFactories() const { return m_affectorFactories; }

private:
    ParticleManager() = default;
    virtual ~ParticleManager() = default;

    friend class tools::Singleton<ParticleManager>;

    std::map<std::string, Factory> m_emitterFactories;
    std::map<std::string, Factory> m_affectorFactories;
};

} // namespace ombel

#endif
