#ifndef DATAGEN_LEVELS_SCREENCUTTER_H
#define DATAGEN_LEVELS_SCREENCUTTER_H

#include "datagen/levels/LevelLayout.h"

#include <string>
#include <vector>

namespace datagen
{

/// A piece of ground inside one screen, in coordinates relative to the screen's corner: a rectangle, or a convex
/// polygon clockwise on screen with no repeated or collinear consecutive points, coordinates in hundredths.
struct CutPiece
{
    std::string id;
    bool isRect = false;
    float x = 0.f;
    float y = 0.f;
    float width = 0.f;
    float height = 0.f;
    std::vector<Point2> points;
};

/// Cuts a layout's ground into the screens: rectangles by intersection, polygons by clipping against the screen
/// (Sutherland-Hodgman). Pieces thinner than one pixel are dropped.
class ScreenCutter
{
public:
    /// The pieces of every rectangle and then every polygon inside the screen, in layout order.
    static std::vector<CutPiece> cut(const LevelLayout& layout, const LevelZone& zone);

    /// The part of a convex polygon inside [left, right] x [top, bottom].
    static std::vector<Point2> clip(const std::vector<Point2>& points, float left, float top, float right,
                                    float bottom);
    /// Rounds to hundredths, removes repeated and collinear points and turns the polygon clockwise on screen.
    static std::vector<Point2> tidy(std::vector<Point2> points);
    /// True when the polygon has fewer than three points or is less than a pixel across somewhere.
    static bool thin(const std::vector<Point2>& points);
};

} // namespace datagen

#endif
