/*
 * Answers whether a world point lies on masked ground. read pairs each usable picture with its
 * decoded mask, then makeGrid sorts the pictures into square cells, testing every mask pixel a
 * cell may touch. inked looks up one cell and either answers at once or tries the few pictures
 * listed there. Both map world points to mask pixels by the same formula, and the two must stay in
 * step.
 */
#include "tests/e2e/GroundInk.h"

#include "datagen/LevelProducer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace e2e
{

void GroundInk::clear()
{
    m_pictures.clear();
    m_masks.clear();
    // The fresh grid has no columns or rows, so inked answers false for every point.
    m_grid = Grid{};
}

void GroundInk::read(const std::vector<Picture>& pictures)
{
    clear();
    for (const Picture& picture : pictures)
    {
        // An empty box would make the scales below divide by zero, and an empty rectangle has no
        // pixels to look up.
        if (picture.box.empty() || picture.rect.width <= 0 || picture.rect.height <= 0)
            continue;
        const std::string path = datagen::LevelProducer::maskPath(picture.path);
        auto mask = m_masks.find(path);
        if (mask == m_masks.end())
        {
            std::error_code error;
            // A missing file is stored as an empty mask, so pictures sharing a path look on the
            // disk once. The error code keeps the file test from throwing.
            mask = m_masks
                       .emplace(path, std::filesystem::is_regular_file(path, error) ? InkBoxes::decode(path)
                                                                                    : InkBoxes::Alpha{})
                       .first;
        }
        if (mask->second.values.empty())
            continue;
        const offbody::Box& box = picture.box;
        // The scales are file pixels per world pixel: 64 file pixels over 128 world pixels give
        // 0.5. The mask pointer stays good while more masks are added, because a map does not move
        // its entries.
        m_pictures.push_back({box, static_cast<float>(picture.rect.width) / (box.right - box.left),
                              static_cast<float>(picture.rect.height) / (box.bottom - box.top), picture.rect.left,
                              picture.rect.top, &mask->second});
    }
    makeGrid();
}

void GroundInk::makeGrid()
{
    m_grid = Grid{};
    if (m_pictures.empty())
        return;
    Grid& grid = m_grid;
    grid.left = m_pictures.front().box.left;
    grid.top = m_pictures.front().box.top;
    for (const Masked& picture : m_pictures)
    {
        grid.left = std::min(grid.left, picture.box.left);
        grid.top = std::min(grid.top, picture.box.top);
    }
    // Cells of at most MostCells; a cell's index as inked finds it, so a picture lies in the cells of its corners'
    // indices and those between.
    const auto extent = [this, &grid]
    {
        // One more than the floor, so that a picture's far edge has a cell too: 64 px at size 32
        // needs 3 columns. The counts stay floats until capped, as converting a float too large
        // for int is undefined.
        float columns = 0.f;
        float rows = 0.f;
        for (const Masked& picture : m_pictures)
        {
            columns = std::max(columns, std::floor((picture.box.right - grid.left) / grid.size) + 1.f);
            rows = std::max(rows, std::floor((picture.box.bottom - grid.top) / grid.size) + 1.f);
        }
        grid.columns = static_cast<int>(std::min(columns, 1e9f));
        grid.rows = static_cast<int>(std::min(rows, 1e9f));
    };
    // Doubles the cell size and counts again until the grid fits. A square world of 65536 px needs
    // 2049 cells a side at size 32 and 1025 at 64, both too many, and settles at 128 with 513. The
    // product is taken in double because it could overflow an int.
    for (extent(); static_cast<double>(grid.columns) * grid.rows > MostCells; extent())
        grid.size *= 2.f;
    const std::size_t cells = static_cast<std::size_t>(grid.columns) * static_cast<std::size_t>(grid.rows);
    grid.inked.assign(cells, 0);
    std::vector<std::vector<int>> listed(cells);
    for (std::size_t i = 0; i < m_pictures.size(); ++i)
    {
        const Masked& picture = m_pictures[i];
        const offbody::Box& box = picture.box;
        const auto first = [&grid](float at, float origin)
        { return static_cast<int>(std::floor((at - origin) / grid.size)); };
        for (int row = first(box.top, grid.top); row <= first(box.bottom, grid.top); ++row)
            for (int column = first(box.left, grid.left); column <= first(box.right, grid.left); ++column)
            {
                // The cell's points, a pixel more on each side for rounding, within the picture; and the mask's
                // pixels they map to, as inked maps them.
                const float cellLeft = grid.left + static_cast<float>(column) * grid.size - 1.f;
                const float cellTop = grid.top + static_cast<float>(row) * grid.size - 1.f;
                const float cellRight = cellLeft + grid.size + 2.f;
                const float cellBottom = cellTop + grid.size + 2.f;
                const float x0 = std::max(cellLeft, box.left);
                const float y0 = std::max(cellTop, box.top);
                const float x1 = std::min(cellRight, box.right);
                const float y1 = std::min(cellBottom, box.bottom);
                if (x1 < x0 || y1 < y0)
                    continue;
                const int px0 = picture.left + static_cast<int>((x0 - box.left) * picture.scaleX);
                const int px1 = picture.left + static_cast<int>((x1 - box.left) * picture.scaleX);
                const int py0 = picture.top + static_cast<int>((y0 - box.top) * picture.scaleY);
                const int py1 = picture.top + static_cast<int>((y1 - box.top) * picture.scaleY);
                bool any = false;
                bool all = true;
                // Stops as soon as both an inked and a bare pixel have been seen, since neither
                // answer can change after that.
                for (int py = py0; py <= py1 && (all || !any); ++py)
                    for (int px = px0; px <= px1 && (all || !any); ++px)
                    {
                        const bool inked = picture.alpha->inked(px, py);
                        any = any || inked;
                        all = all && inked;
                    }
                // A picture that inks nothing in this cell is not listed, which spares inked a
                // useless lookup.
                if (!any)
                    continue;
                const std::size_t cell = static_cast<std::size_t>(row) * static_cast<std::size_t>(grid.columns) +
                                         static_cast<std::size_t>(column);
                // The widened cell must lie wholly inside the box. In a cell that crosses the
                // picture's edge, all covers only the part within, and marking the cell would ink
                // points beyond the picture.
                if (all && box.left <= cellLeft && cellRight <= box.right && box.top <= cellTop &&
                    cellBottom <= box.bottom)
                    grid.inked[cell] = 1;
                else
                    listed[cell].push_back(static_cast<int>(i));
            }
    }
    // Packs the lists end to end: cells listing 2, 0 and 3 pictures give starts 0, 2, 2, 5. The
    // extra last entry lets every cell find its end at the next start.
    grid.start.assign(cells + 1, 0);
    for (std::size_t cell = 0; cell < cells; ++cell)
    {
        grid.start[cell + 1] = grid.start[cell] + static_cast<std::uint32_t>(listed[cell].size());
        grid.pictures.insert(grid.pictures.end(), listed[cell].begin(), listed[cell].end());
    }
}

bool GroundInk::inked(float x, float y) const
{
    const Grid& grid = m_grid;
    // Column and row stay floats until the range test passes, since only then is the cast to an
    // index sound. The test is a negated conjunction so that NaN also answers false.
    const float column = std::floor((x - grid.left) / grid.size);
    const float row = std::floor((y - grid.top) / grid.size);
    // No picture holds a point outside the grid.
    if (!(column >= 0.f && row >= 0.f && column < static_cast<float>(grid.columns) &&
          row < static_cast<float>(grid.rows)))
        return false;
    const std::size_t cell =
        static_cast<std::size_t>(row) * static_cast<std::size_t>(grid.columns) + static_cast<std::size_t>(column);
    if (grid.inked[cell] != 0)
        return true;
    for (std::uint32_t k = grid.start[cell]; k < grid.start[cell + 1]; ++k)
    {
        const Masked& picture = m_pictures[static_cast<std::size_t>(grid.pictures[k])];
        // A listed picture may cover just part of the cell, so its own box is tested again. The
        // right and bottom edges are outside, which keeps the pixel within the rectangle's far
        // side.
        if (x < picture.box.left || x >= picture.box.right || y < picture.box.top || y >= picture.box.bottom)
            continue;
        // The cast truncates, which equals a floor as the difference is not negative here. With
        // the box at 100, scale 0.5 and rectangle corner 10, x 107 falls on pixel 13.
        const int px = picture.left + static_cast<int>((x - picture.box.left) * picture.scaleX);
        const int py = picture.top + static_cast<int>((y - picture.box.top) * picture.scaleY);
        if (picture.alpha->inked(px, py))
            return true;
    }
    return false;
}

} // namespace e2e
