/*
 * Sends sprites and texts to the main render texture and tells an optional recorder about each
 * request. The report comes before the target is looked up, so a recorder sees draws even when
 * there is nothing to draw into. Sprites go through the shared sprite batch, while texts go
 * straight to the render texture. For sprites that may lie out of sight, a bounding-box test
 * against the view decides whether the batch is used at all.
 */
#include "game/entities/EntityDraw.h"

#include "Core/SFMLManager.h"
#include "graphics/Sprite.h"
#include "graphics/SpriteBatch.h"
#include "graphics/Text.h"

#include <SFML/Graphics/RenderTexture.hpp>

#include <algorithm>

namespace
{

DrawRecorder& drawRecorder()
{
    // One recorder shared by every draw function; it starts empty, which turns reporting off.
    static DrawRecorder recorder;
    return recorder;
}

/// World units around the view inside which a sprite is drawn: one lying wholly farther out yields no pixel.
constexpr float ViewMargin = 2.f;

/// Whether the quad graphic draws (through its transform) lies wholly outside the target's view grown by
/// ViewMargin.
bool outsideView(const ombel::Sprite& graphic, const sf::RenderTarget& target)
{
    // SFML's view transform maps the visible area to -1..1 on both axes, so its inverse takes
    // those corners back to world coordinates.
    const sf::Transform& toWorld = target.getView().getInverseTransform();
    sf::Vector2f viewLow = toWorld.transformPoint(-1.f, -1.f);
    sf::Vector2f viewHigh = viewLow;
    // All four corners are needed because a rotated view's extremes can lie at any of them.
    for (const sf::Vector2f corner : {toWorld.transformPoint(1.f, -1.f), toWorld.transformPoint(1.f, 1.f),
                                      toWorld.transformPoint(-1.f, 1.f)})
    {
        viewLow = sf::Vector2f(std::min(viewLow.x, corner.x), std::min(viewLow.y, corner.y));
        viewHigh = sf::Vector2f(std::max(viewHigh.x, corner.x), std::max(viewHigh.y, corner.y));
    }
    const sf::Transform& transform = graphic.getTransform();
    // Only the vertex positions are read below, so the colour does not matter.
    const auto quad =
        ombel::Sprite::buildQuad(graphic.getTextureRect(), graphic.getFrameOffset(), graphic.getFrameRotation(),
                                 graphic.isFlipX(), graphic.isFlipY(), sf::Color::White);
    sf::Vector2f low = transform.transformPoint(quad[0].position);
    sf::Vector2f high = low;
    for (const sf::Vertex& vertex : quad)
    {
        const sf::Vector2f point = transform.transformPoint(vertex.position);
        low = sf::Vector2f(std::min(low.x, point.x), std::min(low.y, point.y));
        high = sf::Vector2f(std::max(high.x, point.x), std::max(high.y, point.y));
    }
    // Comparing upright boxes errs toward drawing: a rotated sprite may pass unseen, but a visible
    // one is not dropped. With the view's left edge at 0, a quad ending at x -3 is outside and one
    // ending at -2 is still drawn.
    return high.x < viewLow.x - ViewMargin || high.y < viewLow.y - ViewMargin || low.x > viewHigh.x + ViewMargin ||
           low.y > viewHigh.y + ViewMargin;
}

/// Reports graphic to the recorder under kind.
void recordDraw(const ombel::Sprite* graphic, const std::string& kind)
{
    if (graphic == nullptr || !drawRecorder())
        return;
    // The cast selects SFML's own getScale, so the record holds the scale the transform uses.
    const sf::Vector2f scale = static_cast<const sf::Transformable&>(*graphic).getScale();
    drawRecorder()(DrawRecord{kind, graphic->getPosition(1), graphic->sf::Sprite::getColor(),
                              kinra::Vector2<float>(scale.x, scale.y),
                              graphic->isVisible() && (graphic->getImage() || graphic->getAnimation() != nullptr)});
}

} // namespace

void setDrawRecorder(DrawRecorder recorder)
{
    // Replaces the previous recorder; an empty function stops the reports.
    drawRecorder() = std::move(recorder);
}

void drawGraphic(const ombel::Sprite* graphic, const std::string& kind)
{
    if (graphic == nullptr)
        return;
    recordDraw(graphic, kind);
    if (ombel::SpriteBatch* batch = ombel::SFMLManager::getInstance()->getSpriteBatch())
        batch->draw(*graphic);
}

void drawGraphicInView(ombel::Sprite* graphic, const std::string& kind)
{
    if (graphic == nullptr)
        return;
    // Reported before the view test, so the records do not depend on where the camera is.
    recordDraw(graphic, kind);
    ombel::SpriteBatch* batch = ombel::SFMLManager::getInstance()->getSpriteBatch();
    if (batch == nullptr)
        return;
    // A sprite out of view still gets its Graphic update when it has no map layer; the qualified
    // call bypasses any override.
    if (!outsideView(*graphic, batch->getTarget()))
        batch->draw(*graphic);
    else if (graphic->getMapLayer() == nullptr)
        graphic->ombel::Graphic::update();
}

void drawText(const ombel::Text* text, const std::string& kind)
{
    if (text == nullptr)
        return;
    if (drawRecorder())
    {
        const sf::Vector2f scale = text->sf::Text::getScale();
        // The record's shows flag is left at its default, true.
        drawRecorder()(DrawRecord{kind, text->getPosition(1), text->sf::Text::getFillColor(),
                                  kinra::Vector2<float>(scale.x, scale.y)});
    }
    sf::RenderTexture* target = ombel::SFMLManager::getInstance()->getRenderTexture();
    if (target != nullptr)
        target->draw(*text);
}
