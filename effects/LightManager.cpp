#include "effects/LightManager.h"

#include "Core/Event.h"
#include "Core/EventManager.h"
#include "Core/EventType.h"
#include "Core/SFMLManager.h"

#include <SFML/Graphics/Sprite.hpp>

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

LightManager::LightManager()
{
    EventManager* events = EventManager::getInstance();
    for (const int type : FollowedEvents)
        events->addObserver(type, this);
}

LightManager::~LightManager()
{
    if (EventManager* events = EventManager::getExistingInstance())
    {
        for (const int type : FollowedEvents)
            events->removeObserver(type, this);
    }
}

void LightManager::onEvent(const Event& event)
{
    if (event.data == nullptr)
        return;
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
            setLightmapPosition(
                kinra::Vector2<float>(value.x - (size.x - margin) / 2.f, value.y - (size.y - margin) / 2.f));
            break;
        }
        case EventType::CameraMapChanged:
            if (m_enabled)
                setLightmapPosition(
                    kinra::Vector2<float>(value.x - LightmapTargetOffset, value.y - LightmapTargetOffset));
            break;
        default:
            break;
    }
}

// No ambient transition and no light exist yet.
void LightManager::update() {}

void LightManager::renderLightmap() {}

void LightManager::draw(sf::RenderTarget& target) const
{
    if (m_lightmap == nullptr)
        return;
    sf::Sprite sprite(m_lightmap->getTexture());
    sprite.setPosition(m_lightmapPosition.x, m_lightmapPosition.y);
    target.draw(sprite, sf::RenderStates(sf::BlendMultiply));
}

sf::Vector2u LightManager::getLightmapSize() const
{
    const SFMLManager* window = SFMLManager::getInstance();
    return sf::Vector2u(static_cast<unsigned>(window->getWindowWidth()) + LightmapMargin,
                        static_cast<unsigned>(window->getWindowHeight()) + LightmapMargin);
}

} // namespace ombel
