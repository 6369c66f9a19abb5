#ifndef DATAGEN_LEVELS_DECORPAINTER_H
#define DATAGEN_LEVELS_DECORPAINTER_H

#include "datagen/Canvas.h"
#include "datagen/levels/LevelLayout.h"

#include <vector>

namespace datagen
{

/// A window of the world on a canvas: the canvas's pixel (0, 0) shows the world point (left, top), and a pixel
/// spans scale world pixels.
struct WorldWindow
{
    float left = 0.f;
    float top = 0.f;
    float scale = 1.f;
};

/// Paints a layout's decor onto its ground pictures, and the inside of a house onto the picture the level shows
/// indoors. Patterns follow world coordinates, so they run on across screens.
class DecorPainter
{
public:
    /// The lawn, the back wall and the water, then the paths (their rims before any of their surfaces, so that
    /// crossings join).
    static void paintUnder(Canvas& canvas, const std::vector<Decor>& decor, const WorldWindow& window);
    /// The stone walls and the houses, seen slanting from the south: roof, front wall, windows, and a door over
    /// each doorway.
    static void paintOver(Canvas& canvas, const std::vector<Decor>& decor, const WorldWindow& window);
    /// The inside of a house seen from above on a canvas of the house's box: a plank floor, the walls where the
    /// colliders are with the doorways open, a rug and a hearth whose fire changes with the frame.
    static void interior(Canvas& canvas, const Decor& house, int frame);
    /// A cave's rock wall over the whole canvas: blocks of stone of the given tone in uneven courses, darker joints.
    static void caveRock(Canvas& canvas, const WorldWindow& window, Rgba stone);
};

} // namespace datagen

#endif
