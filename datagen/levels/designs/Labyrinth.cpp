// The maze: a perfect maze carved from a fixed seed on 16 x 9 cells of 160 px, its walls 16 px thick on the cell
// borders, opened around the werewolves', the hero's and the silver arrows' places, with the exit gap on the top.
#include "datagen/levels/LevelDesigns.h"

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace datagen
{

namespace
{

constexpr int Columns = 16;
constexpr int Rows = 9;
constexpr float Cell = 160.f;
constexpr float Wall = 16.f;
constexpr float HalfWall = Wall / 2.f;
constexpr std::uint32_t Seed = 16;

struct Box
{
    float left;
    float top;
    float right;
    float bottom;
};

/// Whether the boxes come closer than gap (overlapping, touching or within gap counts).
bool near(const Box& a, const Box& b, float gap)
{
    return a.left < b.right + gap && b.left < a.right + gap && a.top < b.bottom + gap && b.top < a.bottom + gap;
}

// What the walls keep clear of: the werewolves' start bodies (50 x 50 at the point + 30) by 30 px, the hero's start
// body by 10 px, the silver-arrow boxes (the body's reach, from the picture's position) by any overlap.
const float WerewolfPoints[][2] = {{450, 700},  {510, 120},   {835, 355},  {1120, 320}, {492, 781},   {640, 1240},
                                   {805, 800},  {1165, 1295}, {1370, 700}, {1740, 130}, {1580, 490},  {2160, 340},
                                   {1436, 925}, {2205, 1260}, {1929, 720}, {2240, 735}, {1830, 1250}, {1790, 965}};
constexpr float WerewolfBody = 50.f;
constexpr float WerewolfClearance = 30.f;
const Box HeroBody = {110.f, 160.f, 130.f, 180.f};
constexpr float HeroClearance = 10.f;
const float SilverPoints[][2] = {{300, 250},   {655, 725},  {1000, 1260}, {330, 1120},
                                 {2490, 1120}, {1990, 200}, {1690, 1280}};
constexpr float SilverLeft = -10.f;
constexpr float SilverRight = 50.f;
constexpr float SilverBottom = 50.f;

/// Whether a wall of that box must go.
bool carved(const Box& wall)
{
    for (const auto& point : WerewolfPoints)
    {
        const float left = point[0] + 30.f - WerewolfBody / 2.f;
        const float top = point[1] + 30.f - WerewolfBody / 2.f;
        if (near(wall, Box{left, top, left + WerewolfBody, top + WerewolfBody}, WerewolfClearance))
            return true;
    }
    if (near(wall, HeroBody, HeroClearance))
        return true;
    for (const auto& point : SilverPoints)
        if (near(wall, Box{point[0] + SilverLeft, point[1], point[0] + SilverRight, point[1] + SilverBottom}, 0.f))
            return true;
    return false;
}

/// The inner cell borders left standing by a depth-first walk from cell (0, 0) on a fixed seed: east[c][r] between
/// (c, r) and (c + 1, r), south[c][r] between (c, r) and (c, r + 1).
struct Borders
{
    std::vector<std::vector<bool>> east = std::vector<std::vector<bool>>(Columns, std::vector<bool>(Rows, true));
    std::vector<std::vector<bool>> south = std::vector<std::vector<bool>>(Columns, std::vector<bool>(Rows, true));
};

Borders walkMaze()
{
    Borders borders;
    std::vector<std::vector<bool>> seen(Columns, std::vector<bool>(Rows, false));
    // Raw draws only: the engine's output is the same on every library.
    std::mt19937 random(Seed);
    struct CellAt
    {
        int c;
        int r;
    };
    std::vector<CellAt> path{{0, 0}};
    seen[0][0] = true;
    while (!path.empty())
    {
        const CellAt here = path.back();
        std::vector<CellAt> next;
        const CellAt around[] = {
            {here.c + 1, here.r}, {here.c - 1, here.r}, {here.c, here.r + 1}, {here.c, here.r - 1}};
        for (const CellAt& cell : around)
            if (cell.c >= 0 && cell.c < Columns && cell.r >= 0 && cell.r < Rows && !seen[cell.c][cell.r])
                next.push_back(cell);
        if (next.empty())
        {
            path.pop_back();
            continue;
        }
        const CellAt to = next[random() % next.size()];
        if (to.r == here.r)
            borders.east[std::min(to.c, here.c)][here.r] = false;
        else
            borders.south[here.c][std::min(to.r, here.r)] = false;
        seen[to.c][to.r] = true;
        path.push_back(to);
    }
    return borders;
}

/// The box of a standing border, its ends reaching half a wall into the corners, clipped to the world.
Box eastWall(int c, int r)
{
    const float x = Cell * static_cast<float>(c + 1);
    return Box{x - HalfWall, std::max(Wall, Cell * r - HalfWall), x + HalfWall,
               std::min(Rows * Cell - Wall, Cell * (r + 1) + HalfWall)};
}

Box southWall(int c, int r)
{
    const float y = Cell * static_cast<float>(r + 1);
    return Box{std::max(Wall, Cell * c - HalfWall), y - HalfWall,
               std::min(Columns * Cell - Wall, Cell * (c + 1) + HalfWall), y + HalfWall};
}

void addBox(LevelLayout& layout, const std::string& id, const Box& box)
{
    layout.addRect(id, box.left, box.top, box.right - box.left, box.bottom - box.top);
}

} // namespace

LevelLayout LevelDesigns::labyrinth()
{
    LevelLayout layout("labyrinth", 2560, 1440);
    layout.addGrid(2, 2);
    layout.finishZones();
    layout.addRect("wallWest", 0, 0, 16, 1440);
    layout.addRect("wallEast", 2544, 0, 16, 1440);
    layout.addRect("wallNorthWest", 16, 0, 1884, 16);
    layout.addRect("wallNorthEast", 2100, 0, 444, 16);
    layout.addRect("wallSouth", 16, 1424, 2528, 16);

    const Borders borders = walkMaze();
    // Runs of standing borders along one line become one wall, so that nothing snags at the joints.
    for (int c = 0; c + 1 < Columns; ++c)
    {
        int from = -1;
        for (int r = 0; r <= Rows; ++r)
        {
            const bool standing = r < Rows && borders.east[c][r] && !carved(eastWall(c, r));
            if (standing && from < 0)
                from = r;
            if (!standing && from >= 0)
            {
                const Box first = eastWall(c, from);
                const Box last = eastWall(c, r - 1);
                addBox(layout, "east" + std::to_string(c) + "_" + std::to_string(from),
                       Box{first.left, first.top, last.right, last.bottom});
                from = -1;
            }
        }
    }
    for (int r = 0; r + 1 < Rows; ++r)
    {
        int from = -1;
        for (int c = 0; c <= Columns; ++c)
        {
            const bool standing = c < Columns && borders.south[c][r] && !carved(southWall(c, r));
            if (standing && from < 0)
                from = c;
            if (!standing && from >= 0)
            {
                const Box first = southWall(from, r);
                const Box last = southWall(c - 1, r);
                addBox(layout, "south" + std::to_string(r) + "_" + std::to_string(from),
                       Box{first.left, first.top, last.right, last.bottom});
                from = -1;
            }
        }
    }

    layout.addMark(MarkKind::Exit, 1900, 0, 200, 50);
    addSky(layout);
    return layout;
}

} // namespace datagen
