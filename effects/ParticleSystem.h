#ifndef OMBEL_PARTICLESYSTEM_H
#define OMBEL_PARTICLESYSTEM_H

#include "Core/Pool.h"
#include "Physics/Vector3.h"
#include "effects/Particle.h"
#include "utils/Scriptable.h"

#include <SFML/Graphics/RenderTarget.hpp>

#include <cstdint>
#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace ombel
{

class MapLayer;
class SpriteBatch;
class ParticleAffector;
class ParticleEmitter;

/// One particle effect: emitters and affectors (owned) sharing a fixed pool of particles made at the first start.
/// Each update, while active and running, ages the live particles, runs the affectors, moves and draws the
/// particles (newest first) and emits new ones, so update belongs in the drawing pass. Image particles' quads go
/// through a sprite batch (the main render texture's, or one of the system's own for another target, flushed at the end
/// of each update), shape particles after what it holds. Read and written as a "ParticleSystem" block. Main thread
/// only.
class ParticleSystem : public tools::Scriptable
{
public:
    /// The largest pool a system makes.
    static constexpr int MaxParticles = 100000;

    ParticleSystem();
    /// A fresh script part; active, name, capacity, position and direction copied; the main render target; not
    /// running, no pool, no layer; a clone of every emitter and affector.
    ParticleSystem(const ParticleSystem& other);
    ParticleSystem& operator=(const ParticleSystem&) = delete;
    /// Stops, then deletes the emitters and affectors.
    ~ParticleSystem() override;

    ParticleSystem* clone() const override;

    /// Without a template: name, active, allowedParticles, position and direction (the last three when not the
    /// defaults), then every emitter and affector block. From a template: name, then position and direction when
    /// not the defaults.
    void print(std::ostream& stream) const override;
    /// Reads lines up to the closing "}" line: nested blocks to addChild, other lines to setAttribute.
    void read(std::istream& stream) override;
    /// Takes emitters and affectors (appended, owned); drops anything else.
    void addChild(const std::string& childName, std::unique_ptr<tools::Scriptable> child) override;
    /// "active", "name", "allowedParticles", "position" (also moves the emitters already read), "direction";
    /// other keys are ignored.
    void setAttribute(const std::string& key, const std::string& value) override;

    /// Makes the pool on the first start, then runs.
    virtual void start();
    /// Releases every particle and frees the pool.
    virtual void stop();
    /// Inactive; marked for the particle manager to delete when flag is set.
    void stopAndRemove(bool flag);
    /// One frame of dt seconds (finite, not negative; others are refused).
    void update(float dt);
    /// Releases every particle; the next ageing drops them.
    void releaseAllParticles();

    /// Takes ownership (null ignored), appends and becomes the owner, taking it from its previous system.
    void addEmitter(ParticleEmitter* emitter);
    void addAffector(ParticleAffector* affector);
    /// Takes the pointer out of the list without deleting it (ownership passes to the caller).
    void removeEmitter(ParticleEmitter* emitter);
    void removeAffector(ParticleAffector* affector);
    /// Deletes the one at index; an index outside the list does nothing.
    void destroyEmitterAt(std::size_t index);
    void destroyAffectorAt(std::size_t index);
    void clearEmitters();
    void clearAffectors();
    /// Replaces the own emitters and affectors with clones of other's.
    void copyEffectsFrom(const ParticleSystem& other);

    const std::vector<ParticleEmitter*>& getEmitters() const { return m_emitters; }
    const std::vector<ParticleAffector*>& getAffectors() const { return m_affectors; }
    /// Null when index is outside the list.
    ParticleEmitter* getEmitter(std::size_t index) const;
    ParticleAffector* getAffector(std::size_t index) const;
    std::size_t getEmitterCount() const { return m_emitters.size(); }
    std::size_t getAffectorCount() const { return m_affectors.size(); }
    /// The live particles, oldest first; they belong to the pool.
    const std::vector<Particle*>& getLiveParticles() const { return m_live; }
    /// Null when index is outside the live list.
    Particle* getParticle(std::size_t index) const;
    std::size_t getParticleCount() const { return m_live.size(); }
    /// Whether the last acquisition found the pool full.
    bool isFull() const { return m_pool && m_pool->isFull(); }
    /// Particles in the pool; 0 without one.
    int getCapacity() const { return m_pool ? m_pool->getCount() : 0; }

    const std::string& getName() const { return m_name; }
    void setName(const std::string& name) { m_name = name; }
    bool isActive() const { return m_active; }
    void setActive(bool active) { m_active = active; }
    bool isRunning() const { return m_running; }
    bool isRemovePending() const { return m_removePending; }
    /// The pool size of the next start, kept within 0..MaxParticles (a clamped value is logged).
    void setAllowedParticles(int count);
    int getAllowedParticles() const { return m_allowedParticles; }
    void setPosition(const kinra::Vector3<float>& position);
    const kinra::Vector3<float>& getPosition() const { return m_position; }
    void setDirection(const kinra::Vector3<float>& direction);
    const kinra::Vector3<float>& getDirection() const { return m_direction; }
    /// Not owned; the layer outlives the system's stay on it. Its map's position offsets the drawing.
    void setLayer(MapLayer* layer) { m_layer = layer; }
    MapLayer* getLayer() const { return m_layer; }
    /// Not owned; must outlive the system or be replaced first. Null draws into the window's main render texture
    /// at each draw (nothing is drawn while there is none).
    void setRenderTarget(sf::RenderTarget* target) { m_target = target; }
    sf::RenderTarget* getRenderTarget() const { return m_target; }

protected:
    void ageParticles(float dt);
    void runAffectors(float dt);
    void moveParticles(float dt);
    void emit(float dt);
    void emitFrom(ParticleEmitter& emitter, std::uint16_t count, float dt);
    /// A free particle appended to the live list; null at once while the pool is full.
    Particle* acquireParticle();

private:
    /// Queues the picture of an image particle (a still sprite, never on a layer): its quad, alpha-blended, without
    /// the sprite's update gate.
    static void drawPicture(const Sprite& sprite, SpriteBatch& batch);
    /// The batch drawing into the target: the main render texture's for no target or that texture (null while there
    /// is none), else the system's own, made again when the target changed.
    SpriteBatch* resolveBatch();

    sf::RenderTarget* m_target = nullptr;
    bool m_active = false;
    bool m_removePending = false;
    bool m_running = false;
    std::string m_name;
    int m_allowedParticles = 500;
    kinra::Vector3<float> m_position;
    kinra::Vector3<float> m_direction{1, 0, 0};
    MapLayer* m_layer = nullptr;
    std::vector<ParticleEmitter*> m_emitters;
    std::vector<ParticleAffector*> m_affectors;
    std::unique_ptr<Pool<Particle>> m_pool;
    std::vector<Particle*> m_live;
    /// Bound to m_target when it is set and the system has drawn since.
    std::unique_ptr<SpriteBatch> m_ownBatch;
};

} // namespace ombel

#endif
