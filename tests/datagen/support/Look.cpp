/*
 * Reduces a picture to a hue and a coarse silhouette that can be compared across sizes. A first
 * pass over the pixels finds the bounding box and the fullest hue band; a second, inside that box,
 * averages hues near the band and counts pixels per grid cell. Both passes use the same pixel
 * test, so their counts agree, and the two gap functions compare finished results only.
 */
#include "support/Look.h"

#include <algorithm>
#include <cmath>

namespace testsupport
{

namespace
{

constexpr double Pi = 3.14159265358979;

/// Hue in degrees, saturation and value of a colour.
void hsv(datagen::Rgba c, double& hue, double& saturation, double& value)
{
    const double r = c.r / 255.0;
    const double g = c.g / 255.0;
    const double b = c.b / 255.0;
    const double high = std::max({r, g, b});
    const double low = std::min({r, g, b});
    const double chroma = high - low;
    value = high;
    saturation = high > 0.0 ? chroma / high : 0.0;
    if (chroma <= 0.0)
        hue = 0.0;
    else if (high == r)
        hue = 60.0 * std::fmod((g - b) / chroma + 6.0, 6.0);
    else if (high == g)
        hue = 60.0 * ((b - r) / chroma + 2.0);
    else
        hue = 60.0 * ((r - g) / chroma + 4.0);
}

// Sets hue even when the answer is false, so callers must use it only after a true result.
bool isFigure(datagen::Rgba c, double& hue)
{
    double saturation = 0.0;
    double value = 0.0;
    hsv(c, hue, saturation, value);
    return c.a >= 128 && saturation >= 0.25 && value >= 0.2;
}

} // namespace

Look Look::of(const datagen::Canvas& picture)
{
    Look look;
    std::array<int, 36> bands{};
    // The box starts inside out, so that the first figure pixel sets all four edges.
    int left = picture.width();
    int right = -1;
    int top = picture.height();
    int bottom = -1;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
        {
            double hue = 0.0;
            if (!isFigure(picture.at(x, y), hue))
                continue;
            ++look.pixels;
            ++bands[static_cast<std::size_t>(std::min(35, static_cast<int>(hue / 10.0)))];
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    // Without figure pixels there is no box to divide by; hue and outline stay zero, so check
    // pixels before trusting a comparison.
    if (look.pixels == 0)
        return look;
    // On a tie the lower band wins, as max_element returns the first maximum.
    const int peak = static_cast<int>(std::max_element(bands.begin(), bands.end()) - bands.begin());
    const double centre = peak * 10.0 + 5.0;
    double sx = 0.0;
    double sy = 0.0;
    std::array<int, Grid * Grid> counts{};
    const int width = right - left + 1;
    const int height = bottom - top + 1;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
        {
            double hue = 0.0;
            if (!isFigure(picture.at(x, y), hue))
                continue;
            // Signed distance round the colour circle, from -180 up to 180. Hue 355 against centre
            // 5 gives 890, remainder 170, so -10 and not 350.
            double offset = std::fmod(hue - centre + 540.0, 360.0) - 180.0;
            // 15 degrees either side of the centre takes in the peak band and one band on each
            // side, so a hue that straddles a band edge isn't cut in half.
            if (std::fabs(offset) <= 15.0)
            {
                // Hues are summed as unit vectors because a plain mean fails at the wrap: 355 and
                // 5 would average to 180, while their vectors point to 0.
                sx += std::cos(hue * Pi / 180.0);
                sy += std::sin(hue * Pi / 180.0);
            }
            // The row is cut to a whole number before it is multiplied by Grid, so the order of
            // operations matters. In a box 20 high, offset 19 gives 152 / 20 = 7, and its row
            // starts at cell 56.
            ++counts[static_cast<std::size_t>((y - top) * Grid / height * Grid + (x - left) * Grid / width)];
        }
    look.hue = std::fmod(std::atan2(sy, sx) * 180.0 / Pi + 360.0, 360.0);
    // The box's pixels in each row and column of cells.
    std::array<int, Grid> cellHeights{};
    // Cells differ in size when the box isn't a multiple of 8: a width of 20 starts with columns
    // of 3, 2 and 3 pixels. Dividing by each cell's own area keeps shares between 0 and 1.
    std::array<int, Grid> cellWidths{};
    for (int y = 0; y < height; ++y)
        ++cellHeights[static_cast<std::size_t>(y * Grid / height)];
    for (int x = 0; x < width; ++x)
        ++cellWidths[static_cast<std::size_t>(x * Grid / width)];
    for (int row = 0; row < Grid; ++row)
        for (int column = 0; column < Grid; ++column)
        {
            const int area = cellHeights[static_cast<std::size_t>(row)] * cellWidths[static_cast<std::size_t>(column)];
            const std::size_t cell = static_cast<std::size_t>(row * Grid + column);
            // A box narrower or lower than 8 pixels leaves some cells without area; these count as
            // empty.
            look.outline[cell] = area > 0 ? static_cast<double>(counts[cell]) / area : 0.0;
        }
    return look;
}

// Takes the short way round the circle: 350 and 10 give 880, remainder 160, so 20 degrees.
double Look::hueGap(const Look& a, const Look& b)
{
    return std::fabs(std::fmod(a.hue - b.hue + 540.0, 360.0) - 180.0);
}

double Look::outlineGap(const Look& a, const Look& b)
{
    double straight = 0.0;
    double mirrored = 0.0;
    for (int row = 0; row < Grid; ++row)
        for (int column = 0; column < Grid; ++column)
        {
            const double cell = a.outline[static_cast<std::size_t>(row * Grid + column)];
            straight += std::fabs(cell - b.outline[static_cast<std::size_t>(row * Grid + column)]);
            // Mirroring swaps columns within a row, 0 with 7 and 1 with 6, so a figure facing the
            // other way still matches.
            mirrored += std::fabs(cell - b.outline[static_cast<std::size_t>(row * Grid + Grid - 1 - column)]);
        }
    return std::min(straight, mirrored) / (Grid * Grid);
}

} // namespace testsupport
