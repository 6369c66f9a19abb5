#ifndef DATAGEN_CANVAS_H
#define DATAGEN_CANVAS_H

#include "datagen/Rgba.h"

#include <cstdint>
#include <vector>

namespace datagen
{

/// A point of a shape, in pixels (pixel centres at .5).
struct Point2
{
    float x = 0.f;
    float y = 0.f;
};

/// An RGBA picture drawn with filled shapes blended over what is there ("source over").
class Canvas
{
public:
    Canvas(int width, int height, Rgba fill = Rgba{});

    int width() const { return m_width; }
    int height() const { return m_height; }
    /// Rows top to bottom, four bytes a pixel.
    const std::vector<std::uint8_t>& pixels() const { return m_pixels; }
    Rgba at(int x, int y) const;

    void fill(Rgba colour);
    /// Blends colour into one pixel; outside the canvas nothing happens.
    void blend(int x, int y, Rgba colour);
    /// Replaces one pixel (no blending).
    void set(int x, int y, Rgba colour);
    void fillRect(float x, float y, float width, float height, Rgba colour);
    /// Even-odd scanline fill, sampled at pixel centres.
    void fillPolygon(const std::vector<Point2>& points, Rgba colour);
    void fillEllipse(float cx, float cy, float rx, float ry, Rgba colour);
    /// A band of the given thickness from (x0, y0) to (x1, y1).
    void drawLine(float x0, float y0, float x1, float y1, float thickness, Rgba colour);
    /// Moves every visible pixel's colour toward colour by amount (0..1), keeping alpha.
    void flash(Rgba colour, float amount);
    /// Multiplies every alpha by factor (0..1).
    void fade(float factor);
    /// Blends other onto this canvas with its top-left at (x, y).
    void draw(const Canvas& other, int x, int y);

private:
    int m_width;
    int m_height;
    std::vector<std::uint8_t> m_pixels;
};

} // namespace datagen

#endif
