#include "tests/e2e/SectionInk.h"

#include "Core/Image.h"
#include "game/states/LevelRegistry.h"
#include "game/states/LevelSection.h"
#include "graphics/Sprite.h"

#include <algorithm>
#include <cmath>

namespace e2e
{

using offbody::Box;

void SectionInk::forget()
{
    m_read = false;
    m_painted.clear();
    m_alpha.clear();
    m_grid = Grid{};
}

void SectionInk::read()
{
    if (m_read)
        return;
    m_read = true;
    const LevelSection* section = LevelRegistry::getInstance()->getCurrentSection();
    if (section == nullptr)
        return;
    for (const auto& [depth, elements] : section->getLayers())
    {
        // The depths that stay in the world: the ground and its marks.
        if (depth != LevelSection::SplitDepth && depth != LevelSection::SplitDepth - 1)
            continue;
        for (const LevelElement& element : elements)
        {
            if (element.sprite == nullptr || element.width <= 0.f || element.height <= 0.f)
                continue;
            const auto* image = dynamic_cast<const ombel::Image*>(element.sprite->getImage().get());
            const ombel::Image* bound = image != nullptr && image->isSheetRegion() ? image->getPage() : image;
            const sf::IntRect rect = element.sprite->getTextureRect();
            if (bound == nullptr || rect.width <= 0 || rect.height <= 0 || element.sprite->getFrameRotation() != 0)
                continue;
            auto plane = m_alpha.find(bound->getPath());
            if (plane == m_alpha.end())
                plane = m_alpha.emplace(bound->getPath(), InkBoxes::decode(bound->getPath())).first;
            if (plane->second.values.empty())
                continue;
            const Box box{element.baseX, element.baseY, element.baseX + element.width, element.baseY + element.height};
            m_painted.push_back({box, static_cast<float>(rect.width) / element.width,
                                 static_cast<float>(rect.height) / element.height, rect.left, rect.top,
                                 &plane->second});
        }
    }
    grid();
}

void SectionInk::grid()
{
    m_grid = Grid{};
    if (m_painted.empty())
        return;
    Grid& grid = m_grid;
    grid.left = m_painted.front().box.left;
    grid.top = m_painted.front().box.top;
    for (const Painted& picture : m_painted)
    {
        grid.left = std::min(grid.left, picture.box.left);
        grid.top = std::min(grid.top, picture.box.top);
    }
    // Cells of at most MostCells; a cell's index as inked finds it, so a picture lies in the cells of its corners'
    // indices and those between.
    const auto extent = [this, &grid]
    {
        float columns = 0.f;
        float rows = 0.f;
        for (const Painted& picture : m_painted)
        {
            columns = std::max(columns, std::floor((picture.box.right - grid.left) / grid.size) + 1.f);
            rows = std::max(rows, std::floor((picture.box.bottom - grid.top) / grid.size) + 1.f);
        }
        grid.columns = static_cast<int>(std::min(columns, 1e9f));
        grid.rows = static_cast<int>(std::min(rows, 1e9f));
    };
    for (extent(); static_cast<double>(grid.columns) * grid.rows > MostCells; extent())
        grid.size *= 2.f;
    const std::size_t cells = static_cast<std::size_t>(grid.columns) * static_cast<std::size_t>(grid.rows);
    grid.inked.assign(cells, 0);
    std::vector<std::vector<int>> listed(cells);
    for (std::size_t i = 0; i < m_painted.size(); ++i)
    {
        const Painted& picture = m_painted[i];
        const Box& box = picture.box;
        const auto first = [&grid](float at, float origin)
        { return static_cast<int>(std::floor((at - origin) / grid.size)); };
        for (int row = first(box.top, grid.top); row <= first(box.bottom, grid.top); ++row)
            for (int column = first(box.left, grid.left); column <= first(box.right, grid.left); ++column)
            {
                // The cell's points, a pixel more on each side for rounding, within the picture; and the texture
                // pixels they map to, as painted maps them.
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
                for (int py = py0; py <= py1 && (all || !any); ++py)
                    for (int px = px0; px <= px1 && (all || !any); ++px)
                    {
                        const bool inked = picture.alpha->inked(px, py);
                        any = any || inked;
                        all = all && inked;
                    }
                if (!any)
                    continue;
                const std::size_t cell = static_cast<std::size_t>(row) * static_cast<std::size_t>(grid.columns) +
                                         static_cast<std::size_t>(column);
                if (all && box.left <= cellLeft && cellRight <= box.right && box.top <= cellTop &&
                    cellBottom <= box.bottom)
                    grid.inked[cell] = 1;
                else
                    listed[cell].push_back(static_cast<int>(i));
            }
    }
    grid.start.assign(cells + 1, 0);
    for (std::size_t cell = 0; cell < cells; ++cell)
    {
        grid.start[cell + 1] = grid.start[cell] + static_cast<std::uint32_t>(listed[cell].size());
        grid.pictures.insert(grid.pictures.end(), listed[cell].begin(), listed[cell].end());
    }
}

bool SectionInk::inked(float x, float y) const
{
    const Grid& grid = m_grid;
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
        const Painted& picture = m_painted[static_cast<std::size_t>(grid.pictures[k])];
        if (x < picture.box.left || x >= picture.box.right || y < picture.box.top || y >= picture.box.bottom)
            continue;
        const int px = picture.left + static_cast<int>((x - picture.box.left) * picture.scaleX);
        const int py = picture.top + static_cast<int>((y - picture.box.top) * picture.scaleY);
        if (picture.alpha->inked(px, py))
            return true;
    }
    return false;
}

} // namespace e2e
