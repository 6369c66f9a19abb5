/*
 * Copies a decoded clip's RGBA pixels into a texture and draws it as a quad; a non-null m_clip,
 * set last in open, tells update and draw that the texture is ready.
 */
#include "video/VideoSprite.h"

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Vertex.hpp>

bool VideoSprite::open(const std::string& path)
{
    m_clip.reset();
    auto clip = std::make_unique<TheoraVideoClip>();
    // The picture size is known only once the clip has opened, so the texture is created second.
    if (!clip->open(path) || !m_texture.create(clip->getWidth(), clip->getHeight()))
    {
        m_texture = sf::Texture();
        return false;
    }
    m_texture.setSmooth(true);
    m_texture.update(clip->getPixels());
    m_clip = std::move(clip);
    return true;
}

void VideoSprite::update(float dt)
{
    if (m_clip && m_clip->update(dt))
        m_texture.update(m_clip->getPixels());
}

// The pointer dies at the next open, even one that fails.
TheoraVideoClip* VideoSprite::getClip()
{
    return m_clip.get();
}

const TheoraVideoClip* VideoSprite::getClip() const
{
    return m_clip.get();
}

const sf::Texture& VideoSprite::getTexture() const
{
    return m_texture;
}

void VideoSprite::draw(sf::RenderTarget& target, sf::RenderStates states) const
{
    if (!m_clip)
        return;
    const sf::Vector2f size(static_cast<float>(m_clip->getWidth()), static_cast<float>(m_clip->getHeight()));
    // Strip order: triangles 0-1-2 and 1-2-3 share the diagonal; texture coordinates are in
    // pixels, so they equal the positions.
    const sf::Vertex quad[4] = {sf::Vertex({0.f, 0.f}, {0.f, 0.f}), sf::Vertex({size.x, 0.f}, {size.x, 0.f}),
                                sf::Vertex({0.f, size.y}, {0.f, size.y}), sf::Vertex(size, size)};
    states.transform *= getTransform();
    states.texture = &m_texture;
    target.draw(quad, 4, sf::TriangleStrip, states);
}
