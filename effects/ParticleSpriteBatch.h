#ifndef OMBEL_PARTICLESPRITEBATCH_H
#define OMBEL_PARTICLESPRITEBATCH_H

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/Graphics/Vertex.hpp>

#include <vector>

namespace ombel
{

class Sprite;

/// Draws particle sprites that follow one another with the same texture as one vertex array, with the alpha
/// blend their emitters give them: each sprite's quad is built as its own draw builds it and placed by its
/// transform. The vertex buffer is kept between frames.
class ParticleSpriteBatch
{
public:
    /// Queues the sprite (read during the call only); a change of texture draws what was queued first.
    void add(const Sprite& sprite, sf::RenderTarget& target);
    /// Draws what was queued into target.
    void flush(sf::RenderTarget& target);

private:
    std::vector<sf::Vertex> m_vertices;
    const sf::Texture* m_texture = nullptr;
};

} // namespace ombel

#endif
