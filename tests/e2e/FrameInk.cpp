/*
 * Records what was drawn, sprites by address and filled shapes as fans, and answers where visible
 * ink lies. settle() has to run after the last sprite is added and before wasDrawn(), which
 * searches m_drawn by halving. clear() empties both records but leaves m_inks as it is.
 */
#include "tests/e2e/FrameInk.h"

#include "Core/Image.h"
#include "graphics/Shape.h"
#include "graphics/Sprite.h"

#include <algorithm>
#include <array>

namespace e2e
{

using offbody::Box;

void FrameInk::drawnShape(const ombel::Shape& shape, const sf::Transform& transform)
{
    // A shape without a visible fill adds no fan, even if it has an outline.
    if (!shape.isFillEnabled() || shape.getDefaultFillColor().a == 0)
        return;
    std::vector<sf::Vector2f> points(shape.getPointCount());
    for (std::size_t i = 0; i < points.size(); ++i)
        points[i] = shape.getPoint(i);
    m_fans.push_back(offbody::fanOf(points, transform));
}

void FrameInk::settle()
{
    std::sort(m_drawn.begin(), m_drawn.end());
}

bool FrameInk::wasDrawn(const ombel::Sprite* picture) const
{
    // Only addresses are compared; the sprite itself is not touched.
    return std::binary_search(m_drawn.begin(), m_drawn.end(), picture);
}

bool FrameInk::inkOf(const ombel::Sprite& sprite, Box& box)
{
    const auto* image = dynamic_cast<const ombel::Image*>(sprite.getImage().get());
    if (image == nullptr)
        return false;
    // A sheet region's rectangle refers to its page, so the ink is looked up under the page's
    // path.
    const ombel::Image* bound = image->isSheetRegion() ? image->getPage() : image;
    if (bound == nullptr)
        return false;
    const sf::IntRect rect = sprite.getTextureRect();
    const int rotation = sprite.getFrameRotation();
    // A region stored turned by a quarter lies on its page rect.height wide and rect.width high.
    const sf::IntRect region = rotation == 0 ? rect : sf::IntRect(rect.left, rect.top, rect.height, rect.width);
    const InkBoxes::Ink& ink = m_inks.of(bound->getPath(), region);
    // No ink in the region: box keeps the caller's value.
    if (ink.box.width <= 0)
        return false;
    const std::array<sf::Vertex, 4> quad = ombel::Sprite::buildQuad(rect, sprite.getFrameOffset(), rotation,
                                                                    sprite.isFlipX(), sprite.isFlipY(), sf::Color());
    // A turned picture's ink is boxed from its outline; else its box says as much.
    box = sprite.getRotation() != 0.f ? offbody::drawnBox(quad, sprite.getTransform(), ink.hull)
                                      : offbody::drawnBox(quad, sprite.getTransform(), ink.box);
    return !box.empty();
}

bool FrameInk::fansMeet(const Box& part) const
{
    // Grown by a margin so near misses count too. Only boxes are compared here, while fansInk()
    // asks the fans themselves about a point.
    const Box near = part.grown(offbody::BodyTolerance + 1.f);
    return std::any_of(m_fans.begin(), m_fans.end(), [&near](const offbody::Fan& fan) { return fan.box.meets(near); });
}

bool FrameInk::fansInk(float x, float y) const
{
    return std::any_of(m_fans.begin(), m_fans.end(), [x, y](const offbody::Fan& fan) { return fan.holds(x, y); });
}

void FrameInk::clear()
{
    m_drawn.clear();
    m_fans.clear();
}

} // namespace e2e
