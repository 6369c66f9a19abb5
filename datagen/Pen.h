#ifndef DATAGEN_PEN_H
#define DATAGEN_PEN_H

#include "datagen/Canvas.h"

#include <vector>

namespace datagen
{

/// Draws in figure units onto a canvas it borrows for its lifetime: x from -0.5 to 0.5 across, y from 0 at the top
/// to 1 at the bottom, the figure facing +x. Mirrored for a figure facing left, raised by the lift (units), turned
/// by turn radians about the bottom centre. The figure is laid out in a box centred across the canvas: its units
/// span 90 % of the box's width and height, and its bottom line (y = 1) lies on the baseline, in pixels from the
/// canvas's top; its centre line (x = 0) lies shift pixels right of the canvas's. By default the box is the whole
/// canvas and the bottom line 3 % above its bottom edge.
class Pen
{
public:
    /// Share of the box's width and height the figure's units span.
    static constexpr float Span = 0.9f;
    /// The default baseline, a share of the canvas's height from its top.
    static constexpr float Baseline = 0.97f;

    Pen(Canvas& canvas, bool facesLeft, float lift, float turn);
    Pen(Canvas& canvas, bool facesLeft, float lift, float turn, float boxWidth, float boxHeight, float baseline,
        float shift = 0.f);

    Point2 map(float x, float y) const;
    void ellipse(float cx, float cy, float rx, float ry, Rgba colour) const;
    /// A band from (x0, y0) to (x1, y1), thickness a share of the box's smaller side, at least one pixel.
    void limb(float x0, float y0, float x1, float y1, float thickness, Rgba colour) const;
    void polygon(const std::vector<Point2>& units, Rgba colour) const;

private:
    Canvas& m_canvas;
    float m_mirror;
    float m_lift;
    float m_boxWidth;
    float m_boxHeight;
    float m_baseline;
    float m_shift;
    float m_cos;
    float m_sin;
};

} // namespace datagen

#endif
