#ifndef OMBEL_CORE_VISIBLEPARTS_H
#define OMBEL_CORE_VISIBLEPARTS_H

#include <SFML/Graphics/Rect.hpp>

#include <cstdint>
#include <vector>

namespace ombel
{

/// Where a mostly transparent picture shows anything: rectangles of whole Tile x Tile squares (cut at the picture's
/// edges), in texture pixels, that hold every pixel whose alpha is not 0. Drawn alone they give every pixel the
/// whole picture gives under a blend mode where a fully transparent pixel changes nothing (alpha, add), for a
/// fraction of a software renderer's work (but for a pixel whose centre falls exactly on a texel's edge, which
/// may take either texel, as in any draw). Small pictures (most props, particles, icons) and pictures shown over
/// most of their area are not sparse: they are drawn whole.
/// It also tells a picture whose every pixel is opaque, which alpha blending only ever copies: drawn without
/// blending it gives the same pixels, again for less work.
class VisibleParts
{
public:
    static constexpr unsigned Tile = 8;
    /// A picture narrower or lower than this is not sparse.
    static constexpr unsigned SmallestSide = 128;
    /// A picture whose rectangles cover more than this share of it is not sparse.
    static constexpr float MostlyShown = 0.6f;

    /// Finds the parts of rgba: width x height pixels of 4 bytes, row after row, read during the call only. Null
    /// pixels leave the picture not sparse and not opaque.
    void find(const std::uint8_t* rgba, unsigned width, unsigned height);
    /// Not sparse, not opaque.
    void clear();

    /// Whether every pixel's alpha is 255 (an opaque picture is never sparse).
    bool isOpaque() const { return m_opaque; }

    /// Whether drawing the rectangles alone is enough (none at all for a fully transparent picture).
    bool isSparse() const { return m_sparse; }
    /// Disjoint rectangles in texture pixels; empty when not sparse.
    const std::vector<sf::IntRect>& getRects() const { return m_rects; }

private:
    bool m_sparse = false;
    bool m_opaque = false;
    std::vector<sf::IntRect> m_rects;
};

} // namespace ombel

#endif
