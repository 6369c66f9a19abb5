/*
 * Keeps systems, emitter factories and affector factories in maps by name, and hands out raw
 * pointers to systems it goes on owning. A factory has to be registered before createEmitter or
 * createAffector can find its type. Removing a system takes two steps: removeSystem marks it, and
 * the next update erases it before the remaining systems run. A pointer from getSystem or
 * createSystem is therefore good until that update or a clear.
 */
#include "effects/ParticleManager.h"

#include "Core/SFMLManager.h"
#include "effects/CircleEmitterFactory.h"
#include "effects/ColourFaderAffectorFactory.h"
#include "effects/DirectionRandomizerAffectorFactory.h"
#include "effects/DynamicAffectorFactory.h"
#include "effects/LinearForceAffectorFactory.h"
#include "effects/ParticleAffector.h"
#include "effects/ParticleEmitter.h"
#include "effects/ParticleSystem.h"
#include "effects/PointEmitterFactory.h"
#include "effects/RectangleEmitterFactory.h"
#include "effects/RingEmitterFactory.h"
#include "effects/RotationAffectorFactory.h"
#include "effects/ScaleAffectorFactory.h"

namespace ombel
{

ParticleManager::ParticleManager() = default;

ParticleManager::~ParticleManager()
{
    // Members alone would be destroyed in reverse order of declaration, factories before systems;
    // clearing here makes the systems go first.
    clear();
}

void ParticleManager::registerFactories()
{
    registerEmitterFactory(std::make_unique<CircleEmitterFactory>());
    registerEmitterFactory(std::make_unique<RectangleEmitterFactory>());
    registerEmitterFactory(std::make_unique<RingEmitterFactory>());
    registerEmitterFactory(std::make_unique<PointEmitterFactory>());

    registerAffectorFactory(std::make_unique<LinearForceAffectorFactory>());
    registerAffectorFactory(std::make_unique<DirectionRandomizerAffectorFactory>());
    registerAffectorFactory(std::make_unique<ColourFaderAffectorFactory>());
    registerAffectorFactory(std::make_unique<RotationAffectorFactory>());
    registerAffectorFactory(std::make_unique<ScaleAffectorFactory>());
    registerAffectorFactory(std::make_unique<DynamicAffectorFactory>());
}

void ParticleManager::registerEmitterFactory(std::unique_ptr<ParticleEmitterFactory> factory)
{
    if (factory)
    {
        // The name has to be read before the move, which leaves factory empty. Assigning over a
        // filled entry deletes the factory that was there.
        const std::string name = factory->getName();
        m_emitterFactories[name] = std::move(factory);
    }
}

void ParticleManager::registerAffectorFactory(std::unique_ptr<ParticleAffectorFactory> factory)
{
    if (factory)
    {
        const std::string name = factory->getName();
        m_affectorFactories[name] = std::move(factory);
    }
}

void ParticleManager::unregisterEmitterFactory(const std::string& name)
{
    m_emitterFactories.erase(name);
}

void ParticleManager::unregisterAffectorFactory(const std::string& name)
{
    m_affectorFactories.erase(name);
}

ParticleSystem* ParticleManager::createSystem(const std::string& name)
{
    // A system marked for removal still holds its name until the next update erases it, so
    // creating it again in the same frame gives null.
    if (m_systems.count(name) != 0)
        return nullptr;
    auto system = std::make_unique<ParticleSystem>();
    system->setName(name);
    // The raw pointer is taken before the move empties system. The new system is not started here,
    // and its update does nothing until start() is called.
    ParticleSystem* made = system.get();
    m_systems.emplace(name, std::move(system));
    return made;
}

std::unique_ptr<ParticleSystem> ParticleManager::addSystem(std::unique_ptr<ParticleSystem> system)
{
    // A null system also comes back as null, so a null result means success only when the argument
    // was not null.
    if (!system || m_systems.count(system->getName()) != 0)
        return system;
    const std::string name = system->getName();
    m_systems.emplace(name, std::move(system));
    return nullptr;
}

std::vector<std::unique_ptr<ParticleSystem>> ParticleManager::addSystems(Systems systems)
{
    std::vector<std::unique_ptr<ParticleSystem>> refused;
    for (auto& entry : systems)
    {
        // The entry's key plays no part: the system is filed under its own name. Of two entries
        // whose systems share a name, the first is filed and the second refused.
        std::unique_ptr<ParticleSystem> back = addSystem(std::move(entry.second));
        // A null entry ends up here as well and is dropped.
        if (!back)
            continue;
        back->setActive(true);
        refused.push_back(std::move(back));
    }
    return refused;
}

ParticleSystem* ParticleManager::getSystem(const std::string& name) const
{
    const auto found = m_systems.find(name);
    return found == m_systems.end() ? nullptr : found->second.get();
}

void ParticleManager::removeSystem(const std::string& name)
{
    // Nothing is erased here, so the map's iterators and the system pointers stay valid; an
    // unknown name is ignored.
    if (ParticleSystem* system = getSystem(name))
        system->stopAndRemove(true);
}

void ParticleManager::stopSystems(std::set<std::string> names)
{
    for (const std::string& name : names)
        removeSystem(name);
}

void ParticleManager::update()
{
    const SFMLManager* window = SFMLManager::getExistingInstance();
    update(window != nullptr ? window->getFrameTime() : 0.0f);
}

void ParticleManager::update(float dt)
{
    // The sweep comes first, so a marked system gets no further update. One that is marked while
    // the loop below runs stays in the map until the next call.
    for (auto it = m_systems.begin(); it != m_systems.end();)
    {
        if (it->second->isRemovePending())
            it = m_systems.erase(it);
        else
            ++it;
    }
    for (auto& entry : m_systems)
        entry.second->update(dt);
}

ParticleEmitter* ParticleManager::createEmitter(const std::string& typeName, ParticleSystem* system) const
{
    const auto found = m_emitterFactories.find(typeName);
    return found == m_emitterFactories.end() ? nullptr : found->second->create(system);
}

ParticleAffector* ParticleManager::createAffector(const std::string& typeName, ParticleSystem* system) const
{
    const auto found = m_affectorFactories.find(typeName);
    return found == m_affectorFactories.end() ? nullptr : found->second->create(system);
}

void ParticleManager::destroyEmitter(ParticleEmitter* emitter) const
{
    delete emitter;
}

void ParticleManager::destroyAffector(ParticleAffector* affector) const
{
    delete affector;
}

void ParticleManager::clear()
{
    // Pointers handed out for systems dangle after this, and the factories must be registered
    // again before anything can be created by type name.
    m_systems.clear();
    m_affectorFactories.clear();
    m_emitterFactories.clear();
}

} // namespace ombel
