/*
 * Collects sprite quads into one vertex list and draws it when the texture changes or flush is
 * called. The caller must flush after the last add, and use one target in between.
 */
#include "effects/ParticleSpriteBatch.h"

#include "graphics/BlendMode.h"
#include "graphics/Sprite.h"

#include <SFML/Graphics/RenderStates.hpp>

namespace ombel
{

void ParticleSpriteBatch::add(const Sprite& sprite, sf::RenderTarget& target)
{
    const sf::Texture* texture = sprite.getTexture();
    if (!sprite.isVisible() || texture == nullptr)
        return;
    // A run shares one texture, so the old run is drawn before the new texture is noted.
    if (texture != m_texture)
    {
        flush(target);
        m_texture = texture;
    }
    const std::array<sf::Vertex, 4> quad =
        Sprite::buildQuad(sprite.getTextureRect(), sprite.getFrameOffset(), sprite.getFrameRotation(), sprite.isFlipX(),
                          sprite.isFlipY(), sprite.getColor());
    const sf::Transform& transform = sprite.getTransform();
    for (sf::Vertex vertex : quad)
    {
        // Positions are transformed here because sprites with different transforms share one draw
        // call.
        vertex.position = transform.transformPoint(vertex.position);
        m_vertices.push_back(vertex);
    }
}

void ParticleSpriteBatch::flush(sf::RenderTarget& target)
{
    if (!m_vertices.empty())
    {
        sf::RenderStates states;
        states.texture = m_texture;
        states.blendMode = toSfBlendMode(BlendMode::Alpha);
        target.draw(m_vertices.data(), m_vertices.size(), sf::Quads, states);
        m_vertices.clear();
    }
    m_texture = nullptr;
}

} // namespace ombel
