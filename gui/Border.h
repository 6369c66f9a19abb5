#ifndef OMBEL_BORDER_H
#define OMBEL_BORDER_H

#include "Physics/Vector2.h"
#include "graphics/Color.h"
#include "gui/GUIOption.h"

#include <SFML/Graphics/Color.hpp>

#include <map>
#include <string>
#include <vector>

namespace ombel
{

/// The frame an element draws after its background: up to eight image pieces around it, each stretched to fit, or,
/// without pieces, a procedural frame (0 solid, 1 dotted, 2 dashed, 3 solid with a shadow; other styles draw
/// nothing). Pieces are keyed by position flag, clockwise from the top-left corner. Sprites and shapes are made
/// anew at every draw. Main thread only.
class Border : public GUIOption
{
public:
    enum Position : unsigned char
    {
        TopLeft = 1,
        Top = 2,
        TopRight = 4,
        Right = 8,
        BottomRight = 16,
        Bottom = 32,
        BottomLeft = 64,
        Left = 128
    };

    struct Piece
    {
        std::string image;
        float rotation = 0.f;
    };

    /// Where a piece of texture size W x H goes: its scale and the position of its centre, local to the element.
    struct Placement
    {
        kinra::Vector2<float> scale;
        kinra::Vector2<float> centre;
    };

    /// Piece size 1, opaque black, style 0, no pieces.
    Border();
    Border(int pieceSize, sf::Color colour, int style);

    std::string getName() const override { return "border"; }
    void draw(sf::RenderTarget& target, const GUIElement& element, sf::RenderStates states) const override;

    /// Files or replaces one piece; NaN and infinite rotations are refused.
    void setPiece(const std::string& image, unsigned char position, float rotation);
    /// Four pieces of image: firstPosition, then each next flag times 4 (64 followed by 1), rotations turning by 90
    /// degrees each.
    void setCorners(const std::string& image, unsigned char firstPosition, float firstRotation);
    /// As setCorners for the edges (128 followed by 2).
    void setEdges(const std::string& image, unsigned char firstPosition, float firstRotation);
    void removePiece(unsigned char position);
    /// Empty when there is no such piece.
    std::string getPieceImage(unsigned char position) const;
    const std::map<unsigned char, Piece>& getPieces() const { return m_pieces; }
    bool areCornersSet() const { return m_cornersSet; }
    bool areEdgesSet() const { return m_edgesSet; }

    void setThickness(int thickness) { m_pieceSize = thickness; }
    int getThickness() const { return m_pieceSize; }
    void setColor(const Color& colour) { m_colour = colour; }
    Color getColor() const { return Color(m_colour.r, m_colour.g, m_colour.b, m_colour.a); }
    void setStyle(int style) { m_style = style; }
    int getStyle() const { return m_style; }

    /// The placement of the piece at position for an element of rounded absolute size, given the piece's
    /// texture size; edges filed together swap their axes when an edge of the other axis is unrotated.
    Placement placePiece(unsigned char position, const kinra::Vector2<float>& size,
                         const kinra::Vector2<float>& textureSize) const;
    /// Where dots or dashes start along one side from origin to extent (both whole pixels): every 6 pixels from
    /// origin - m while below extent + m, with m = ((extent - 12) rem 4) / 2 (sign of the dividend, toward zero).
    static std::vector<int> stepPositions(int origin, int extent);
    /// The start corner of a procedural frame: ((1, 1) - the parent's child scale) / 2 times size; (0, 0) without
    /// a parent.
    static kinra::Vector2<float> frameOrigin(const GUIElement& element, const kinra::Vector2<float>& size);

private:
    void fileFour(const std::string& image, unsigned char firstPosition, float firstRotation, unsigned char last,
                  unsigned char wrapTo);
    /// Whether a piece is filed at position with a rotation strictly between -0.0001 and 0.0001.
    bool isUnrotated(unsigned char position) const;
    void drawPieces(sf::RenderTarget& target, const kinra::Vector2<float>& size, sf::RenderStates states) const;
    void drawFrame(sf::RenderTarget& target, const kinra::Vector2<float>& origin, const kinra::Vector2<float>& size,
                   sf::RenderStates states) const;

    bool m_edgesSet = false;
    bool m_cornersSet = false;
    int m_pieceSize = 1;
    sf::Color m_colour = sf::Color(0, 0, 0, 255);
    int m_style = 0;
    std::map<unsigned char, Piece> m_pieces;
};

} // namespace ombel

#endif
