#include "effects/LightManager.h"

#include "Core/SFMLManager.h"

#include <SFML/Graphics/Sprite.hpp>

namespace ombel
{

namespace
{

/// How much wider and taller than the window the light map is.
constexpr unsigned LightmapMargin = 30;

} // namespace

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
