#ifndef OMBEL_SPRITEBATCH_H
#define OMBEL_SPRITEBATCH_H

#include <SFML/Graphics/BlendMode.hpp>
#include <SFML/Graphics/RenderStates.hpp>
#include <SFML/Graphics/Vertex.hpp>

#include <cstddef>
#include <vector>

namespace sf
{
class Drawable;
class RenderTarget;
class Texture;
} // namespace sf

namespace ombel
{

class Sprite;

/// Gathers the textured quads drawn one after another into one render target and sends each run that shares
/// texture and blend mode, without shader, as one vertex array of triangles (each quad cut in two as a lone quad is
/// cut): when the texture or blend mode changes, when a draw with a shader comes (sent alone, after the run) and at
/// flush. The quads keep the order of the calls, so the depth order is the callers'; each quad's corners go through
/// its transform on the processor, as SFML places a lone quad. The pixels are those of drawing each quad alone up to
/// the software rasterizer's rounding (a pixel on a quad's edge, or a texel's, taken by one draw only).
///
/// Nothing else may be drawn into the target, nor its view changed, nor its texture read, while quads are queued: a
/// caller doing so flushes first (the SFML manager's getRenderTexture does it for every caller of the main render
/// texture). The target is not owned and must outlive the batch; the textures of queued quads must live until the
/// next flush. Quads still queued when the batch goes are dropped, never drawn. Main thread only; not copyable.
class SpriteBatch
{
public:
    explicit SpriteBatch(sf::RenderTarget& target);
    SpriteBatch(const SpriteBatch&) = delete;
    SpriteBatch& operator=(const SpriteBatch&) = delete;

    /// Draws sprite (read during the call only) as target.draw(sprite) would, its quads queued: the update gate
    /// runs now, a hidden sprite or one without texture queues nothing.
    void draw(const Sprite& sprite);
    /// Draws count vertices, whole quads (corners as a quad's of sf::Quads), with states: queued, unless states have a
    /// shader (then drawn at once, after what is queued). A count that is no multiple of 4 drops the incomplete last
    /// quad. vertices are read during the call only.
    void draw(const sf::Vertex* vertices, std::size_t count, const sf::RenderStates& states);
    /// Draws what cannot be batched (a shape, a text, a drawable with a shader) into the target at once, after what is
    /// queued. drawable is read during the call only.
    void drawAlone(const sf::Drawable& drawable, const sf::RenderStates& states);
    /// Sends what is queued into the target; nothing when nothing is.
    void flush();

    /// For reading it (its view, its size); drawing into it needs a flush first.
    const sf::RenderTarget& getTarget() const { return m_target; }

private:
    sf::RenderTarget& m_target;
    /// The queued run's texture (may be null) and blend mode, while m_vertices holds any.
    const sf::Texture* m_texture = nullptr;
    sf::BlendMode m_blendMode;
    /// The queued run's triangles; kept between flushes for its storage.
    std::vector<sf::Vertex> m_vertices;
};

} // namespace ombel

#endif
