#ifndef DATAGEN_PEN_H
#define DATAGEN_PEN_H

#include "datagen/Canvas.h"

#include <vector>

namespace datagen
{

/// Draws in figure units onto a canvas it borrows for its lifetime: x from -0.5 to 0.5 across, y from 0 at the top
/// to 1 at the bottom, the figure facing +x. Mirrored for a figure facing left, raised by the lift (units), turned
/// by turn radians about the bottom centre; the figure fills 90 % of the canvas, its feet 3 % above the bottom.
class Pen
{
public:
    Pen(Canvas& canvas, bool facesLeft, float lift, float turn);

    Point2 map(float x, float y) const;
    void ellipse(float cx, float cy, float rx, float ry, Rgba colour) const;
    /// A band from (x0, y0) to (x1, y1), thickness a share of the canvas's smaller side, at least one pixel.
    void limb(float x0, float y0, float x1, float y1, float thickness, Rgba colour) const;
    void polygon(const std::vector<Point2>& units, Rgba colour) const;

private:
    Canvas& m_canvas;
    float m_mirror;
    float m_lift;
    float m_cos;
    float m_sin;
};

} // namespace datagen

#endif
