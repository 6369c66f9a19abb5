/*
 * Turns figure units into canvas pixels and draws there. Each drawing method passes its points
 * through map, which alone applies mirroring, lift, turn and box placement, so shapes built from
 * several calls stay aligned. The constructors fix these settings, the sine and cosine included,
 * for the pen's life.
 */
#include "datagen/Pen.h"

#include <algorithm>
#include <cmath>

namespace datagen
{

namespace
{

constexpr float Pi = 3.14159265f;

} // namespace

Pen::Pen(Canvas& canvas, bool facesLeft, float lift, float turn)
    : Pen(canvas, facesLeft, lift, turn, static_cast<float>(canvas.width()), static_cast<float>(canvas.height()),
          static_cast<float>(canvas.height()) * Baseline)
{
}

Pen::Pen(Canvas& canvas, bool facesLeft, float lift, float turn, float boxWidth, float boxHeight, float baseline,
         float shift)
    : m_canvas(canvas), m_mirror(facesLeft ? -1.f : 1.f), m_lift(lift), m_boxWidth(boxWidth), m_boxHeight(boxHeight),
      m_baseline(baseline), m_shift(shift), m_cos(std::cos(turn)), m_sin(std::sin(turn))
{
}

Point2 Pen::map(float x, float y) const
{
    const float w = static_cast<float>(m_canvas.width());
    // Relative to the pivot (bottom centre), in pixels.
    const float px = m_mirror * x * m_boxWidth * Span;
    // Zero on the bottom line and negative above it: with no lift and a box 200 pixels high, y = 0
    // gives -180.
    const float py = (y - 1.f - m_lift) * m_boxHeight * Span;
    // The sine takes the mirror's sign, so a figure facing left turns as the exact mirror image of
    // one facing right.
    const float rx = px * m_cos - py * m_sin * m_mirror;
    const float ry = px * m_sin * m_mirror + py * m_cos;
    return Point2{w * 0.5f + m_shift + rx, m_baseline + ry};
}

void Pen::ellipse(float cx, float cy, float rx, float ry, Rgba colour) const
{
    std::vector<Point2> points;
    for (int i = 0; i < 20; ++i)
    {
        // Each rim point is mapped on its own, so the ellipse turns with the figure, which mapping
        // its centre alone would not do.
        const float angle = 2.f * Pi * static_cast<float>(i) / 20.f;
        points.push_back(map(cx + rx * std::cos(angle), cy + ry * std::sin(angle)));
    }
    m_canvas.fillPolygon(points, colour);
}

void Pen::limb(float x0, float y0, float x1, float y1, float thickness, Rgba colour) const
{
    const Point2 a = map(x0, y0);
    const Point2 b = map(x1, y1);
    const float pixels = std::max(1.f, thickness * std::min(m_boxWidth, m_boxHeight));
    m_canvas.drawLine(a.x, a.y, b.x, b.y, pixels, colour);
}

void Pen::polygon(const std::vector<Point2>& units, Rgba colour) const
{
    std::vector<Point2> points;
    for (const Point2& p : units)
        points.push_back(map(p.x, p.y));
    m_canvas.fillPolygon(points, colour);
}

} // namespace datagen
