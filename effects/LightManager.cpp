/*
 * Keeps the registered lights, the shadow casters and the light map texture together. Each frame's
 * work is split: update advances the ambient fade and applies the queues, renderLightmap rebuilds
 * and draws the enabled lights into the texture, and draw multiplies that texture onto the target.
 * Camera events move the map's corner in between. Other threads reach the lights through two
 * separately locked queues, which are emptied into the id map by the flush methods.
 */
#include "effects/LightManager.h"

#include "Core/Event.h"
#include "Core/EventManager.h"
#include "Core/EventType.h"
#include "Core/SFMLManager.h"
#include "Physics/PhysicObject.h"
#include "effects/DirectionalLight.h"
#include "effects/PointLight.h"
#include "graphics/ColorTransition.h"
#include "utils/ScopedLock.h"

#include <SFML/Graphics/Sprite.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace ombel
{

namespace
{

/// How much wider and taller than the window the light map is.
constexpr unsigned LightmapMargin = 30;
/// Offset of the light map from the target after a map change.
constexpr float LightmapTargetOffset = 512.f;
/// The camera events the light map follows.
constexpr int FollowedEvents[] = {EventType::CameraTargetMoved, EventType::CameraTargetPositionSet,
                                  EventType::CameraMapChanged};

} // namespace

void LightManager::onEvent(const Event& event)
{
    if (event.data == nullptr)
        return;
    // The cast is unchecked: whoever sends one of the followed events must pass a Vector2<float>
    // as its data.
    const kinra::Vector2<float>& value = *static_cast<const kinra::Vector2<float>*>(event.data);
    switch (event.type)
    {
        case EventType::CameraTargetMoved:
            setLightmapPosition(value);
            break;
        case EventType::CameraTargetPositionSet:
        {
            const sf::Vector2u size = getLightmapSize();
            const float margin = static_cast<float>(LightmapMargin);
            // Taking the margin off leaves the size the map was asked for. With a map of 830 by
            // 630 and a centre of (1000, 500), the corner is (1000 - 400, 500 - 300) = (600, 200),
            // and the extra 30 pixels lie to the right and below.
            setLightmapPosition(
                kinra::Vector2<float>(value.x - (size.x - margin) / 2.f, value.y - (size.y - margin) / 2.f));
            break;
        }
        case EventType::CameraMapChanged:
            // The enabled switch matters for this event alone; the other two move the map even
            // while the manager is disabled.
            if (m_enabled)
                setLightmapPosition(
                    kinra::Vector2<float>(value.x - LightmapTargetOffset, value.y - LightmapTargetOffset));
            break;
        default:
            break;
    }
}

LightManager::LightManager() : m_ambientColor(0, 0, 0, 0)
{
    EventManager* events = EventManager::getInstance();
    for (const int type : FollowedEvents)
        events->addObserver(type, this);
}

LightManager::~LightManager()
{
    // The event manager may already be gone at shutdown; there is then nothing to unsubscribe
    // from.
    if (EventManager* events = EventManager::getExistingInstance())
    {
        for (const int type : FollowedEvents)
            events->removeObserver(type, this);
    }
    // Queued lights were handed over too: those not registered go with the registered ones.
    for (Light* light : m_pendingAdditions)
    {
        // This loop must run before the registered lights are deleted, because it reads the id of
        // lights that may be in both containers. Comparing the pointer as well as the id matters:
        // a queued light can share its id with a different registered one, and then both have to
        // be deleted, each once.
        auto registered = m_lights.find(light->getId());
        if (registered == m_lights.end() || registered->second != light)
            delete light;
    }
    for (auto& entry : m_lights)
        delete entry.second;
}

void LightManager::update()
{
    updateAmbient();
    // Removals go first so that a replacement survives: if id 5 is queued for removal and a new
    // light with id 5 for addition, the old one is deleted and the new one then registered. The
    // other order would delete the new one.
    flushRemovals();
    flushAdditions();
}

void LightManager::renderLightmap()
{
    if (m_lightmap == nullptr)
        return;
    m_lightmap->clear(m_ambientColor);
    for (auto& entry : m_lights)
    {
        Light* light = entry.second;
        if (light == nullptr || !light->isEnabled())
            continue;
        // The rebuild precedes the draw so that the light shows the obstacles as they are now.
        // Disabled lights skip both steps, and a fade that draw advances pauses with them.
        light->update(m_obstacles);
        light->draw(*m_lightmap);
    }
    // SFML needs display() before the texture can be used with its new contents.
    m_lightmap->display();
}

void LightManager::draw(sf::RenderTarget& target) const
{
    if (m_lightmap == nullptr)
        return;
    sf::Sprite sprite(m_lightmap->getTexture());
    sprite.setPosition(m_lightmapPosition.x, m_lightmapPosition.y);
    // Multiplying leaves the scene unchanged where the map is white and turns it black where the
    // map is black.
    target.draw(sprite, sf::RenderStates(sf::BlendMultiply));
}

bool LightManager::makeLightmap(unsigned width, unsigned height)
{
    // Without this limit, adding the margin could wrap around and yield a tiny texture.
    constexpr unsigned Largest = std::numeric_limits<unsigned>::max() - LightmapMargin;
    if (width > Largest || height > Largest)
        return false;
    // The new texture is built aside, so a failure leaves the previous light map in use.
    auto lightmap = std::make_unique<sf::RenderTexture>();
    if (!lightmap->create(width + LightmapMargin, height + LightmapMargin))
        return false;
    m_lightmap = std::move(lightmap);
    return true;
}

sf::Vector2u LightManager::getLightmapSize() const
{
    if (m_lightmap != nullptr)
        return m_lightmap->getSize();
    // Lets positions be computed from the expected size before a texture exists.
    const SFMLManager* window = SFMLManager::getInstance();
    return sf::Vector2u(static_cast<unsigned>(window->getWindowWidth()) + LightmapMargin,
                        static_cast<unsigned>(window->getWindowHeight()) + LightmapMargin);
}

void LightManager::fadeAmbientTo(const Color& color, float seconds)
{
    if (std::isfinite(seconds))
        m_ambientFade = std::make_unique<ColorTransition>(m_ambientColor, color, seconds);
}

void LightManager::updateAmbient()
{
    if (m_ambientFade == nullptr)
        return;
    m_ambientFade->advance(SFMLManager::getInstance()->getFrameTime());
    if (m_ambientFade->isFinished())
    {
        // Copied before the transition is destroyed; a finished fade thus lands exactly on its
        // target colour.
        m_ambientColor = m_ambientFade->getEndColor();
        m_ambientFade.reset();
    }
    else
        m_ambientColor = m_ambientFade->getColor();
}

int LightManager::newLightId()
{
    // Skips ids taken by lights that came with their own number: with the counter at 2 and light 3
    // registered, the result is 4. The counter has moved on by then, so the next call gives
    // another id even if this one is not used yet. A null entry counts as free.
    for (;;)
    {
        ++m_idCounter;
        auto entry = m_lights.find(m_idCounter);
        if (entry == m_lights.end() || entry->second == nullptr)
            return m_idCounter;
    }
}

Light* LightManager::addLight(Light* light)
{
    if (light == nullptr)
        return nullptr;
    // The id is the map key, so it has to be settled before the lookup below.
    if (light->getId() < 0)
        light->setId(newLightId());
    // For a new id the map inserts a null pointer, which makes the delete below harmless. For a
    // known id the old light is destroyed, and pointers to it held elsewhere become invalid.
    Light*& slot = m_lights[light->getId()];
    if (slot != light)
        delete slot;
    slot = light;
    return light;
}

Light* LightManager::addStaticLight(Light* light)
{
    // The result is null just when light is, so this also guards the update.
    if (addLight(light) != nullptr)
        light->update(m_obstacles);
    return light;
}

PointLight* LightManager::makePointLight()
{
    // The light is numbered at construction, so addLight keeps that id.
    auto* light = new PointLight(newLightId());
    addLight(light);
    return light;
}

PointLight* LightManager::makePointLight(const kinra::Vector2<float>& position, float intensity, float radius,
                                         int rayCount, const Color& color)
{
    auto* light = new PointLight(newLightId(), position, intensity, radius, rayCount, color);
    addLight(light);
    return light;
}

DirectionalLight* LightManager::makeDirectionalLight()
{
    auto* light = new DirectionalLight(newLightId());
    addLight(light);
    return light;
}

DirectionalLight* LightManager::makeDirectionalLight(const kinra::Vector2<float>& position, float intensity,
                                                     float radius, float angle, float spread, const Color& color)
{
    auto* light = new DirectionalLight(newLightId(), position, intensity, radius, angle, spread, color);
    addLight(light);
    return light;
}

PointLight* LightManager::makeStaticPointLight(const kinra::Vector2<float>& position, float intensity, float radius,
                                               int rayCount, const Color& color)
{
    PointLight* light = makePointLight(position, intensity, radius, rayCount, color);
    // Obstacles have to be registered before this point to count in this first rebuild. The light
    // is not frozen by it: renderLightmap rebuilds it again while it is enabled.
    light->update(m_obstacles);
    return light;
}

DirectionalLight* LightManager::makeStaticDirectionalLight(const kinra::Vector2<float>& position, float intensity,
                                                           float radius, float angle, float spread, const Color& color)
{
    DirectionalLight* light = makeDirectionalLight(position, intensity, radius, angle, spread, color);
    light->update(m_obstacles);
    return light;
}

Light* LightManager::getLight(int id) const
{
    auto entry = m_lights.find(id);
    return entry != m_lights.end() ? entry->second : nullptr;
}

void LightManager::enableLight(int id)
{
    if (Light* light = getLight(id))
        light->setEnabled(true);
}

void LightManager::disableLight(int id)
{
    if (Light* light = getLight(id))
        light->setEnabled(false);
}

void LightManager::updateLight(int id)
{
    if (Light* light = getLight(id))
        light->update(m_obstacles);
}

void LightManager::deleteLight(int id)
{
    auto entry = m_lights.find(id);
    if (entry == m_lights.end())
        return;
    // Deleting through the entry must come before erase, which invalidates the iterator.
    delete entry->second;
    m_lights.erase(entry);
}

void LightManager::clearLights()
{
    for (auto& entry : m_lights)
        delete entry.second;
    m_lights.clear();
    // Ids get reused after this, so an id stored earlier may later name a different light. The two
    // queues are left as they are, and queued lights still register at the next flush.
    m_idCounter = 0;
}

void LightManager::queueAddition(Light* light)
{
    if (light == nullptr)
        return;
    tools::ScopedLock lock(&m_additionsLock);
    // A linear search keeps the queue free of repeats while preserving its order.
    if (std::find(m_pendingAdditions.begin(), m_pendingAdditions.end(), light) == m_pendingAdditions.end())
        m_pendingAdditions.push_back(light);
}

void LightManager::queueRemoval(Light* light)
{
    if (light == nullptr)
        return;
    tools::ScopedLock lock(&m_removalsLock);
    // The id is read now, not at the flush. A second removal under the same id is dropped by
    // emplace, so one entry remains.
    m_pendingRemovals.emplace(light->getId(), light);
}

void LightManager::flushAdditions()
{
    std::vector<Light*> additions;
    {
        tools::ScopedLock lock(&m_additionsLock);
        // The lock covers just the swap, so other threads can go on queueing while lights are
        // registered. Whatever they add meanwhile waits for the next flush.
        additions.swap(m_pendingAdditions);
    }
    for (Light* light : additions)
        addLight(light);
}

void LightManager::flushRemovals()
{
    std::map<int, Light*> removals;
    {
        tools::ScopedLock lock(&m_removalsLock);
        removals.swap(m_pendingRemovals);
    }
    // Deletion goes by id alone; the stored pointer is not used, and an id that is no longer
    // registered is ignored.
    for (const auto& entry : removals)
        deleteLight(entry.first);
}

void LightManager::flushQueues()
{
    flushRemovals();
    flushAdditions();
}

bool LightManager::addObstacle(kinra::PhysicObject* object)
{
    // emplace never overwrites: the caster registered first under an id stays, and the call
    // returns false.
    return object != nullptr && m_obstacles.emplace(object->getPhysicObjectId(), object).second;
}

bool LightManager::removeObstacle(const kinra::PhysicObject* object)
{
    // The match is by id, not by pointer, and the object is read for its id, so it must still be
    // alive here.
    return object != nullptr && m_obstacles.erase(object->getPhysicObjectId()) != 0;
}

bool LightManager::hasObstacle(const kinra::PhysicObject* object) const
{
    return object != nullptr && m_obstacles.count(object->getPhysicObjectId()) != 0;
}

} // namespace ombel
