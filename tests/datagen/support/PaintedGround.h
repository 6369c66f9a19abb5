#ifndef TESTS_DATAGEN_PAINTEDGROUND_H
#define TESTS_DATAGEN_PAINTEDGROUND_H

#include "datagen/Canvas.h"
#include "datagen/levels/GroundPainter.h"
#include "datagen/levels/LevelLayout.h"

#include <utility>
#include <vector>

namespace testsupport
{

/// A painted element and its picture.
using Painted = std::pair<datagen::PaintedElement, datagen::Canvas>;

/// Whether the world point lies inside the element's drawn box.
bool contains(const datagen::PaintedElement& element, float x, float y);
/// The pixel of a painted element at a world point inside it.
datagen::Rgba pixelOf(const Painted& picture, float x, float y);

/// The painted ground of a layout at a world point: its screen's picture, or the band of exact rows painted over it,
/// each painted once and kept (what the game draws at depth 100).
class PaintedGround
{
public:
    explicit PaintedGround(const datagen::LevelLayout& layout);

    /// The pixel drawn at (x, y); clear where no picture lies.
    datagen::Rgba operator()(float x, float y) const;
    /// The first row at or below y, down to bottom, whose pixel at x is opaque; NaN when none.
    float opaqueBelow(float x, float y, float bottom) const;

    /// The screens' pictures.
    const std::vector<Painted>& pictures() const { return m_pictures; }
    /// The bands of exact rows.
    const std::vector<Painted>& bands() const { return m_bands; }

private:
    std::vector<Painted> m_pictures;
    std::vector<Painted> m_bands;
};

} // namespace testsupport

#endif
