/*
 * Turns quads into triangles already placed by their transforms, so one draw call with an identity
 * transform serves quads whose transforms differ. Shader draws and drawAlone bypass the queue but
 * flush it first, which keeps the target in call order. m_texture and m_blendMode describe the
 * queue only while m_vertices is non-empty.
 */
#include "graphics/SpriteBatch.h"

#include "graphics/Sprite.h"

#include <SFML/Graphics/PrimitiveType.hpp>
#include <SFML/Graphics/RenderTarget.hpp>

namespace ombel
{

namespace
{

/// The corners of a quad's two triangles, as a lone quad is cut (the provoking vertex last).
constexpr std::size_t QuadTriangles[] = {0, 1, 3, 1, 2, 3};

} // namespace

SpriteBatch::SpriteBatch(sf::RenderTarget& target) : m_target(target) {}

void SpriteBatch::draw(const Sprite& sprite)
{
    sprite.drawInto(*this);
}

void SpriteBatch::draw(const sf::Vertex* vertices, std::size_t count, const sf::RenderStates& states)
{
    // A count of 10 becomes 8; a count below 4 becomes 0 and returns without flushing.
    count -= count % 4;
    if (count == 0)
        return;
    if (states.shader != nullptr)
    {
        flush();
        m_target.draw(vertices, count, sf::Quads, states);
        return;
    }
    // Must come before the two assignments below, because flush draws the old run with the old
    // texture and blend mode.
    if (!m_vertices.empty() && (states.texture != m_texture || states.blendMode != m_blendMode))
        flush();
    m_texture = states.texture;
    m_blendMode = states.blendMode;
    const sf::Transform& transform = states.transform;
    for (std::size_t i = 0; i < count; i += 4)
    {
        sf::Vertex corners[4];
        for (std::size_t k = 0; k < 4; ++k)
        {
            corners[k] = vertices[i + k];
            corners[k].position = transform.transformPoint(corners[k].position);
        }
        // The two triangles a quad is cut into when drawn alone.
        for (const std::size_t k : QuadTriangles)
            m_vertices.push_back(corners[k]);
    }
}

void SpriteBatch::drawAlone(const sf::Drawable& drawable, const sf::RenderStates& states)
{
    flush();
    m_target.draw(drawable, states);
}

void SpriteBatch::flush()
{
    if (m_vertices.empty())
        return;
    m_target.draw(m_vertices.data(), m_vertices.size(), sf::Triangles,
                  sf::RenderStates(m_blendMode, sf::Transform::Identity, m_texture, nullptr));
    // Emptying the queue lets the next draw take any texture or blend mode without another flush.
    m_vertices.clear();
}

} // namespace ombel
