/*
 * Collects a section's design in lists that grow in call order, storing coordinates as given
 * without clipping or checking them. Screens take two steps: they are added first, and finishZones
 * then works out their open sides from the whole set, so it must run after the last screen is
 * added.
 */
#include "datagen/levels/LevelLayout.h"

#include "datagen/levels/LevelDesigns.h"

#include <algorithm>
#include <utility>

namespace datagen
{

LevelLayout::LevelLayout(std::string name, int worldWidth, int worldHeight)
    : m_name(std::move(name)), m_worldWidth(worldWidth), m_worldHeight(worldHeight)
{
}

LevelLayout LevelLayout::of(const std::string& name)
{
    return LevelDesigns::layout(name);
}

void LevelLayout::addZone(int x, int y)
{
    m_zones.push_back(LevelZone{x, y, 0});
}

void LevelLayout::addGrid(int columns, int rows)
{
    // Goes row by row, so in a layout that had no zones before, the screen at (column, row) gets
    // index row * columns + column.
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            addZone(column * ScreenWidth, row * ScreenHeight);
}

void LevelLayout::finishZones()
{
    auto has = [this](int x, int y)
    {
        return std::any_of(m_zones.begin(), m_zones.end(),
                           [x, y](const LevelZone& zone) { return zone.x == x && zone.y == y; });
    };
    // A neighbour counts when its corner lies exactly one screen away; a pixel's offset leaves the
    // side closed. With screens at (0, 0) and (1280, 0), the first gets 2 (right) and the second 8
    // (left). The value is assigned, not added to, so calling this again after more screens is
    // fine.
    for (LevelZone& zone : m_zones)
        zone.direction = (has(zone.x, zone.y - ScreenHeight) ? 1 : 0) | (has(zone.x + ScreenWidth, zone.y) ? 2 : 0) |
                         (has(zone.x, zone.y + ScreenHeight) ? 4 : 0) | (has(zone.x - ScreenWidth, zone.y) ? 8 : 0);
}

void LevelLayout::addRect(const std::string& id, float x, float y, float width, float height)
{
    m_rects.push_back(GroundRect{id, x, y, width, height});
}

void LevelLayout::addPolygon(const std::string& id, std::vector<Point2> points)
{
    m_polygons.push_back(GroundPolygon{id, std::move(points)});
}

void LevelLayout::addPlacedSolid(const std::string& id, std::vector<Point2> points)
{
    m_placed.push_back(GroundPolygon{id, std::move(points)});
}

void LevelLayout::addMark(MarkKind kind, float x, float y, float width, float height)
{
    m_marks.push_back(PaintedMark{kind, x, y, width, height});
}

void LevelLayout::addDecor(Decor decor)
{
    m_decor.push_back(std::move(decor));
}

void LevelLayout::addFarLayer(int depth)
{
    PictureLayer layer;
    layer.depth = depth;
    m_far.push_back(layer);
}

void LevelLayout::addNearLayer(int depth, float x, float y, float width, float height)
{
    m_near.push_back(PictureLayer{depth, x, y, width, height});
}

} // namespace datagen
