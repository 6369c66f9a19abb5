/*
 * Draws a border around a GUI element, either from image pieces filed by position flag or, while
 * none are filed, as a procedural frame chosen by m_style. setPiece(), setCorners() and setEdges()
 * only record what to draw; draw() rounds the element's size and hands it to drawPieces() or
 * drawFrame(). For pieces, placePiece() works out scale and centre from that size and the size of
 * the texture. For frames, frameOrigin() gives the start corner and stepPositions() the places
 * where dots and dashes begin.
 */
#include "gui/Border.h"

#include "Core/DataManager.h"
#include "graphics/Shape.h"
#include "graphics/Sprite.h"
#include "gui/GUIContainer.h"

#include <cmath>
#include <memory>

namespace ombel
{

namespace
{

// The bounds are strict and the angle is not wrapped: 0.0001 is outside, and so is 360, so a piece
// filed at 360 degrees counts as turned.
bool nearZero(float value)
{
    return value > -0.0001f && value < 0.0001f;
}

} // namespace

Border::Border() = default;

Border::Border(int pieceSize, sf::Color colour, int style) : m_pieceSize(pieceSize), m_colour(colour), m_style(style) {}

void Border::setPiece(const std::string& image, unsigned char position, float rotation)
{
    // The return comes before the map is touched, so a refused rotation leaves a piece already
    // filed at this position as it was.
    if (!std::isfinite(rotation))
        return;
    m_pieces[position] = Piece{image, rotation};
}

void Border::fileFour(const std::string& image, unsigned char firstPosition, float firstRotation, unsigned char last,
                      unsigned char wrapTo)
{
    // Flags of one family lie a factor of 4 apart. Corners from TopRight run 4, 16, 64 and then,
    // through wrapTo, 1; edges from Top run 2, 8, 32, 128. The wrap is needed because 64 * 4 and
    // 128 * 4 both become 0 in an unsigned char. firstPosition must belong to the same family as
    // last and wrapTo, or the wrap is missed.
    unsigned char position = firstPosition;
    float rotation = firstRotation;
    for (int i = 0; i < 4; ++i)
    {
        setPiece(image, position, rotation);
        position = position == last ? wrapTo : static_cast<unsigned char>(position * 4);
        // Four passes turn the image through firstRotation plus 0, 90, 180 and 270, so with a
        // start of 0 only the first piece counts as unrotated.
        rotation += 90.f;
    }
}

void Border::setCorners(const std::string& image, unsigned char firstPosition, float firstRotation)
{
    fileFour(image, firstPosition, firstRotation, BottomLeft, TopLeft);
    m_cornersSet = true;
}

void Border::setEdges(const std::string& image, unsigned char firstPosition, float firstRotation)
{
    fileFour(image, firstPosition, firstRotation, Left, Top);
    // Lets placePiece() swap the axes of edges. Edges filed one by one through setPiece() leave
    // the flag as it is, and removePiece() does not clear it.
    m_edgesSet = true;
}

void Border::removePiece(unsigned char position)
{
    m_pieces.erase(position);
}

std::string Border::getPieceImage(unsigned char position) const
{
    const auto found = m_pieces.find(position);
    return found != m_pieces.end() ? found->second.image : std::string();
}

bool Border::isUnrotated(unsigned char position) const
{
    // A position without a piece gives false, so a missing edge never causes an axis swap in
    // placePiece().
    const auto found = m_pieces.find(position);
    return found != m_pieces.end() && nearZero(found->second.rotation);
}

// Divides the wanted pixels by the texture's pixels to get the scale, so neither texture side may
// be zero; drawPieces() skips such textures. For a size of 200 x 100, a piece size of 8 and a 16 x
// 32 texture, a corner scales by (0.5, 0.25), and Top by (12.5, 0.25) with its centre at (100,
// -4).
Border::Placement Border::placePiece(unsigned char position, const kinra::Vector2<float>& size,
                                     const kinra::Vector2<float>& textureSize) const
{
    const float t = static_cast<float>(m_pieceSize);
    const float w = textureSize.x;
    const float h = textureSize.y;
    // Centres lie half a piece outside the element's rectangle, so the inner side of a piece
    // touches the element's edge instead of covering its content.
    const float half = t / 2.f;
    const kinra::Vector2<float> corner(t / w, t / h);
    Placement placement;
    switch (position)
    {
        case TopLeft:
            placement = {corner, kinra::Vector2<float>(-half, -half)};
            break;
        case TopRight:
            placement = {corner, kinra::Vector2<float>(size.x + half, -half)};
            break;
        case BottomRight:
            placement = {corner, kinra::Vector2<float>(size.x + half, size.y + half)};
            break;
        case BottomLeft:
            placement = {corner, kinra::Vector2<float>(-half, size.y + half)};
            break;
        case Top:
            placement = {kinra::Vector2<float>(size.x / w, t / h), kinra::Vector2<float>(size.x / 2.f, -half)};
            break;
        case Bottom:
            placement = {kinra::Vector2<float>(size.x / w, t / h), kinra::Vector2<float>(size.x / 2.f, size.y + half)};
            break;
        case Left:
            placement = {kinra::Vector2<float>(t / w, size.y / h), kinra::Vector2<float>(-half, size.y / 2.f)};
            break;
        case Right:
            placement = {kinra::Vector2<float>(t / w, size.y / h), kinra::Vector2<float>(size.x + half, size.y / 2.f)};
            break;
        default:
            break;
    }
    if (m_edgesSet)
    {
        // An edge image drawn unrotated on one axis is drawn turned on the other, so its axes swap.
        if ((position == Top || position == Bottom) && (isUnrotated(Left) || isUnrotated(Right)))
            placement.scale = kinra::Vector2<float>(t / h, size.x / w);
        else if ((position == Left || position == Right) && (isUnrotated(Top) || isUnrotated(Bottom)))
            placement.scale = kinra::Vector2<float>(size.y / h, t / w);
    }
    return placement;
}

std::vector<int> Border::stepPositions(int origin, int extent)
{
    // The remainder lies between -3 and 3, so the margin is -1, 0 or 1. From origin 0, extent 30
    // gives 18 % 4 / 2 = 1 and the starts -1, 5, 11, 17, 23, 29; extent 10 gives -2 % 4 / 2 = -1
    // and the starts 1, 7. Extent 0 gives no starts.
    const int margin = ((extent - 12) % 4) / 2;
    std::vector<int> positions;
    for (int p = origin - margin; p < extent + margin; p += 6)
        positions.push_back(p);
    return positions;
}

kinra::Vector2<float> Border::frameOrigin(const GUIElement& element, const kinra::Vector2<float>& size)
{
    const GUIContainer* parent = element.getParent();
    if (parent == nullptr)
        return kinra::Vector2<float>(0.f, 0.f);
    // A child scale of 0.8 on a size of 200 x 100 gives (20, 10), and a child scale of 1 gives (0,
    // 0).
    const kinra::Vector2<float> childScale = parent->getChildScale();
    return kinra::Vector2<float>((1.f - childScale.x) / 2.f * size.x, (1.f - childScale.y) / 2.f * size.y);
}

void Border::draw(sf::RenderTarget& target, const GUIElement& element, sf::RenderStates states) const
{
    const kinra::Vector2<float> size = roundHalfUp(element.getAbsoluteSize());
    // One filed piece is enough to switch the procedural frame off; m_style then has no effect
    // until the last piece is removed.
    if (!m_pieces.empty())
        drawPieces(target, size, states);
    else
        drawFrame(target, frameOrigin(element, size), size, states);
}

void Border::drawPieces(sf::RenderTarget& target, const kinra::Vector2<float>& size, sf::RenderStates states) const
{
    // The map runs in ascending flag order, from TopLeft to Left, so where pieces overlap the
    // later flag is drawn on top.
    for (const auto& entry : m_pieces)
    {
        Sprite sprite(DataManager::getInstance()->getImage(entry.second.image, "General"));
        const sf::Texture* texture = sprite.getTexture();
        // A piece without picture has no size to scale from.
        if (texture == nullptr || texture->getSize().x == 0 || texture->getSize().y == 0)
            continue;
        const kinra::Vector2<float> textureSize(static_cast<float>(texture->getSize().x),
                                                static_cast<float>(texture->getSize().y));
        const Placement placement = placePiece(entry.first, size, textureSize);
        // With the origin in the middle of the texture, the sprite turns and scales about its
        // centre, and the position set below can be the centre that placePiece() returns. The
        // qualified calls reach SFML's own setters even if Sprite declares functions of the same
        // name.
        sprite.sf::Sprite::setOrigin(textureSize.x / 2.f, textureSize.y / 2.f);
        if (!nearZero(entry.second.rotation))
            sprite.sf::Sprite::setRotation(entry.second.rotation);
        sprite.sf::Sprite::setScale(placement.scale.x, placement.scale.y);
        sprite.setPosition(placement.centre.x, placement.centre.y);
        sprite.setColor(m_colour);
        target.draw(sprite, states);
    }
}

void Border::drawFrame(sf::RenderTarget& target, const kinra::Vector2<float>& origin, const kinra::Vector2<float>& size,
                       sf::RenderStates states) const
{
    const float t = static_cast<float>(m_pieceSize);
    const Color colour(m_colour.r, m_colour.g, m_colour.b, m_colour.a);
    if (m_style == 0 || m_style == 3)
    {
        // Builds one unfilled outline of four corners, moved by shift on both axes. Without
        // coloured, the shape keeps the colours it was created with.
        auto frame = [&](float shift, bool coloured)
        {
            auto shape = std::make_unique<Shape>();
            shape->addPoint(origin.x + shift, origin.y + shift);
            shape->addPoint(size.x + shift, origin.y + shift);
            shape->addPoint(size.x + shift, size.y + shift);
            shape->addPoint(origin.x + shift, size.y + shift);
            if (coloured)
            {
                shape->setFillColor(colour);
                shape->setOutlineColor(colour);
            }
            shape->setFillEnabled(false);
            shape->setOutlineEnabled(true);
            shape->setOutlineThickness(t);
            return shape;
        };
        // The shadow goes first so that the coloured frame covers it where they overlap. With a
        // thickness of 3 it is shifted by 6 pixels right and down.
        if (m_style == 3)
            target.draw(*frame(2.f * t, false), states);
        target.draw(*frame(0.f, true), states);
        return;
    }
    if (m_style != 1 && m_style != 2)
        return;
    const int ox = static_cast<int>(origin.x);
    const int oy = static_cast<int>(origin.y);
    const int w = static_cast<int>(size.x);
    const int h = static_cast<int>(size.y);
    // Draws one dash or one dot. A dash uses both end points; a dot uses only the first, so the
    // second pair has no effect in style 1.
    auto mark = [&](float x1, float y1, float x2, float y2)
    {
        const std::unique_ptr<Shape> shape =
            m_style == 2 ? Shape::makeLine(x1, y1, x2, y2, t, colour) : Shape::makeCircle(x1, y1, t, colour, true);
        if (m_style == 1)
            shape->setOutlineColor(colour);
        target.draw(*shape, states);
    };
    // Each start marks two opposite sides at once. Dashes are 4 pixels long and start 6 apart,
    // which leaves gaps of 2.
    for (const int x : stepPositions(ox, w))
    {
        const auto fx = static_cast<float>(x);
        mark(fx, origin.y, fx + 4.f, origin.y);
        mark(fx, size.y, fx + 4.f, size.y);
    }
    for (const int y : stepPositions(oy, h))
    {
        const auto fy = static_cast<float>(y);
        mark(origin.x, fy, origin.x, fy + 4.f);
        mark(size.x, fy, size.x, fy + 4.f);
    }
}

} // namespace ombel
