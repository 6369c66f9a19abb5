#ifndef TESTS_DATAGEN_LOOK_H
#define TESTS_DATAGEN_LOOK_H

#include "datagen/Canvas.h"

#include <array>

namespace testsupport
{

/// What a picture's figure looks like at a glance: its dominant hue and its silhouette. Figure pixels are the
/// opaque (alpha >= 128), coloured (saturation >= 0.25) and not dark (value >= 0.2) ones, so white and black text,
/// outlines and shadows do not count.
struct Look
{
    static constexpr int Grid = 8;

    int pixels = 0; ///< figure pixels
    /// Degrees, the mean hue around the most common 10-degree band of the figure pixels.
    double hue = 0.0;
    /// The share of each cell of an 8 x 8 grid over the figure pixels' bounding box that they cover, row by row:
    /// the silhouette, whatever the picture's size and proportions.
    std::array<double, Grid * Grid> outline{};

    static Look of(const datagen::Canvas& picture);
    /// Degrees between two hues, 0 to 180.
    static double hueGap(const Look& a, const Look& b);
    /// Mean difference of the two outlines' cells (0 to 1), the smaller of b as it is and mirrored.
    static double outlineGap(const Look& a, const Look& b);
};

} // namespace testsupport

#endif
