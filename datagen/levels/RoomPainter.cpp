/*
 * Paints one picture of a room seen from above, working in painted pixels, which are world pixels
 * divided by GroundPainter::Scale. The floor goes down first, then the marks, then the walls with
 * their shadows, each over what is already there, so a wall hides the part of a mark beneath it.
 * The walls come from the pieces ScreenCutter cuts for the screen, turned into a yes-or-no mask
 * from which rims, highlights and shadows are all decided.
 */
#include "datagen/levels/RoomPainter.h"

#include "datagen/levels/ScreenCutter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace datagen
{

namespace
{

const Rgba Flagstone{188, 172, 142, 255};
const Rgba Grout{158, 143, 116, 255};
const Rgba WallTop{84, 78, 82, 255};
const Rgba WallLight{116, 108, 110, 255};
const Rgba WallRim{36, 32, 34, 255};
const Rgba CastShadow{0, 0, 0, 70};
const Rgba Surroundings{52, 44, 38, 255};
const Rgba MarkGold{214, 168, 52, 255};
const Rgba WindowLight{255, 244, 190, 120};
const Rgba StepStone{150, 136, 112, 255};
constexpr int ExitSteps = 4;
const Rgba HazardRed{200, 40, 40, 200};

/// Flagstones a side, in painted pixels (64 drawn).
constexpr int Stone = 16;
/// The walls' shadow on the floor, in painted pixels.
constexpr int ShadowReach = 2;

float toPainted(float drawn)
{
    return drawn / static_cast<float>(GroundPainter::Scale);
}

/// A stable shade in [-1, 1] of a flagstone.
float stoneShade(int column, int row)
{
    // Unsigned arithmetic wraps by definition, so the same stone gets the same shade on each run
    // and in each picture. The remainder 0 to 2000 maps onto -1 to 1: stone (0, 0) hashes to 0 and
    // gets -1, which the caller turns into a brightness of 0.94.
    std::uint32_t hash = static_cast<std::uint32_t>(column) * 73856093u ^ static_cast<std::uint32_t>(row) * 19349663u;
    hash = (hash ^ (hash >> 13)) * 1274126177u;
    return static_cast<float>(hash % 2001u) / 1000.f - 1.f;
}

/// Flagstones in whole world tiles: the screen's corner (zx, zy) in painted pixels sets the grid.
void paintFlagstones(Canvas& canvas, int zx, int zy)
{
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
        {
            // Counting from the world's corner rather than the picture's lets stones run on across
            // neighbouring screens. With a screen starting at painted y 180, the first grout row
            // falls at y = 12, since 192 is a multiple of 16.
            const int wx = zx + x;
            const int wy = zy + y;
            // Every other row is shifted by half a stone.
            const int row = wy / Stone;
            const int shifted = wx + (row % 2 != 0 ? Stone / 2 : 0);
            // The first pixel row and column of each stone are its grout. In an odd row wx = 8
            // becomes shifted = 16, so the upright joint sits half a stone off those of the even
            // rows. The shade also uses the shifted column, or its colour would change in the
            // middle of a stone.
            if (wy % Stone == 0 || shifted % Stone == 0)
                canvas.set(x, y, Grout);
            else
                canvas.set(x, y, Flagstone.scaled(1.f + 0.06f * stoneShade(shifted / Stone, row)));
        }
}

/// A ring inside a square mark.
void paintRing(Canvas& canvas, float x, float y, float size)
{
    const float cx = x + size / 2.f;
    const float cy = y + size / 2.f;
    const float outer = size / 2.f - 0.5f;
    // The band is a twelfth of the size but at least 1.5 pixels, so small rings stay visible. A
    // size of 48 gives an outer radius of 23.5 and an inner one of 19.5; up to 18 the minimum
    // applies.
    const float inner = outer - std::max(1.5f, size / 12.f);
    canvas.fillEllipse(cx, cy, outer, outer, MarkGold.withAlpha(40));
    for (int py = static_cast<int>(y); py <= static_cast<int>(y + size); ++py)
        for (int px = static_cast<int>(x); px <= static_cast<int>(x + size); ++px)
        {
            // Measured from the pixel's centre, hence the half, which keeps the ring symmetric
            // about its middle.
            const float d = std::hypot(static_cast<float>(px) + 0.5f - cx, static_cast<float>(py) + 0.5f - cy);
            if (d <= outer && d >= inner)
                canvas.blend(px, py, MarkGold);
        }
}

void paintFloorMarks(Canvas& canvas, const LevelLayout& layout, const LevelZone& zone)
{
    for (const PaintedMark& mark : layout.marks())
    {
        // Marks are kept in world pixels, so the screen's corner is taken off before scaling. A
        // mark lying across two screens is painted in both, each showing its own part.
        const float x = toPainted(mark.x - static_cast<float>(zone.x));
        const float y = toPainted(mark.y - static_cast<float>(zone.y));
        const float w = toPainted(mark.width);
        const float h = toPainted(mark.height);
        if (x + w < 0.f || y + h < 0.f || x > canvas.width() || y > canvas.height())
            continue;
        switch (mark.kind)
        {
            case MarkKind::Sign:
                // Compares the world sizes as the design gave them, so scaling cannot turn a
                // square mark into an unequal one.
                if (mark.width == mark.height)
                {
                    paintRing(canvas, x, y, w);
                }
                else
                {
                    canvas.fillRect(x, y, w, h, WindowLight);
                    canvas.fillRect(x, y, w, 1.f, MarkGold);
                    canvas.fillRect(x, y + h - 1.f, w, 1.f, MarkGold);
                }
                break;
            case MarkKind::Exit:
                // Steps going down, darker the deeper.
                for (int step = 0; step < ExitSteps; ++step)
                {
                    // A mark 40 high gives steps at 0, 10, 20 and 30, with brightness 1, 0.82,
                    // 0.64 and 0.46. A change to ExitSteps must keep the 0.18 factor from taking
                    // the last step below zero.
                    const float top = y + h * static_cast<float>(step) / ExitSteps;
                    canvas.fillRect(x, top, w, h / ExitSteps, StepStone.scaled(1.f - 0.18f * static_cast<float>(step)));
                    canvas.fillRect(x, top, w, 1.f, WallRim);
                }
                break;
            case MarkKind::Hazard:
            case MarkKind::Thorns:
                canvas.fillRect(x, y, w, h, HazardRed);
                break;
        }
    }
}

/// Which painted pixels of the screen are wall.
std::vector<char> wallMask(const LevelLayout& layout, const LevelZone& zone, int width, int height)
{
    Canvas shapes(width, height);
    for (const CutPiece& piece : ScreenCutter::cut(layout, zone))
    {
        // Pieces are already relative to the screen's corner, so they are scaled but not shifted.
        if (piece.isRect)
        {
            shapes.fillRect(toPainted(piece.x), toPainted(piece.y), toPainted(piece.width), toPainted(piece.height),
                            Rgba{255, 255, 255, 255});
            continue;
        }
        std::vector<Point2> points;
        for (const Point2& point : piece.points)
            points.push_back(Point2{toPainted(point.x), toPainted(point.y)});
        shapes.fillPolygon(points, Rgba{255, 255, 255, 255});
    }
    std::vector<char> mask(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    // Reduces the drawn shapes to wall or floor at half opacity, so later neighbour tests need not
    // deal with partly covered edge pixels.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            mask[static_cast<std::size_t>(y) * width + x] = shapes.at(x, y).a >= 128 ? 1 : 0;
    return mask;
}

void paintWallsFromAbove(Canvas& canvas, const LevelLayout& layout, const LevelZone& zone)
{
    const int width = canvas.width();
    const int height = canvas.height();
    // Taken before anything is painted, so the tests below do not depend on colours already
    // written to the canvas.
    const std::vector<char> mask = wallMask(layout, zone, width, height);
    // Beyond the screen's edge the wall goes on: a wall cut by the edge gets no rim there.
    const auto wall = [&](int x, int y)
    {
        x = std::clamp(x, 0, width - 1);
        y = std::clamp(y, 0, height - 1);
        return mask[static_cast<std::size_t>(y) * width + x] != 0;
    };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            if (!wall(x, y))
            {
                // Looks up and up-left for a wall, which puts the shadow below and to the right of
                // it. Stopping at the first hit matters: the shadow is translucent, and a second
                // blend would darken pixels near the wall twice.
                for (int reach = 1; reach <= ShadowReach; ++reach)
                    if (wall(x - reach, y - reach) || wall(x, y - reach))
                    {
                        canvas.blend(x, y, CastShadow);
                        break;
                    }
                continue;
            }
            // The rim is tested first because a rim pixel can also meet the highlight test. For a
            // wide wall whose left edge is at x = 10, away from its other edges, x = 10 is rim, 11
            // is light and 12 onwards is plain top. Light on the left and upper sides agrees with
            // the shadow's direction.
            if (!wall(x - 1, y) || !wall(x + 1, y) || !wall(x, y - 1) || !wall(x, y + 1))
                canvas.set(x, y, WallRim);
            else if (!wall(x - 2, y) || !wall(x, y - 2))
                canvas.set(x, y, WallLight);
            else
                canvas.set(x, y, WallTop);
        }
}

} // namespace

void RoomPainter::paint(const LevelLayout& layout, const PaintedElement& element, Canvas& canvas)
{
    // A negative zone marks an element that belongs to no screen, so it must be handled before the
    // value is used as an index.
    if (element.zone < 0)
    {
        canvas.fill(Surroundings);
        return;
    }
    const LevelZone& zone = layout.zones().at(static_cast<std::size_t>(element.zone));
    paintFlagstones(canvas, zone.x / GroundPainter::Scale, zone.y / GroundPainter::Scale);
    paintFloorMarks(canvas, layout, zone);
    paintWallsFromAbove(canvas, layout, zone);
}

} // namespace datagen
