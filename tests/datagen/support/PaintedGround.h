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
/// rows painted over it; and, apart from the decor those show too, where they show ground or a hazard mark (their
/// masks). Every picture and mask is painted once, when made.
class PaintedGround
{
public:
    /// layout must outlive the object.
    explicit PaintedGround(const datagen::LevelLayout& layout);

    /// The colour shown at a world point; transparent outside every picture.
    datagen::Rgba operator()(float x, float y) const;
    /// Whether the pictures show ground (its pieces, their grass, a solid the level places) at a world point, as
    /// their masks say: false over the air, over a hazard mark and over decor alone (a back wall, water, a thread).
    bool ground(float x, float y) const;
    /// Whether they show ground or a hazard's or thorns' mark there: what the driver's check takes as the section's
    /// ink.
    bool groundOrHazard(float x, float y) const;
    /// The first row at or below y, down to bottom, where ground is drawn at x; NaN when none.
    float groundBelow(float x, float y, float bottom) const;

    /// The screens' pictures.
    const std::vector<Painted>& pictures() const { return m_pictures; }
    /// The bands of exact rows.
    const std::vector<Painted>& bands() const { return m_bands; }

    /// The masks of the screens' pictures and of the bands, in their order.
    const std::vector<Painted>& pictureMasks() const { return m_pictureMasks; }
    const std::vector<Painted>& bandMasks() const { return m_bandMasks; }

private:
    /// The picture or mask (of pictures, else of bands) holding a world point; null outside them.
    static const Painted* at(const std::vector<Painted>& pictures, const std::vector<Painted>& bands, float x, float y);

    std::vector<Painted> m_pictures;
    std::vector<Painted> m_bands;
    std::vector<Painted> m_pictureMasks;
    std::vector<Painted> m_bandMasks;
};

/// Whether a collider of the layout (a rectangle or a polygon of its screens' shapes) holds the world point.
bool colliderAt(const datagen::LevelLayout& layout, float x, float y);
/// Whether the layout's ground (a collider or a solid its level places) holds the world point.
bool solidAt(const datagen::LevelLayout& layout, float x, float y);

/// Whether a convex polygon, in either winding, holds the point (edges included).
bool insideConvex(const std::vector<datagen::Point2>& polygon, float x, float y);

} // namespace testsupport

#endif
