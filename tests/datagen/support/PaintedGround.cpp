/*
 * Paints a layout's ground once and then answers point queries from the stored pictures and masks.
 * A query picks the element that holds the point, with bands before screens, and converts the
 * point to a pixel of that element's canvas. Colour comes from the pictures, ground and hazard
 * answers from the masks. The free functions at the end test the layout's shapes themselves
 * without any painting, so drawn and solid ground can be compared.
 */
#include "support/PaintedGround.h"

#include <algorithm>
#include <cmath>

namespace testsupport
{

datagen::Rgba pixelOf(const Painted& picture, float x, float y)
{
    const datagen::PaintedElement& element = picture.first;
    const datagen::Canvas& canvas = picture.second;
    // Scales from world units to canvas pixels, which may differ: 100.3 units into an element 1280
    // wide with a 2560 canvas is column 200. The point must lie inside the element, or the pixel
    // may fall outside the canvas.
    return canvas.at(static_cast<int>((x - element.x) * canvas.width() / element.width),
                     static_cast<int>((y - element.y) * canvas.height() / element.height));
}

bool contains(const datagen::PaintedElement& element, float x, float y)
{
    // The right and bottom edges are left out, so two elements that touch never both claim a point
    // on their border.
    return x >= element.x && y >= element.y && x < element.x + element.width && y < element.y + element.height;
}

PaintedGround::PaintedGround(const datagen::LevelLayout& layout)
{
    for (const datagen::PaintedElement& element : datagen::GroundPainter::elements(layout))
        if (element.zone >= 0)
        {
            // Only a file name that begins with "ground" marks a screen's picture; other elements
            // with a zone are bands. Picture and mask go in together, so equal indexes in the
            // paired lists mean the same element.
            const bool screen = element.file.rfind("ground", 0) == 0;
            (screen ? m_pictures : m_bands).emplace_back(element, datagen::GroundPainter::paint(layout, element));
            (screen ? m_pictureMasks : m_bandMasks)
                .emplace_back(element, datagen::GroundPainter::mask(layout, element));
        }
}

const Painted* PaintedGround::at(const std::vector<Painted>& pictures, const std::vector<Painted>& bands, float x,
                                 float y)
{
    // Bands are painted over the screens, so they must be searched first; within a list the first
    // match wins.
    for (const auto& band : bands)
        if (contains(band.first, x, y))
            return &band;
    for (const auto& picture : pictures)
        if (contains(picture.first, x, y))
            return &picture;
    return nullptr;
}

datagen::Rgba PaintedGround::operator()(float x, float y) const
{
    const Painted* shown = at(m_pictures, m_bands, x, y);
    return shown != nullptr ? pixelOf(*shown, x, y) : datagen::Rgba{};
}

bool PaintedGround::ground(float x, float y) const
{
    const Painted* mask = at(m_pictureMasks, m_bandMasks, x, y);
    // An exact colour match, because a hazard mark is opaque in the mask too and alpha alone
    // couldn't tell them apart.
    return mask != nullptr && pixelOf(*mask, x, y) == datagen::GroundPainter::MaskGround;
}

bool PaintedGround::groundOrHazard(float x, float y) const
{
    const Painted* mask = at(m_pictureMasks, m_bandMasks, x, y);
    return mask != nullptr && pixelOf(*mask, x, y).a > 0;
}

// Samples the middle of each pixel row, starting with the one that contains y: from 100.7 the
// first sample is 100.5 and a hit returns 100. NaN equals nothing, itself included, so test the
// result with std::isnan.
float PaintedGround::groundBelow(float x, float y, float bottom) const
{
    for (float row = std::floor(y) + 0.5f; row < bottom; row += 1.f)
        if (ground(x, row))
            return std::floor(row);
    return NAN;
}

// The cross product's sign tells on which side of an edge the point lies, and inside a convex
// shape no two signs differ. For a square from (0,0) to (10,10), point (5,5) gives 50 at all four
// edges, while (15,5) gives 50 and then -50. A point on an edge gives 0, which counts for neither
// side.
bool insideConvex(const std::vector<datagen::Point2>& polygon, float x, float y)
{
    bool negative = false;
    bool positive = false;
    for (std::size_t i = 0; i < polygon.size(); ++i)
    {
        const datagen::Point2& a = polygon[i];
        // The remainder joins the last point to the first and so closes the outline.
        const datagen::Point2& b = polygon[(i + 1) % polygon.size()];
        const float cross = (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
        negative = negative || cross < 0.f;
        positive = positive || cross > 0.f;
    }
    return !(negative && positive);
}

bool colliderAt(const datagen::LevelLayout& layout, float x, float y)
{
    // Rectangles leave out their right and bottom edges, whereas polygons include theirs.
    const auto inRect = [&](const datagen::GroundRect& r)
    { return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height; };
    return std::any_of(layout.rects().begin(), layout.rects().end(), inRect) ||
           std::any_of(layout.polygons().begin(), layout.polygons().end(),
                       [&](const datagen::GroundPolygon& p) { return insideConvex(p.points, x, y); });
}

// Placed solids go through the same convex test, so a concave one would give wrong answers.
bool solidAt(const datagen::LevelLayout& layout, float x, float y)
{
    return colliderAt(layout, x, y) ||
           std::any_of(layout.placedSolids().begin(), layout.placedSolids().end(),
                       [&](const datagen::GroundPolygon& p) { return insideConvex(p.points, x, y); });
}

} // namespace testsupport
