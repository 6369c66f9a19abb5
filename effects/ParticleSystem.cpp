/*
 * Runs emitters and affectors over particles taken from a pool that start() makes and stop()
 * drops. Each update ages the particles, lets the affectors work on them, moves and draws them,
 * and emits new ones last. The live list points into the pool in order of emission and must be
 * emptied before the pool goes. Emitters and affectors are held as raw pointers that the system
 * owns and deletes. Settings and effects can also be read from a text block and printed back to
 * one.
 */
#include "effects/ParticleSystem.h"

#include "Core/Map.h"
#include "Core/MapLayer.h"
#include "Core/SFMLManager.h"
#include "effects/ParticleAffector.h"
#include "effects/ParticleEmitter.h"
#include "graphics/SpriteBatch.h"
#include "utils/Logger.h"
#include "utils/StringFunctions.h"
#include "utils/TextBlock.h"

#include <SFML/Graphics/RenderStates.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>

namespace ombel
{

namespace
{

bool isFinite(const kinra::Vector3<float>& vector)
{
    return std::isfinite(vector.x) && std::isfinite(vector.y) && std::isfinite(vector.z);
}

} // namespace

ParticleSystem::ParticleSystem() = default;

// Copies the settings and clones the effects. The pool, live particles, running state, target and
// layer are not carried over, so a copy must be started by itself.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : tools::Scriptable(), m_active(other.m_active), m_name(other.m_name), m_allowedParticles(other.m_allowedParticles),
      m_position(other.m_position), m_direction(other.m_direction)
{
    copyEffectsFrom(other);
}

ParticleSystem::~ParticleSystem()
{
    stop();
    clearEmitters();
    clearAffectors();
}

ParticleSystem* ParticleSystem::clone() const
{
    return new ParticleSystem(*this);
}

void ParticleSystem::print(std::ostream& stream) const
{
    // A system made from a template writes only its name, position and direction under the
    // template's name; its other settings and effects are left out.
    const bool fromTemplate = !getTemplateName().empty();
    stream << (fromTemplate ? getTemplateName() : std::string("ParticleSystem")) << "\n{\n";
    stream << "\tname " << m_name << "\n";
    if (!fromTemplate)
    {
        stream << "\tactive " << (m_active ? 1 : 0) << "\n";
        // No line is written at 500, so whoever reads the text must begin with that count for the
        // value to survive.
        if (m_allowedParticles != 500)
            stream << "\tallowedParticles " << m_allowedParticles << "\n";
    }
    kinra::Vector3<float> position = m_position;
    if (position.getLength() >= 0.0001f)
        stream << "\tposition " << m_position << "\n";
    // The line is skipped when the direction lies within 0.0001 of (1, 0, 0).
    kinra::Vector3<float> turn = m_direction - kinra::Vector3<float>(1, 0, 0);
    if (turn.getLength() >= 0.0001f)
        stream << "\tdirection " << m_direction << "\n";
    if (!fromTemplate)
    {
        // After the position line, which moves only the emitters read before it.
        for (const ParticleEmitter* emitter : m_emitters)
            emitter->print(stream);
        for (const ParticleAffector* affector : m_affectors)
            affector->print(stream);
    }
    stream << "}\n";
}

void ParticleSystem::read(std::istream& stream)
{
    while (tools::readAttributeOrChild(stream, *this))
    {
    }
    // One more line is taken and dropped after the last entry, which leaves the stream past the
    // end of the block.
    std::string closing;
    tools::getLine(stream, closing);
}

void ParticleSystem::addChild(const std::string&, std::unique_ptr<tools::Scriptable> child)
{
    // The child's type decides, not the name it came under. Ownership is released only once the
    // cast has succeeded; a child of another type is deleted when this returns.
    if (auto* emitter = dynamic_cast<ParticleEmitter*>(child.get()))
    {
        child.release();
        addEmitter(emitter);
    }
    else if (auto* affector = dynamic_cast<ParticleAffector*>(child.get()))
    {
        child.release();
        addAffector(affector);
    }
}

void ParticleSystem::setAttribute(const std::string& key, const std::string& value)
{
    // Only the exact text "1" switches the system on; anything else switches it off.
    if (key == "active")
        m_active = value == "1";
    else if (key == "name")
    {
        std::string rest;
        tools::splitFirstWord(value, m_name, rest);
    }
    else if (key == "allowedParticles")
    {
        int count = 0;
        if (tools::fromString(count, value, std::dec))
            setAllowedParticles(count);
        else if (!value.empty() && value.find_first_of("0123456789") != std::string::npos)
            setAllowedParticles(value[0] == '-' ? -1 : MaxParticles + 1);
    }
    else if (key == "position" || key == "direction")
    {
        kinra::Vector3<float> vector = key == "position" ? m_position : m_direction;
        std::istringstream stream(value);
        stream >> vector;
        if (key == "direction")
        {
            setDirection(vector);
            return;
        }
        setPosition(vector);
        // Emitters already in the list are shifted by the system's position: one at x 10, followed
        // by "position 5 0 0", ends at x 15. Calling setPosition directly moves no emitter.
        for (ParticleEmitter* emitter : m_emitters)
            emitter->setPosition(emitter->getPosition() + m_position);
    }
}

// The pool takes its size from the allowed count at this moment, so a later change of the count
// needs a stop and a new start. The active flag is not touched, and update needs both.
void ParticleSystem::start()
{
    if (m_running)
        return;
    if (!m_pool)
    {
        m_pool = std::make_unique<Pool<Particle>>(m_allowedParticles);
        m_pool->allocate();
    }
    m_running = true;
}

void ParticleSystem::stop()
{
    if (!m_running)
        return;
    m_running = false;
    if (!m_pool)
        return;
    // The live pointers lead into the pool, so they are released and the list cleared before the
    // pool is destroyed; otherwise they would dangle.
    for (Particle* particle : m_live)
        m_pool->release(particle->getIndex());
    m_live.clear();
    m_pool.reset();
}

// Only sets flags: the particles and the pool stay until the system is stopped or deleted. Passing
// false withdraws the removal mark but still leaves the system inactive.
void ParticleSystem::stopAndRemove(bool flag)
{
    m_active = false;
    m_removePending = flag;
}

void ParticleSystem::update(float dt)
{
    // A frame time of 0 passes, while a negative, infinite or NaN one is refused before it can
    // spoil ages and positions. Drawing is part of the update, so a system that is skipped here is
    // not drawn either.
    if (!m_active || !m_running || !std::isfinite(dt) || dt < 0)
        return;
    ageParticles(dt);
    runAffectors(dt);
    moveParticles(dt);
    // Emitting comes last, so new particles are first aged, moved and drawn in the next update.
    emit(dt);
}

void ParticleSystem::releaseAllParticles()
{
    if (m_pool)
        m_pool->releaseAll();
}

void ParticleSystem::ageParticles(float dt)
{
    for (Particle* particle : m_live)
    {
        ++particle->updateCount;
        // A particle whose time equals dt lives on with 0 left. With 0.5 to live and steps of 0.25
        // it goes to 0.25, then to 0, and is released in the third update.
        if (dt <= particle->timeToLive)
            particle->timeToLive -= dt;
        else
            m_pool->release(particle->getIndex());
    }
    // The list is swept after the loop, as erasing inside it would invalidate the iteration.
    // remove_if keeps the order of the survivors, on which the drawing order rests.
    m_live.erase(std::remove_if(m_live.begin(), m_live.end(), [](const Particle* p) { return !p->isInUse(); }),
                 m_live.end());
}

void ParticleSystem::runAffectors(float dt)
{
    // Affectors run in list order, so each sees what the earlier ones changed, and all of it
    // counts in this frame's move.
    for (ParticleAffector* affector : m_affectors)
        affector->affect(*this, dt);
}

void ParticleSystem::moveParticles(float dt)
{
    // Without a batch the particles still move and age; they are just not drawn.
    SpriteBatch* batch = resolveBatch();
    float offsetX = 0;
    float offsetY = 0;
    if (m_layer != nullptr && m_layer->getMap() != nullptr)
    {
        // The map's offset goes only into the drawable's place below, never into the particle's
        // own position, so it does not add up from frame to frame.
        offsetX = m_layer->getMap()->getPosition().x;
        offsetY = m_layer->getMap()->getPosition().y;
    }

    // Runs from newest to oldest, so older particles are drawn after newer ones.
    for (auto it = m_live.rbegin(); it != m_live.rend(); ++it)
    {
        Particle& particle = **it;
        const kinra::DynamicObject* body = particle.getBody();
        // A particle with a body in a physics group (id 0 or more) is not stepped by its velocity
        // here.
        if (body == nullptr || body->getPhysicGroupId() < 0)
            particle.position += particle.velocity * dt;

        if (particle.rotation != 0)
        {
            // The angle is applied whole, not scaled by dt. Around a centre, a quarter turn (r =
            // pi/2) takes the offset (1, 0) to (0, -1) and leaves z alone; without a centre only
            // the drawable turns.
            const float r = particle.rotation;
            if (particle.rotationCentre)
            {
                const kinra::Vector3<float>& c = *particle.rotationCentre;
                const float x = particle.position.x - c.x;
                const float y = particle.position.y - c.y;
                const float cosine = std::cos(r);
                const float sine = std::sin(r);
                particle.position.set(x * cosine + y * sine + c.x, -x * sine + y * cosine + c.y, particle.position.z);
            }
            else
            {
                particle.turnDrawable(r);
            }
        }
        // Cleared after the affectors have run, so they can still see the flag in a particle's
        // first update.
        particle.justEmitted = false;

        const float x = particle.position.x + offsetX;
        const float y = particle.position.y + offsetY;
        particle.placeDrawable(x, y);
        if (batch != nullptr && particle.hasDrawable())
        {
            particle.colourDrawable();
            if (const Sprite* sprite = particle.getSprite())
                drawPicture(*sprite, *batch);
            else
                batch->drawAlone(*particle.getShape(), sf::RenderStates::Default);
        }
        particle.age += dt;
    }
    // The system's own batch is drawn out here. The window's batch is left unflushed, so its
    // contents keep their order with what others queue in it.
    if (batch != nullptr && batch == m_ownBatch.get())
        batch->flush();
}

void ParticleSystem::drawPicture(const Sprite& sprite, SpriteBatch& batch)
{
    if (!sprite.isVisible() || sprite.getTexture() == nullptr)
        return;
    const std::array<sf::Vertex, 4> quad =
        Sprite::buildQuad(sprite.getTextureRect(), sprite.getFrameOffset(), sprite.getFrameRotation(), sprite.isFlipX(),
                          sprite.isFlipY(), sprite.getColor());
    // The quad stays in the sprite's local space and the transform travels in the render states.
    batch.draw(quad.data(), quad.size(),
               sf::RenderStates(sf::BlendAlpha, sprite.getTransform(), sprite.getTexture(), nullptr));
}

void ParticleSystem::emit(float dt)
{
    if (!m_pool || m_emitters.empty())
        return;
    std::vector<std::uint16_t> counts(m_emitters.size());
    unsigned long long sum = 0;
    for (std::size_t i = 0; i < m_emitters.size(); ++i)
    {
        counts[i] = m_emitters[i]->getEmissionCount(dt);
        sum += counts[i];
    }
    const unsigned long long capacity = static_cast<unsigned long long>(m_pool->getCount());
    // When the emitters ask for more than the pool's count, all are cut by the same ratio:
    // requests of 150 and 50 against 100 give 0.5, so 75 and 25. Fractions are dropped. A pool of
    // 0 turns every request into 0.
    if (sum > capacity)
    {
        const float ratio = static_cast<float>(capacity) / static_cast<float>(sum);
        for (std::uint16_t& count : counts)
            count = static_cast<std::uint16_t>(static_cast<float>(count) * ratio);
    }
    for (std::size_t i = 0; i < m_emitters.size(); ++i)
    {
        if (m_emitters[i]->isEnabled())
            emitFrom(*m_emitters[i], counts[i], dt);
    }
}

void ParticleSystem::emitFrom(ParticleEmitter& emitter, std::uint16_t count, float dt)
{
    if (count == 0)
        return;
    // Spreads the particles along the frame so that they do not start in one clump: with dt 0.02
    // and 4 particles the step is 0.005, and they are moved ahead by 0, 0.005, 0.01 and 0.015
    // seconds of their velocity. The zero check above guards this division.
    const float step = dt / static_cast<float>(count);
    float offset = 0;
    for (int i = 0; i < count; ++i)
    {
        Particle* particle = acquireParticle();
        if (particle == nullptr)
            return;
        emitter.initParticle(*particle);
        particle->position += particle->velocity * offset;
        // The affectors see the particle after it has been placed.
        for (ParticleAffector* affector : m_affectors)
            affector->initParticle(*particle);
        offset += step;
    }
}

Particle* ParticleSystem::acquireParticle()
{
    if (!m_pool || m_pool->isFull())
        return nullptr;
    Particle* particle = m_pool->acquire();
    // Appending keeps the list in order of emission, which moveParticles and getParticle rely on.
    if (particle != nullptr)
        m_live.push_back(particle);
    return particle;
}

void ParticleSystem::addEmitter(ParticleEmitter* emitter)
{
    // The list owns its entries, so a second copy of a pointer would be deleted twice. An emitter
    // held by another system must be removed there first, as this does not do it.
    if (emitter == nullptr || std::find(m_emitters.begin(), m_emitters.end(), emitter) != m_emitters.end())
        return;
    emitter->setSystem(this);
    m_emitters.push_back(emitter);
}

void ParticleSystem::addAffector(ParticleAffector* affector)
{
    if (affector == nullptr || std::find(m_affectors.begin(), m_affectors.end(), affector) != m_affectors.end())
        return;
    affector->setSystem(this);
    m_affectors.push_back(affector);
}

// Gives the emitter back to the caller without deleting it. A pointer that is not in the list is
// only compared, never followed.
void ParticleSystem::removeEmitter(ParticleEmitter* emitter)
{
    const auto found = std::find(m_emitters.begin(), m_emitters.end(), emitter);
    if (found == m_emitters.end())
        return;
    m_emitters.erase(found);
    if (emitter->getSystem() == this)
        emitter->setSystem(nullptr);
}

void ParticleSystem::removeAffector(ParticleAffector* affector)
{
    const auto found = std::find(m_affectors.begin(), m_affectors.end(), affector);
    if (found == m_affectors.end())
        return;
    m_affectors.erase(found);
    if (affector->getSystem() == this)
        affector->setSystem(nullptr);
}

void ParticleSystem::destroyEmitterAt(std::size_t index)
{
    if (index >= m_emitters.size())
        return;
    ParticleEmitter* emitter = m_emitters[index];
    // Taken out of the list before the delete, so the list holds no dangling pointer while the
    // destructor runs. Later emitters move down by one index.
    m_emitters.erase(m_emitters.begin() + static_cast<std::ptrdiff_t>(index));
    delete emitter;
}

void ParticleSystem::destroyAffectorAt(std::size_t index)
{
    if (index >= m_affectors.size())
        return;
    ParticleAffector* affector = m_affectors[index];
    m_affectors.erase(m_affectors.begin() + static_cast<std::ptrdiff_t>(index));
    delete affector;
}

void ParticleSystem::clearEmitters()
{
    std::vector<ParticleEmitter*> emitters;
    // The swap leaves the member list empty before any destructor runs, so a removeEmitter call
    // from one would find nothing and could not disturb this loop.
    emitters.swap(m_emitters);
    for (ParticleEmitter* emitter : emitters)
        delete emitter;
}

void ParticleSystem::clearAffectors()
{
    std::vector<ParticleAffector*> affectors;
    affectors.swap(m_affectors);
    for (ParticleAffector* affector : affectors)
        delete affector;
}

void ParticleSystem::copyEffectsFrom(const ParticleSystem& other)
{
    // Copying from itself would delete the very effects it is about to clone.
    if (&other == this)
        return;
    clearEmitters();
    clearAffectors();
    for (const ParticleEmitter* emitter : other.m_emitters)
        addEmitter(emitter->clone());
    for (const ParticleAffector* affector : other.m_affectors)
        addAffector(affector->clone());
}

ParticleEmitter* ParticleSystem::getEmitter(std::size_t index) const
{
    return index < m_emitters.size() ? m_emitters[index] : nullptr;
}

ParticleAffector* ParticleSystem::getAffector(std::size_t index) const
{
    return index < m_affectors.size() ? m_affectors[index] : nullptr;
}

// The index counts live particles, oldest first, and shifts when earlier ones die, so it does not
// identify a particle across updates.
Particle* ParticleSystem::getParticle(std::size_t index) const
{
    return index < m_live.size() ? m_live[index] : nullptr;
}

void ParticleSystem::setAllowedParticles(int count)
{
    // A count outside the range is clamped and logged, never refused: -1 becomes 0.
    const int clamped = std::clamp(count, 0, MaxParticles);
    if (clamped != count)
        tools::Logger::print(stderr, "ParticleSystem %s: allowedParticles %d kept within 0..%d: %d\n", m_name.c_str(),
                             count, MaxParticles, clamped);
    m_allowedParticles = clamped;
}

void ParticleSystem::setPosition(const kinra::Vector3<float>& position)
{
    // A vector with a NaN or infinite component is ignored and the old value kept.
    if (isFinite(position))
        m_position = position;
}

void ParticleSystem::setDirection(const kinra::Vector3<float>& direction)
{
    if (isFinite(direction))
        m_direction = direction;
}

SpriteBatch* ParticleSystem::resolveBatch()
{
    const SFMLManager* window = SFMLManager::getExistingInstance();
    SpriteBatch* main = window != nullptr ? window->getSpriteBatch() : nullptr;
    // The main render texture named as the target keeps its own batch: the order with what it holds stays.
    if (m_target == nullptr || (main != nullptr && &main->getTarget() == m_target))
        return main;
    // The own batch is bound to one target and is made anew when the target changes. moveParticles
    // flushes it each time, so nothing queued is lost with the old one.
    if (m_ownBatch == nullptr || &m_ownBatch->getTarget() != m_target)
        m_ownBatch = std::make_unique<SpriteBatch>(*m_target);
    return m_ownBatch.get();
}

} // namespace ombel
