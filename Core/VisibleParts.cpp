/*
 * Scans a picture's alpha bytes to tell whether it is opaque, sparse or neither, and builds the
 * rectangles to draw for a sparse one. Pixels first mark the tiles they show in, then neighbouring
 * marked tiles join into runs along a row, and equal runs in consecutive rows grow into one
 * rectangle. The rectangles are kept only when their area is small enough.
 */
#include "Core/VisibleParts.h"

#include <algorithm>

namespace ombel
{

void VisibleParts::find(const std::uint8_t* rgba, unsigned width, unsigned height)
{
    clear();
    if (rgba == nullptr || width == 0 || height == 0)
        return;
    const std::size_t count = static_cast<std::size_t>(width) * height;
    m_opaque = true;
    // Alpha is the fourth byte of each pixel, and the scan stops at the first pixel that is not
    // fully opaque.
    for (std::size_t i = 0; i < count && m_opaque; ++i)
        m_opaque = rgba[i * 4 + 3] == 255;
    if (m_opaque || width < SmallestSide || height < SmallestSide)
        return;

    // Rounded up so that a partial tile at the edge counts: a width of 130 gives (130 + 7) / 8 =
    // 17 columns, the last one 2 pixels wide.
    const unsigned columns = (width + Tile - 1) / Tile;
    const unsigned rows = (height + Tile - 1) / Tile;
    std::vector<char> shown(static_cast<std::size_t>(columns) * rows, 0);
    for (unsigned y = 0; y < height; ++y)
    {
        const std::uint8_t* row = rgba + static_cast<std::size_t>(y) * width * 4;
        char* tiles = shown.data() + static_cast<std::size_t>(y / Tile) * columns;
        for (unsigned x = 0; x < width; ++x)
        {
            if (row[x * 4 + 3] != 0)
                tiles[x / Tile] = 1;
        }
    }

    // Runs of shown tiles along each tile row, then runs of equal extent in consecutive rows merged downwards.
    std::vector<sf::IntRect> rects;
    // Both lists hold indexes into rects, not pointers, because rects may reallocate as it grows.
    std::vector<std::size_t> openRuns;
    std::vector<std::size_t> previousRow;
    long long covered = 0;
    for (unsigned tileRow = 0; tileRow < rows; ++tileRow)
    {
        const int top = static_cast<int>(tileRow * Tile);
        // The last tile row is cut at the picture's edge: for a height of 130 it spans 128 to 130,
        // not 136.
        const int bottom = static_cast<int>(std::min(height, (tileRow + 1) * Tile));
        openRuns.clear();
        for (unsigned column = 0; column < columns;)
        {
            if (!shown[static_cast<std::size_t>(tileRow) * columns + column])
            {
                ++column;
                continue;
            }
            unsigned end = column;
            while (end < columns && shown[static_cast<std::size_t>(tileRow) * columns + end])
                ++end;
            const int left = static_cast<int>(column * Tile);
            const int right = static_cast<int>(std::min(width, end * Tile));
            covered += static_cast<long long>(right - left) * (bottom - top);
            // A run extends a rectangle only if left edge and width both match; a wider or shifted
            // run starts a new one.
            const auto above = std::find_if(previousRow.begin(), previousRow.end(), [&](std::size_t index) {
                return rects[index].left == left && rects[index].width == right - left;
            });
            if (above != previousRow.end())
            {
                // The top stays and the height is recomputed: top 8 with a new bottom of 24 gives
                // 16.
                rects[*above].height = bottom - rects[*above].top;
                openRuns.push_back(*above);
            }
            else
            {
                openRuns.push_back(rects.size());
                rects.emplace_back(left, top, right - left, bottom - top);
            }
            column = end;
        }
        // Only rectangles touched in this row can grow in the next, so an empty row in between
        // ends them.
        previousRow.swap(openRuns);
    }

    // A 200 x 200 picture stays sparse up to about 24000 covered pixels. A fully transparent one
    // covers 0 and is sparse with no rectangles.
    if (static_cast<double>(covered) > MostlyShown * static_cast<double>(width) * static_cast<double>(height))
        return;
    m_sparse = true;
    m_rects = std::move(rects);
}

void VisibleParts::clear()
{
    m_sparse = false;
    m_opaque = false;
    m_rects.clear();
}

} // namespace ombel
