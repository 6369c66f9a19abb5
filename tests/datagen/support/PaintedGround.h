#ifndef TESTS_DATAGEN_PAINTEDGROUND_H
#define TESTS_DATAGEN_PAINTEDGROUND_H

#include "datagen/Canvas.h"
#include "datagen/levels/GroundPainter.h"
#include "datagen/levels/LevelLayout.h"

#include <utility>
#include <vector>

namespace testsupport
{

/// A painted element of a section and its picture.
using Painted = std::pair<datagen::PaintedElement, datagen::Canvas>;

/// Whether the world point lies in the element's drawn box.
bool contains(const datagen::PaintedElement& element, float x, float y);
/// The pixel of a painted element at a world point inside it.
datagen::Rgba pixelOf(const Painted& picture, float x, float y);

/// The painted ground of a layout at a world point, as the game shows it: its screen's picture, or the band of exact
/// rows painted over it. Every picture is painted once, when made.
class PaintedGround
{
public:
    /// layout must outlive the object.
    explicit PaintedGround(const datagen::LevelLayout& layout);

    /// The colour shown at a world point; transparent outside every picture.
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

/// Whether a collider of the layout (a rectangle or a polygon of its screens' shapes) holds the world point.
bool colliderAt(const datagen::LevelLayout& layout, float x, float y);
/// Whether the layout's ground (a collider or a solid its level places) holds the world point.
bool solidAt(const datagen::LevelLayout& layout, float x, float y);

/// Whether a convex polygon, in either winding, holds the point (edges included).
bool insideConvex(const std::vector<datagen::Point2>& polygon, float x, float y);

} // namespace testsupport

#endif
