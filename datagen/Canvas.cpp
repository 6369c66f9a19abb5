/*
 * Rasterises simple shapes into a row-by-row byte buffer, without anti-aliasing. Ellipses and
 * lines become polygons, and polygons, rectangles and copied pictures all reach the buffer through
 * blend(), which does the clipping and the mixing. flash() and fade() instead work on the finished
 * bytes in place, so they affect whatever was drawn before them and nothing drawn later.
 */
#include "datagen/Canvas.h"

#include <algorithm>
#include <cmath>

namespace datagen
{

// Negative sizes become 0, giving an empty buffer on which every drawing call does nothing. The
// buffer's size is taken from m_width and m_height, so these must stay declared before m_pixels.
Canvas::Canvas(int width, int height, Rgba fill)
    : m_width(std::max(width, 0)), m_height(std::max(height, 0)),
      m_pixels(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height) * 4u)
{
    this->fill(fill);
}

// Reading outside the canvas gives Rgba{} and is no error.
Rgba Canvas::at(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return Rgba{};
    const std::uint8_t* p = &m_pixels[(static_cast<std::size_t>(y) * m_width + x) * 4u];
    return Rgba{p[0], p[1], p[2], p[3]};
}

void Canvas::fill(Rgba colour)
{
    for (std::size_t i = 0; i < m_pixels.size(); i += 4)
    {
        m_pixels[i] = colour.r;
        m_pixels[i + 1] = colour.g;
        m_pixels[i + 2] = colour.b;
        m_pixels[i + 3] = colour.a;
    }
}

// Unlike blend(), a colour with alpha 0 is stored too, so this can erase a pixel.
void Canvas::set(int x, int y, Rgba colour)
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return;
    std::uint8_t* p = &m_pixels[(static_cast<std::size_t>(y) * m_width + x) * 4u];
    p[0] = colour.r;
    p[1] = colour.g;
    p[2] = colour.b;
    p[3] = colour.a;
}

void Canvas::blend(int x, int y, Rgba colour)
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height || colour.a == 0)
        return;
    std::uint8_t* p = &m_pixels[(static_cast<std::size_t>(y) * m_width + x) * 4u];
    // Over an empty pixel the colour is copied, alpha included, so the hidden colour of that pixel
    // does not tint it.
    if (colour.a == 255 || p[3] == 0)
    {
        p[0] = colour.r;
        p[1] = colour.g;
        p[2] = colour.b;
        p[3] = colour.a;
        return;
    }
    // Integer source-over, so that every build rounds alike.
    const int sa = colour.a;
    // Worked example: red 200 at alpha 128 over opaque red 100 gives da = 127, outA = 255 and (200
    // * 128 + 100 * 127) / 255 = 150. outA cannot be 0 here, since alpha 0 has returned above.
    const int da = p[3] * (255 - sa) / 255;
    const int outA = sa + da;
    p[0] = static_cast<std::uint8_t>((colour.r * sa + p[0] * da) / outA);
    p[1] = static_cast<std::uint8_t>((colour.g * sa + p[1] * da) / outA);
    p[2] = static_cast<std::uint8_t>((colour.b * sa + p[2] * da) / outA);
    p[3] = static_cast<std::uint8_t>(outA);
}

void Canvas::fillRect(float x, float y, float width, float height, Rgba colour)
{
    const int x0 = std::max(0, static_cast<int>(std::lround(x)));
    const int y0 = std::max(0, static_cast<int>(std::lround(y)));
    // The far edge is rounded as a sum, not the width alone, so touching rectangles share an edge:
    // x 0.4 and width 1.2 fill columns 0 and 1, and a neighbour starting at 1.6 begins at column
    // 2.
    const int x1 = std::min(m_width, static_cast<int>(std::lround(x + width)));
    const int y1 = std::min(m_height, static_cast<int>(std::lround(y + height)));
    for (int row = y0; row < y1; ++row)
        for (int column = x0; column < x1; ++column)
            blend(column, row, colour);
}

