#ifndef DATAGEN_LEVELS_GROUNDPAINTER_H
#define DATAGEN_LEVELS_GROUNDPAINTER_H

#include "datagen/Canvas.h"
#include "datagen/levels/LevelLayout.h"

#include <string>
#include <vector>

namespace datagen
{

/// One picture element of a section: where it stands, its depth and the size it is drawn at (scale times the
/// painted size). Its origin is the world's corner.
struct PaintedElement
{
    std::string file; ///< file name inside the section's folder
    int depth = 100;
    int x = 0;
    int y = 0;
    int width = 0;  ///< drawn
    int height = 0; ///< drawn
    int zone = -1;  ///< ground pictures and their bands: the screen
    int layer = -1; ///< layer pictures: the index among the far or near layers
    int scale = 4;  ///< drawn pixels per painted pixel: 1 for a band of a screen
};

/// The pictures of a section: "ground<j>.png" for each screen j holding ground or decor (at the layout's ground depth,
/// on the screen's corner, drawn 1280 x 720), painted from the cut pieces and the solids the level places between the
/// decor under and over them, the hazards under them (shown over the air only), the exits and signs over them, and
/// grass on the tops open to the air; after it, on a side-view screen, "edges<j>-<r>.png" for each band of the screen's
/// rows from painted row r that a horizontal edge of the ground crosses off the quarter grid or a placed solid crosses,
/// painted at full size so that the edge lies on its collider's row and the solid on its body (the screen's picture
/// leaves those rows clear); "far<k>.png" tiles (depth 101-200: a sky with hills, or a cave's rock) covering every view
/// the camera can take; "near<k>.png" tiles (below 99) over their band. All but the bands are painted at a quarter of
/// their drawn size, at most MaxSide a side. A room seen from above is painted by RoomPainter. A side view's screen
/// picture and band each have a mask of their size: MaskGround where the picture shows the ground (its pieces, their
/// grass, the solids the level places), MaskHazard where it shows a hazard's or thorns' mark over none, clear over the
/// air, the decor (a back wall, water, a thread), the exits and the signs.
class GroundPainter
{
public:
    static constexpr int Scale = 4;
    static constexpr int MaxSide = 2048;
    static constexpr Rgba MaskGround{255, 255, 255, 255};
    static constexpr Rgba MaskHazard{255, 0, 0, 255};

    /// The elements in the section's order: ground, then far, then near.
    static std::vector<PaintedElement> elements(const LevelLayout& layout);
    /// The picture of one element of that layout.
    static Canvas paint(const LevelLayout& layout, const PaintedElement& element);
    /// Whether an element of that layout has a mask: a side view's screen picture or band.
    static bool masked(const LevelLayout& layout, const PaintedElement& element);
    /// The mask of an element of that layout, the size of its picture; all clear when it has none.
    static Canvas mask(const LevelLayout& layout, const PaintedElement& element);
    /// The drawn size a far layer of that depth needs to cover every view of a world of that size.
    static int coverage(int depth, int worldSize, int viewSize);
};

} // namespace datagen

#endif
