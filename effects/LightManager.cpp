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

LightManager* LightManager::s_instance = nullptr;

LightManager* LightManager::getInstance()
{
    if (s_instance == nullptr)
        s_instance = new LightManager();
    return s_instance;
}

LightManager* LightManager::getExistingInstance()
{
    return s_instance;
}

void LightManager::destroyInstance()
{
    LightManager* instance = s_instance;
    s_instance = nullptr;
    delete instance;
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
