#ifndef OMBEL_PARTICLEMANAGER_H
#define OMBEL_PARTICLEMANAGER_H

#include "effects/ParticleAffectorFactory.h"
#include "effects/ParticleEmitterFactory.h"
#include "utils/Singleton.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace ombel
{

class ParticleAffector;
class ParticleEmitter;
class ParticleSystem;

/// The process-wide registry of particle systems by name (owned) and of the emitter and affector factories by
/// type name (owned). Its update deletes the systems marked for removal, then updates the others with the
/// window's frame time. Main thread only.
class ParticleManager : public tools::Singleton<ParticleManager>
{
public:
    using EmitterFactories = std::map<std::string, std::unique_ptr<ParticleEmitterFactory>>;
    using AffectorFactories = std::map<std::string, std::unique_ptr<ParticleAffectorFactory>>;
    using Systems = std::map<std::string, std::unique_ptr<ParticleSystem>>;

    ParticleManager(const ParticleManager&) = delete;
    ParticleManager& operator=(const ParticleManager&) = delete;

    /// Files the emitter factories Circle, Rectangle, Ring and Point and the affector factories LinearForce,
    /// DirectionRandomizer, ColourFader, Rotator, Scaler and Physicalize.
    void registerFactories();
    /// Files factory (owned; null ignored) under its name, replacing the factory filed there.
    void registerEmitterFactory(std::unique_ptr<ParticleEmitterFactory> factory);
    void registerAffectorFactory(std::unique_ptr<ParticleAffectorFactory> factory);
    /// Deletes the factory filed under name, when there is one.
    void unregisterEmitterFactory(const std::string& name);
    void unregisterAffectorFactory(const std::string& name);

    /// A new default system filed under name (the manager's; it lives until removed); null when the name is
    /// taken.
    ParticleSystem* createSystem(const std::string& name);
    /// Files the system under its own name and takes it; when the name is taken (or system is null) the
    /// system is refused and handed back to the caller.
    [[nodiscard]] std::unique_ptr<ParticleSystem> addSystem(std::unique_ptr<ParticleSystem> system);
    /// addSystem for each entry in order; a refused system is set active and handed back, in order.
    [[nodiscard]] std::vector<std::unique_ptr<ParticleSystem>> addSystems(Systems systems);
    /// The system filed under name (the manager's), null when none.
    ParticleSystem* getSystem(const std::string& name) const;
    const Systems& getSystems() const { return m_systems; }
    /// Stops the system filed under name and marks it for deletion at the next update.
    void removeSystem(const std::string& name);
    /// removeSystem for each name.
    void stopSystems(std::set<std::string> names);
    /// Deletes the systems marked for removal, then updates the others, in name order, with the window's frame
    /// time (0 without a window).
    void update();
    /// The same with a given frame time.
    void update(float dt);

    /// A new emitter or affector of the type name owned by system (not added to its list; the caller owns the
    /// object); null when no factory has that name.
    [[nodiscard]] ParticleEmitter* createEmitter(const std::string& typeName, ParticleSystem* system) const;
    [[nodiscard]] ParticleAffector* createAffector(const std::string& typeName, ParticleSystem* system) const;
    /// Deletes the object (null ignored); it must be in no system's list.
    void destroyEmitter(ParticleEmitter* emitter) const;
    void destroyAffector(ParticleAffector* affector) const;

    /// Deletes every system and factory.
    void clear();

    const EmitterFactories& getEmitterFactories() const { return m_emitterFactories; }
    const AffectorFactories& getAffectorFactories() const { return m_affectorFactories; }

private:
    ParticleManager();
    virtual ~ParticleManager();

    friend class tools::Singleton<ParticleManager>;

    Systems m_systems;
    AffectorFactories m_affectorFactories;
    EmitterFactories m_emitterFactories;
};

} // namespace ombel

#endif