void Canvas::fillPolygon(const std::vector<Point2>& points, Rgba colour)
{
    if (points.size() < 3)
        return;
    float top = points[0].y;
    float bottom = points[0].y;
    for (const Point2& p : points)
    {
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    const int y0 = std::max(0, static_cast<int>(std::floor(top)));
    const int y1 = std::min(m_height - 1, static_cast<int>(std::ceil(bottom)));
    std::vector<float> crossings;
    for (int row = y0; row <= y1; ++row)
    {
        const float sy = static_cast<float>(row) + 0.5f;
        crossings.clear();
        for (std::size_t i = 0; i < points.size(); ++i)
        {
            const Point2& a = points[i];
            const Point2& b = points[(i + 1) % points.size()];
            // One end of each edge counts and the other does not, so a corner lying exactly on the
            // sample line is not counted twice where an edge passes through it. Horizontal edges
            // never match, which also keeps the division below from being by zero.
            if ((a.y <= sy && b.y > sy) || (b.y <= sy && a.y > sy))
                crossings.push_back(a.x + (sy - a.y) / (b.y - a.y) * (b.x - a.x));
        }
        std::sort(crossings.begin(), crossings.end());
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2)
        {
            // A column is filled when its centre lies between the two crossings: 2.3 and 5.5 give
            // ceil(1.8) = 2 to floor(5.0) = 5.
            const int x0 = std::max(0, static_cast<int>(std::ceil(crossings[i] - 0.5f)));
            const int x1 = std::min(m_width - 1, static_cast<int>(std::floor(crossings[i + 1] - 0.5f)));
            for (int column = x0; column <= x1; ++column)
                blend(column, row, colour);
        }
    }
}

// The outline is a 24-sided polygon with its corners on the ellipse, so its sides run about 1 %
// inside the true curve at most.
void Canvas::fillEllipse(float cx, float cy, float rx, float ry, Rgba colour)
{
    std::vector<Point2> points;
    const int steps = 24;
    for (int i = 0; i < steps; ++i)
    {
        const float angle = 6.2831853f * static_cast<float>(i) / steps;
        points.push_back(Point2{cx + rx * std::cos(angle), cy + ry * std::sin(angle)});
    }
    fillPolygon(points, colour);
}

void Canvas::drawLine(float x0, float y0, float x1, float y1, float thickness, Rgba colour)
{
    float dx = x1 - x0;
    float dy = y1 - y0;
    const float length = std::sqrt(dx * dx + dy * dy);
    // A line without length has no direction to take a normal from, so it becomes a square centred
    // on the point.
    if (length <= 0.f)
    {
        fillRect(x0 - thickness / 2, y0 - thickness / 2, thickness, thickness, colour);
        return;
    }
    // The normal, scaled to half the thickness, moves both ends to either side: (0, 5) to (10, 5)
    // at thickness 2 gives (0, 1), a band from y 4 to 6 with flat ends.
    const float nx = -dy / length * thickness / 2;
    const float ny = dx / length * thickness / 2;
    fillPolygon({{x0 + nx, y0 + ny}, {x1 + nx, y1 + ny}, {x1 - nx, y1 - ny}, {x0 - nx, y0 - ny}}, colour);
}

void Canvas::flash(Rgba colour, float amount)
{
    for (std::size_t i = 0; i < m_pixels.size(); i += 4)
    {
        if (m_pixels[i + 3] == 0)
            continue;
        const Rgba mixed = Rgba{m_pixels[i], m_pixels[i + 1], m_pixels[i + 2], m_pixels[i + 3]}.mixed(colour, amount);
        m_pixels[i] = mixed.r;
        m_pixels[i + 1] = mixed.g;
        m_pixels[i + 2] = mixed.b;
    }
}

void Canvas::fade(float factor)
{
    // The factor becomes whole 256ths, so 1 leaves every alpha exactly as it was and 0.5 turns 255
    // into 255 * 128 / 256 = 127.
    const int scale = static_cast<int>(std::lround(std::clamp(factor, 0.f, 1.f) * 256.f));
    for (std::size_t i = 3; i < m_pixels.size(); i += 4)
        m_pixels[i] = static_cast<std::uint8_t>(m_pixels[i] * scale / 256);
}

void Canvas::draw(const Canvas& other, int x, int y)
{
    for (int row = 0; row < other.height(); ++row)
        for (int column = 0; column < other.width(); ++column)
            blend(x + column, y + row, other.at(column, row));
}

} // namespace datagen
