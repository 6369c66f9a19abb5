#include "datagen/levels/GroundPainter.h"

#include "datagen/AssetTable.h"
#include "datagen/LevelProducer.h"
#include "datagen/PictureProducer.h"
#include "levelnumbers/Level1.h"
#include "levelnumbers/Level2Cave.h"
#include "levelnumbers/Level2Forest.h"
#include "support/Ink.h"
#include "support/PaintedGround.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <utility>

namespace
{

using datagen::GroundPainter;
using datagen::LevelLayout;
using datagen::PaintedElement;
using testsupport::contains;
using testsupport::Painted;
using testsupport::PaintedGround;

/// Whether the tiles of one layer, drawn for a view with its top-left at (left, top), cover that view.
bool covers(const std::vector<PaintedElement>& tiles, float left, float top)
{
    // Sample the view's corners and a grid inside it.
    for (float y = top; y <= top + 720.f; y += 60.f)
        for (float x = left; x <= left + 1280.f; x += 64.f)
        {
            const bool inside =
                std::any_of(tiles.begin(), tiles.end(),
                            [&](const PaintedElement& tile)
                            {
                                const float f = static_cast<float>(tile.depth - 100) / 100.f;
                                const float dx = tile.x + left * f;
                                const float dy = tile.y + top * f;
                                return x >= dx && x <= dx + tile.width && y >= dy && y <= dy + tile.height;
                            });
            if (!inside)
                return false;
        }
    return true;
}

TEST(GroundPainterTest, PicturesArePaintedAtAQuarterAndKeepTheirDepths)
{
    for (const std::string& name : datagen::LevelProducer::sectionNames())
    {
        const LevelLayout layout = LevelLayout::of(name);
        for (const PaintedElement& element : GroundPainter::elements(layout))
        {
            EXPECT_EQ(element.width % 4, 0) << element.file;
            EXPECT_EQ(element.height % 4, 0) << element.file;
            EXPECT_LE(element.width / element.scale, GroundPainter::MaxSide) << name << " " << element.file;
            EXPECT_LE(element.height / element.scale, GroundPainter::MaxSide) << name << " " << element.file;
            const bool screen = element.file.rfind("ground", 0) == 0;
            if (screen || element.file.rfind("edges", 0) == 0)
            {
                // A screen's picture at a quarter, or a band of its rows at full size.
                const auto& zone = layout.zones().at(static_cast<std::size_t>(element.zone));
                const int row = (element.y - zone.y) / 4;
                // The cave's rock in front of what it holds, the other grounds behind.
                EXPECT_EQ(element.depth, name == "level2-2" ? LevelLayout::NearDepth : 100) << element.file;
                EXPECT_EQ(element.scale, screen ? 4 : 1);
                EXPECT_EQ(element.width, 1280);
                EXPECT_EQ(element.x, zone.x);
                EXPECT_EQ((element.y - zone.y) % 4, 0);
                EXPECT_GE(element.y, zone.y);
                EXPECT_LE(element.y + element.height, zone.y + 720);
                if (screen)
                {
                    EXPECT_EQ(element.height, 720);
                }
                EXPECT_EQ(element.file,
                          screen ? "ground" + std::to_string(element.zone) + ".png"
                                 : "edges" + std::to_string(element.zone) + "-" + std::to_string(row) + ".png");
            }
            else if (element.file.rfind("far", 0) == 0)
            {
                EXPECT_GT(element.depth, 100) << element.file;
                EXPECT_LE(element.depth, 200) << element.file;
            }
            else
            {
                EXPECT_EQ(element.file.rfind("near", 0), 0u) << element.file;
                EXPECT_LT(element.depth, 99) << element.file;
            }
        }
    }
    // Only the forest's size of painting is checked here: the tree tests read every file back against its row.
    const LevelLayout forest = LevelLayout::of("level2-1");
    const auto elements = GroundPainter::elements(forest);
    const datagen::Canvas ground = GroundPainter::paint(forest, elements.front());
    EXPECT_EQ(ground.width(), 320);
    EXPECT_EQ(ground.height(), 180);
    // The floor at 480 is painted; the air above it is clear.
    EXPECT_EQ(ground.at(160, 150).a, 255);
    EXPECT_EQ(ground.at(160, 60).a, 0);
}

/// Whether every pixel of the picture is opaque.
bool opaque(const datagen::Canvas& picture)
{
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.at(x, y).a != 255)
                return false;
    return true;
}

/// Whether every pixel a screen shows is opaque: its picture's, and its bands' over the rows they hold.
bool opaque(const PaintedGround& ground, const Painted& screen)
{
    const PaintedElement& element = screen.first;
    const auto banded = [&](int row)
    {
        const float y = static_cast<float>(element.y + row * GroundPainter::Scale) + 0.5f;
        return std::any_of(ground.bands().begin(), ground.bands().end(),
                           [&](const Painted& band) { return contains(band.first, element.x + 0.5f, y); });
    };
    for (int y = 0; y < screen.second.height(); ++y)
        for (int x = 0; x < screen.second.width(); ++x)
            if (screen.second.at(x, y).a != 255 && !banded(y))
                return false;
    return std::all_of(ground.bands().begin(), ground.bands().end(),
                       [&](const Painted& band) { return band.first.zone != element.zone || opaque(band.second); });
}

// A section with far layers has them cover every view; one without paints an opaque ground on every screen.
TEST(GroundPainterTest, FarLayersCoverEveryView)
{
    for (const std::string& name : datagen::LevelProducer::sectionNames())
    {
        const LevelLayout layout = LevelLayout::of(name);
        const auto elements = GroundPainter::elements(layout);
        if (layout.farLayers().empty())
        {
            const PaintedGround ground(layout);
            EXPECT_EQ(ground.pictures().size(), layout.zones().size()) << name;
            for (const auto& picture : ground.pictures())
                EXPECT_TRUE(opaque(ground, picture)) << name << " " << picture.first.file;
            continue;
        }
        for (std::size_t k = 0; k < layout.farLayers().size(); ++k)
        {
            std::vector<PaintedElement> tiles;
            for (const PaintedElement& element : elements)
                if (element.file.rfind("far", 0) == 0 && element.layer == static_cast<int>(k))
                    tiles.push_back(element);
            const float right = static_cast<float>(layout.worldWidth() - 1280);
            const float bottom = static_cast<float>(layout.worldHeight() - 720);
            for (float left : {0.f, right / 3.f, right})
                for (float top : {0.f, bottom / 2.f, bottom})
                    EXPECT_TRUE(covers(tiles, left, top)) << name << " layer " << k << " view " << left << "," << top;
        }
    }
}

/// What the far layers show at a point of a view with its corner at (left, top): each layer's tile over the point,
/// the farthest first, the nearer ones blended over it.
datagen::Rgba farViewAt(const std::vector<Painted>& tiles, float left, float top, float x, float y)
{
    datagen::Canvas pixel(1, 1);
    for (const Painted& tile : tiles)
    {
        const float f = static_cast<float>(tile.first.depth - 100) / 100.f;
        const float tx = left + x - (static_cast<float>(tile.first.x) + left * f);
        const float ty = top + y - (static_cast<float>(tile.first.y) + top * f);
        if (tx < 0.f || ty < 0.f || tx >= static_cast<float>(tile.first.width) ||
            ty >= static_cast<float>(tile.first.height))
            continue;
        pixel.blend(
            0, 0,
            testsupport::pixelOf(tile, static_cast<float>(tile.first.x) + tx, static_cast<float>(tile.first.y) + ty));
    }
    return pixel.at(0, 0);
}

/// Rock: opaque and grey (no channel far from the others), dark; a sky is blue, hills green.
bool rocky(datagen::Rgba c)
{
    const int high = std::max({c.r, c.g, c.b});
    const int low = std::min({c.r, c.g, c.b});
    return c.a == 255 && high - low <= 16 && high <= 110;
}

// The cave is rock all round: whatever view the camera takes of it, its far layers show rock at every point, none of
// the sky the other side views keep (the first level's shows its sky).
TEST(GroundPainterTest, TheCavesFarLayersShowRockInEveryView)
{
    for (const std::string& name : {std::string("level2-2"), std::string("level1")})
    {
        const LevelLayout layout = LevelLayout::of(name);
        std::vector<Painted> tiles;
        for (const PaintedElement& element : GroundPainter::elements(layout))
            if (element.file.rfind("far", 0) == 0)
                tiles.emplace_back(element, GroundPainter::paint(layout, element));
        // The farthest layer first.
        std::stable_sort(tiles.begin(), tiles.end(),
                         [](const Painted& a, const Painted& b) { return a.first.depth > b.first.depth; });
        ASSERT_FALSE(tiles.empty()) << name;
        const float right = static_cast<float>(layout.worldWidth() - 1280);
        const float bottom = static_cast<float>(layout.worldHeight() - 720);
        int points = 0;
        int rock = 0;
        int sky = 0;
        for (float left = 0.f; left <= right; left += right / 10.f)
            for (float top = 0.f; top <= bottom; top += bottom / 6.f)
                for (float y = 0.5f; y < 720.f; y += 36.f)
                    for (float x = 0.5f; x < 1280.f; x += 32.f)
                    {
                        const datagen::Rgba shown = farViewAt(tiles, left, top, x, y);
                        ++points;
                        rock += rocky(shown) ? 1 : 0;
                        sky += shown.b > shown.r + 30 && shown.b > shown.g + 10 ? 1 : 0;
                    }
        if (name == "level2-2")
        {
            EXPECT_EQ(points - rock, 0) << name << ": points of its views (" << points << ") that show no rock";
            EXPECT_EQ(sky, 0) << name << ": points of its views (" << points << ") that show sky";
        }
        else
        {
            EXPECT_GT(sky, points / 4) << name << ": points of its views (" << points << ") that show sky";
        }
    }
}

bool greenish(datagen::Rgba c)
{
    return c.a == 255 && c.g > c.r + 20 && c.g > c.b + 20;
}

bool earthy(datagen::Rgba c)
{
    return c.a == 255 && c.r > c.g && c.g > c.b && c.r > 110;
}

// From the start on, the village reads as a village: a patterned lawn, a path under the start and at each door, a
// door in each doorway, stone border walls, and a ground picture on every screen.
TEST(GroundPainterTest, VillageGroundShowsLawnPathsDoorsAndWalls)
{
    const LevelLayout layout = LevelLayout::of("level3ISO");
    const PaintedGround ground(layout);
    ASSERT_EQ(ground.pictures().size(), 20u);
    // The first view around the start: lawn in a visible pattern, the path under the hero.
    std::set<std::uint32_t> greens;
    int lawn = 0;
    for (float y = 480.f; y < 1180.f; y += 4.f)
        for (float x = 200.f; x < 1460.f; x += 4.f)
        {
            const datagen::Rgba c = ground(x, y);
            if (greenish(c))
            {
                ++lawn;
                greens.insert(static_cast<std::uint32_t>(c.r) << 16 | static_cast<std::uint32_t>(c.g) << 8 | c.b);
            }
        }
    EXPECT_GT(lawn, 30000);
    EXPECT_GT(greens.size(), 12u) << "the lawn has a pattern";
    EXPECT_TRUE(earthy(ground(830.f, 830.f))) << "a path at the start";
    EXPECT_TRUE(earthy(ground(830.f, 1200.f))) << "the path leads on";
    EXPECT_TRUE(earthy(ground(1000.f, 420.f))) << "a road across the view of the world's corner";
    // Doors: (x, y, slant); the doorway spans 46 px toward the side it opens to, its wall's foot 10 below y.
    const struct
    {
        float x, y;
        int slant;
    } doors[] = {{2398, 1384, 1}, {2170, 1980, 1}, {755, 3210, 1}, {4438, 2855, 1},
                 {3030, 2072, 0}, {913, 3165, 0},  {3363, 2595, 0}};
    for (const auto& door : doors)
    {
        const float centre = door.slant == 1 ? door.x - 15.f : door.x + 15.f;
        const datagen::Rgba wood = ground(centre, door.y);
        EXPECT_TRUE(wood.r > wood.g && wood.g > wood.b && wood.r < 150) << "door at " << door.x;
        EXPECT_TRUE(earthy(ground(centre, door.y + 40.f))) << "path before the door at " << door.x;
        EXPECT_NE(ground(centre + 60.f * (door.slant == 1 ? 1.f : -1.f), door.y), wood)
            << "the door is no wider than its doorway at " << door.x;
    }
    // Houses stand over their boxes; the border walls are stone.
    EXPECT_FALSE(greenish(ground(2530.f, 1300.f)));
    for (const auto& point : {std::make_pair(8.f, 2000.f), std::make_pair(5112.f, 900.f), std::make_pair(2500.f, 8.f),
                              std::make_pair(2500.f, 3592.f)})
    {
        const datagen::Rgba stone = ground(point.first, point.second);
        EXPECT_TRUE(stone.a == 255 && std::abs(stone.r - stone.b) < 24 && std::abs(stone.r - stone.g) < 16 &&
                    stone.r > 80)
            << point.first << "," << point.second;
    }
}

// The stairway's torches hang on the castle's wall, painted behind them; the steps stay earth.
TEST(GroundPainterTest, StairwayTorchesHangOnTheWall)
{
    const LevelLayout layout = LevelLayout::of("level3Stairs");
    const PaintedGround ground(layout);
    const float torches[][2] = {{49, 237},  {176, 233}, {303, 240}, {789, 151}, {915, 148}, {1042, 154},
                                {1521, 85}, {1647, 81}, {1775, 89}, {2250, 2},  {2376, 2},  {2504, 2}};
    const datagen::Rgba wall = ground(600.f, 400.f);
    EXPECT_TRUE(wall.a == 255 && wall.b > wall.r && wall.r < 100) << "a stone wall above the steps";
    for (const auto& torch : torches)
    {
        const datagen::Rgba behind = ground(torch[0], torch[1]);
        EXPECT_EQ(behind.a, 255) << torch[0];
        EXPECT_TRUE(behind.b >= behind.r && behind.r < 100) << torch[0];
    }
    EXPECT_EQ(ground(300.f, 650.f), (datagen::Rgba{96, 72, 52, 255})) << "the first step";
}

TEST(GroundPainterTest, OnlyScreensHoldingGroundGetAGroundPicture)
{
    LevelLayout layout("test", 2560, 720);
    layout.addGrid(2, 1);
    layout.finishZones();
    layout.addRect("floor", 0, 600, 1000, 120);
    layout.addMark(datagen::MarkKind::Exit, 900, 400, 50, 100);
    const auto elements = GroundPainter::elements(layout);
    ASSERT_EQ(elements.size(), 1u);
    EXPECT_EQ(elements[0].file, "ground0.png");
    const datagen::Canvas picture = GroundPainter::paint(layout, elements[0]);
    // The exit is shown over the air.
    EXPECT_GT(picture.at(231, 110).a, 0);
    EXPECT_EQ(picture.at(300, 110).a, 0);
}

const datagen::Rgba Earth{96, 72, 52, 255};
const datagen::Rgba Grass{88, 140, 60, 255};

/// Whether the layout's ground (a collider or a solid its level places) holds the world pixel (x, y).
bool solid(const LevelLayout& layout, int x, int y)
{
    return testsupport::solidAt(layout, static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
}

bool groundPaint(datagen::Rgba c)
{
    return c == Earth || c == Grass;
}

/// Whether (x, y) lies within margin of a box.
bool near(float x, float y, float bx, float by, float bw, float bh, float margin)
{
    return x > bx - margin && x < bx + bw + margin && y > by - margin && y < by + bh + margin;
}

/// Whether the column x of an edge at row y is measured: clear of the colliders' sides (columns lie on the
/// pictures' grid), of the marks and of the decor painted over the ground.
bool measured(const LevelLayout& layout, int x, float y)
{
    const float cx = static_cast<float>(x) + 0.5f;
    for (const datagen::GroundRect& r : layout.rects())
        if ((std::fabs(cx - r.x) < 4.f || std::fabs(cx - r.x - r.width) < 4.f) && y > r.y - 8.f &&
            y < r.y + r.height + 8.f)
            return false;
    for (const datagen::PaintedMark& m : layout.marks())
        if (near(cx, y, m.x, m.y, m.width, m.height, 8.f))
            return false;
    for (const datagen::Decor& d : layout.decor())
        if ((d.kind == datagen::DecorKind::StoneWall || d.kind == datagen::DecorKind::House) &&
            near(cx, y, d.x, d.y, d.width, d.height, 8.f))
            return false;
    return x >= 0 && x < layout.worldWidth();
}

/// An edge of a collider open to the air: its row, its columns and whether the ground lies below it.
struct OpenEdge
{
    int row;
    int x;
    bool top;
};

/// The open horizontal edges of the layout's colliders, sampled every 4 px at measured columns.
std::vector<OpenEdge> openEdges(const LevelLayout& layout)
{
    std::vector<OpenEdge> edges;
    for (const datagen::GroundRect& r : layout.rects())
        for (const bool top : {true, false})
        {
            const int row = static_cast<int>(top ? r.y : r.y + r.height);
            if (row <= 0 || row >= layout.worldHeight())
                continue;
            for (int x = static_cast<int>(r.x) + 2; x < r.x + r.width; x += 4)
                if (measured(layout, x, static_cast<float>(row)) && !solid(layout, x, top ? row - 1 : row))
                    edges.push_back(OpenEdge{row, x, top});
        }
    return edges;
}

/// The side-view sections: their colliders are painted as earth on the ground pictures.
std::vector<std::string> paintedOnGround()
{
    std::vector<std::string> names;
    for (const std::string& name : datagen::LevelProducer::sectionNames())
        if (LevelLayout::of(name).look() == datagen::GroundLook::SideView)
            names.push_back(name);
    return names;
}

// Every edge of a collider open to the air is painted on the collider's own row: over the six rows on each side of
// it, the pictures show ground exactly where a collider is.
TEST(GroundPainterTest, EdgesArePaintedOnTheCollidersRows)
{
    for (const std::string& name : paintedOnGround())
    {
        const LevelLayout layout = LevelLayout::of(name);
        const PaintedGround ground(layout);
        int offEdges = 0;
        int worst = 0;
        std::string example;
        for (const OpenEdge& edge : openEdges(layout))
        {
            int off = 0;
            for (int y = edge.row - 6; y < edge.row + 6; ++y)
                if (groundPaint(ground(static_cast<float>(edge.x) + 0.5f, static_cast<float>(y) + 0.5f)) !=
                    solid(layout, edge.x, y))
                    ++off;
            if (off > worst)
                example = (edge.top ? "top " : "bottom ") + std::to_string(edge.row) + " at x " +
                          std::to_string(edge.x) + ": " + std::to_string(off) + " px off";
            worst = std::max(worst, off);
            offEdges += off > 0 ? 1 : 0;
        }
        EXPECT_EQ(worst, 0) << name << ": " << offEdges << " edge samples off, the worst " << example;
    }
}

// Grass lies on the 4 rows under each top open to the air, and nowhere else: not on a top under another collider,
// nor where a collider crosses a screen's edge, nor on the world's top.
TEST(GroundPainterTest, GrassOnlyOnTopsOpenToTheAir)
{
    for (const std::string& name : paintedOnGround())
    {
        const LevelLayout layout = LevelLayout::of(name);
        const PaintedGround ground(layout);
        const auto underOpenTop = [&](int x, int y)
        {
            const float cx = static_cast<float>(x) + 0.5f;
            return std::any_of(layout.rects().begin(), layout.rects().end(),
                               [&](const datagen::GroundRect& r)
                               {
                                   return cx >= r.x && cx < r.x + r.width && y >= r.y && y < r.y + 4.f && r.y > 0.f &&
                                          !solid(layout, x, static_cast<int>(r.y) - 1);
                               });
        };
        // Every pixel painted as grass, at each world row it shows on.
        int stray = 0;
        std::string example;
        const auto check = [&](const Painted& picture, bool band)
        {
            const PaintedElement& element = picture.first;
            const datagen::Canvas& canvas = picture.second;
            const int sx = element.width / canvas.width();
            const int sy = element.height / canvas.height();
            for (int py = 0; py < canvas.height(); ++py)
                for (int px = 0; px < canvas.width(); ++px)
                {
                    if (canvas.at(px, py) != Grass)
                        continue;
                    // Columns lie on the pictures' grid: the pixel may reach past an open top's end.
                    const int x = element.x + px * sx + sx / 2;
                    const auto underAnOpenTop = [&](int y)
                    {
                        for (int column = element.x + px * sx; column < element.x + (px + 1) * sx; ++column)
                            if (underOpenTop(column, y))
                                return true;
                        return false;
                    };
                    for (int y = element.y + py * sy; y < element.y + (py + 1) * sy; ++y)
                    {
                        const bool covered =
                            !band &&
                            std::any_of(ground.bands().begin(), ground.bands().end(),
                                        [&](const Painted& b)
                                        { return contains(b.first, static_cast<float>(x), static_cast<float>(y)); });
                        if (!covered && !underAnOpenTop(y))
                        {
                            if (stray++ == 0)
                                example = "grass at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
                        }
                    }
                }
        };
        for (const Painted& picture : ground.pictures())
            check(picture, false);
        for (const Painted& band : ground.bands())
            check(band, true);
        EXPECT_EQ(stray, 0) << name << ": " << stray << " px of grass off the open tops, the first " << example;
        // Each open top shows its grass.
        int bare = 0;
        for (const OpenEdge& edge : openEdges(layout))
            if (edge.top && ground(static_cast<float>(edge.x) + 0.5f, static_cast<float>(edge.row) + 0.5f) != Grass)
                ++bare;
        EXPECT_EQ(bare, 0) << name << ": open tops without grass";
    }
}

// The forest's barrier is drawn by its level while it stands: the section paints nothing over the air where it
// stands (x 5588..5618, from the world's top down to the floor at 480), which shows as the air beside it.
TEST(GroundPainterTest, ForestPaintsNothingWhereItsBarrierStands)
{
    const LevelLayout layout = LevelLayout::of("level2-1");
    const PaintedGround ground(layout);
    const float beside = 5560.5f;
    int painted = 0;
    std::string example;
    for (int y = 0; y < 480; ++y)
        for (int x = 5588; x < 5618; ++x)
        {
            const float row = static_cast<float>(y) + 0.5f;
            const datagen::Rgba pixel = ground(static_cast<float>(x) + 0.5f, row);
            const datagen::Rgba air = ground(beside, row);
            if (pixel != air && painted++ == 0)
                example = "(" + std::to_string(x) + ", " + std::to_string(y) + "): alpha " + std::to_string(pixel.a) +
                          ", beside " + std::to_string(air.a);
        }
    EXPECT_EQ(painted, 0) << "px painted over the air, the first at " << example;
}

// The prison's corridor floor reaches the back wall: no sky shows between the floor's edge and the wall's foot.
TEST(GroundPainterTest, PrisonFloorReachesTheBackWall)
{
    const LevelLayout layout = LevelLayout::of("level3");
    const PaintedGround ground(layout);
    const auto rect = [&](const std::string& id)
    {
        return *std::find_if(layout.rects().begin(), layout.rects().end(),
                             [&](const datagen::GroundRect& r) { return r.id == id; });
    };
    const datagen::GroundRect wall = rect("backWall");
    const datagen::GroundRect floor = rect("floor");
    int holes = 0;
    int highest = static_cast<int>(floor.y);
    int lowest = 0;
    for (float x = wall.x + 0.5f; x < wall.x + wall.width; x += 1.f)
        for (float y = wall.y + wall.height + 0.5f; y < floor.y; y += 1.f)
            if (ground(x, y).a != 255)
            {
                ++holes;
                highest = std::min(highest, static_cast<int>(y));
                lowest = std::max(lowest, static_cast<int>(y));
            }
    EXPECT_EQ(holes, 0) << "px open to the sky, rows " << highest << " to " << lowest;
}

/// A hazard's spikes, blended over whatever lies under them.
bool spiky(datagen::Rgba c)
{
    return c.a > 0 && c.r > c.g + 80 && c.r > c.b + 80;
}

// A hazard's mark shows only where the hero can touch its band: over the air of its band, never over the ground
// (where no body meets it), in every side-view level; and each band shows it over some of its air.
TEST(GroundPainterTest, HazardsArePaintedOverTheAirOnly)
{
    for (const std::string& name : paintedOnGround())
    {
        const LevelLayout layout = LevelLayout::of(name);
        const PaintedGround ground(layout);
        for (const datagen::PaintedMark& mark : layout.marks())
        {
            if (mark.kind != datagen::MarkKind::Hazard)
                continue;
            int overGround = 0;
            int overAir = 0;
            std::string example;
            for (float y = std::max(0.f, mark.y) + 0.5f; y < std::min(mark.y + mark.height, 1.f * layout.worldHeight());
                 y += 1.f)
                for (float x = mark.x + 0.5f; x < mark.x + mark.width; x += 1.f)
                {
                    if (!spiky(ground(x, y)))
                        continue;
                    if (!testsupport::solidAt(layout, x, y))
                        ++overAir;
                    else if (overGround++ == 0)
                        example = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
                }
            const std::string band = name + " band x " + std::to_string(mark.x) + " y " + std::to_string(mark.y);
            EXPECT_EQ(overGround, 0) << band << ": px painted over the ground, the first at " << example;
            if (mark.y < layout.worldHeight())
            {
                EXPECT_GT(overAir, 0) << band << ": shown nowhere";
            }
        }
    }
}

// Every band that hurts the hero lies under the section's ground or marks wherever he can touch it (the decor left
// out): its mark fills the band's air (the hazards' glow behind their spikes, the thorns' bush), the ground the rest;
// the check's bare points.
TEST(GroundPainterTest, EveryHurtingBandLiesUnderInk)
{
    struct Bands
    {
        const char* level;
        std::vector<levelnumbers::Rect> bands;
    };
    const Bands levels[] = {
        {"level1", {std::begin(levelnumbers::level1::hazards::Bands), std::end(levelnumbers::level1::hazards::Bands)}},
        {"level2-1", {std::begin(levelnumbers::forest::Thorns), std::end(levelnumbers::forest::Thorns)}},
        {"level2-2", {std::begin(levelnumbers::cave::DeathBands), std::end(levelnumbers::cave::DeathBands)}},
    };
    for (const Bands& level : levels)
    {
        const LevelLayout layout = LevelLayout::of(level.level);
        const PaintedGround ground(layout);
        for (const levelnumbers::Rect& band : level.bands)
        {
            const float left = band.x - band.width / 2.f;
            const float top = band.y - band.height / 2.f;
            int bare = 0;
            int samples = 0;
            std::string example;
            for (float y = top + 0.5f; y < std::min(top + band.height, 1.f * layout.worldHeight()); y += 1.f)
                for (float x = left + 0.5f; x < left + band.width; x += 1.f)
                {
                    ++samples;
                    // As the check: ground or a mark on the point or 3 px from it across or down (a corner both).
                    const auto inks = [&](float px, float py) { return ground.groundOrHazard(px, py); };
                    const bool inked = inks(x, y) || inks(x - 3.f, y) || inks(x + 3.f, y) || inks(x, y + 3.f) ||
                                       inks(x + 3.f, y + 3.f);
                    if (!inked && bare++ == 0)
                        example = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
                }
            EXPECT_EQ(bare, 0) << level.level << " band at (" << band.x << ", " << band.y << "): " << bare << " of "
                               << samples << " px under no ink, the first at " << example;
        }
    }
}

// The giant spider's thread is its own picture, which goes with it: the cave paints nothing in the air between the
// corridor's floor and the spider's body.
TEST(GroundPainterTest, TheCavePaintsNoThreadOverTheGiantSpider)
{
    namespace spider = levelnumbers::cave::spider;
    const LevelLayout layout = LevelLayout::of("level2-2");
    const PaintedGround ground(layout);
    int painted = 0;
    for (float x = spider::Body.x - 8.f + 0.5f; x < spider::Body.x + 8.f; x += 1.f)
        for (float y = spider::ThreadTop + 0.5f; y < spider::Body.y - spider::Body.height / 2.f; y += 1.f)
            if (!testsupport::solidAt(layout, x, y) && ground(x, y).a > 0)
                ++painted;
    EXPECT_EQ(painted, 0) << "px painted in the air over the spider";
}

// The forest's thorn bushes stand on their ledges: in every column of a bush, its ink reaches down to the ledge's top
// without a row of air between them.
TEST(GroundPainterTest, EachThornBushStandsOnItsLedge)
{
    const LevelLayout layout = LevelLayout::of("level2-1");
    const PaintedGround ground(layout);
    for (const levelnumbers::Rect& bush : levelnumbers::forest::Thorns)
    {
        int air = 0;
        float ledge = NAN;
        std::string example;
        for (float x = bush.x - bush.width / 2.f + 4.5f; x < bush.x + bush.width / 2.f - 4.f; x += 1.f)
        {
            float y = bush.y + 0.5f;
            while (y < layout.worldHeight() && !testsupport::solidAt(layout, x, y))
            {
                if (ground(x, y).a == 0 && air++ == 0)
                    example = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
                y += 1.f;
            }
            ledge = y - 0.5f;
        }
        EXPECT_EQ(air, 0) << "bush at (" << bush.x << ", " << bush.y << "), its ledge's top at " << ledge << ": " << air
                          << " px of air between them, the first at " << example;
    }
}

bool watery(datagen::Rgba c)
{
    return c.a == 255 && c.b > c.r + 40;
}

// The first level's river is water where the trunks float, its surface across their pictures (a trunk shows half in
// it), from the river's head to its end and down to its bed, with the air above it; the banks stay earth.
TEST(GroundPainterTest, TheFirstLevelsTrunksFloatOnWater)
{
    namespace River = levelnumbers::level1::river;
    const LevelLayout layout = LevelLayout::of("level1");
    const PaintedGround ground(layout);
    const float bed = River::BedBandY + River::BedBandHeight / 2.f;
    // Every column of the lane: its surface, water down to the hazard's spikes at the bed.
    float highest = INFINITY;
    float lowest = -INFINITY;
    int dry = 0;
    std::string example;
    for (float x = River::Head + 0.5f; x < River::End; x += 2.f)
    {
        float surface = River::Lane - 40.f;
        while (surface < bed && !watery(ground(x, surface)))
            surface += 1.f;
        highest = std::min(highest, surface);
        lowest = std::max(lowest, surface);
        for (float y = surface; y < bed - River::BedBandHeight; y += 1.f)
            if (!watery(ground(x, y)) && dry++ == 0)
                example = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
    }
    EXPECT_EQ(dry, 0) << "px under the surface without water, the first at " << example;
    EXPECT_LE(lowest - highest, 1.f) << "the surface is not level";
    // The trunks' pictures, centred on the lane: the surface crosses the middle half of each one's ink.
    for (const char* trunk : {"Trunk", "Wood"})
    {
        const auto& rows = datagen::AssetTable::standard().rows();
        const auto row = std::find_if(rows.begin(), rows.end(),
                                      [&](const datagen::AssetRow& r)
                                      { return std::find(r.names.begin(), r.names.end(), trunk) != r.names.end(); });
        ASSERT_NE(row, rows.end()) << trunk;
        const testsupport::Ink ink = testsupport::Ink::of(datagen::PictureProducer::picture(*row));
        const float top = River::Lane - static_cast<float>(row->height) / 2.f + static_cast<float>(ink.top);
        const float bottom = River::Lane - static_cast<float>(row->height) / 2.f + static_cast<float>(ink.bottom + 1);
        const float quarter = (bottom - top) / 4.f;
        EXPECT_GE(highest, top + quarter) << trunk << " drawn from y " << top << " to " << bottom;
        EXPECT_LE(lowest, bottom - quarter) << trunk << " drawn from y " << top << " to " << bottom;
    }
    // No water over either bank, nor beyond the river's ends.
    for (const float x : {River::Head - 2.5f, River::End + 2.5f})
        for (float y = River::Lane - 40.f; y < bed; y += 1.f)
            EXPECT_FALSE(watery(ground(x, y))) << x << ", " << y;
}

/// Whether a hazard's or thorns' mark of the layout lies within margin of (x, y).
bool nearHazard(const LevelLayout& layout, float x, float y, float margin)
{
    return std::any_of(layout.marks().begin(), layout.marks().end(),
                       [&](const datagen::PaintedMark& m)
                       {
                           return (m.kind == datagen::MarkKind::Hazard || m.kind == datagen::MarkKind::Thorns) &&
                                  near(x, y, m.x, m.y, m.width, m.height, margin);
                       });
}

/// Whether the layout's ground holds every point within margin of (x, y), or none.
bool solidAround(const LevelLayout& layout, float x, float y, float margin, bool every)
{
    for (const float dx : {-margin, 0.f, margin})
        for (const float dy : {-margin, 0.f, margin})
            if (testsupport::solidAt(layout, x + dx, y + dy) != every)
                return false;
    return true;
}

// Each side view's ground picture and band has a mask of its size whose ink the picture inks too: ground over the
// layout's ground (its pieces and the solids its level places), a hazard over its hazards' and thorns' marks and
// clear elsewhere, over the decor (the stairway's wall, the river's water, the cave's thread) as over the air. Away
// from edges by 6 px, as the quarter-size pictures round them.
TEST(GroundPainterTest, EachGroundPicturesMaskHoldsItsGroundAndHazardsApartFromTheDecor)
{
    constexpr float Margin = 6.f;
    for (const std::string& name : paintedOnGround())
    {
        const LevelLayout layout = LevelLayout::of(name);
        const PaintedGround ground(layout);
        ASSERT_EQ(ground.pictureMasks().size(), ground.pictures().size()) << name;
        ASSERT_EQ(ground.bandMasks().size(), ground.bands().size()) << name;
        // Pixel by pixel, what a mask inks its picture inks.
        int unshown = 0;
        for (const auto* list : {&ground.pictures(), &ground.bands()})
            for (std::size_t i = 0; i < list->size(); ++i)
            {
                const Painted& picture = (*list)[i];
                const Painted& mask = list == &ground.pictures() ? ground.pictureMasks()[i] : ground.bandMasks()[i];
                EXPECT_TRUE(GroundPainter::masked(layout, picture.first)) << name << " " << picture.first.file;
                ASSERT_EQ(mask.second.width(), picture.second.width()) << name << " " << picture.first.file;
                ASSERT_EQ(mask.second.height(), picture.second.height()) << name << " " << picture.first.file;
                for (int y = 0; y < mask.second.height(); ++y)
                    for (int x = 0; x < mask.second.width(); ++x)
                    {
                        const datagen::Rgba m = mask.second.at(x, y);
                        EXPECT_TRUE(m.a == 0 || m == GroundPainter::MaskGround || m == GroundPainter::MaskHazard);
                        unshown += m.a > 0 && picture.second.at(x, y).a == 0 ? 1 : 0;
                    }
            }
        EXPECT_EQ(unshown, 0) << name << ": mask px over none of its picture's ink";
        // Point by point over the world.
        int missed = 0;
        int strayGround = 0;
        int strayHazard = 0;
        int decor = 0;
        std::string example;
        for (float y = 4.5f; y < layout.worldHeight(); y += 16.f)
            for (float x = 4.5f; x < layout.worldWidth(); x += 16.f)
            {
                const std::string at = " (" + std::to_string(x) + ", " + std::to_string(y) + ")";
                const bool hazard = nearHazard(layout, x, y, Margin);
                if (solidAround(layout, x, y, Margin, true))
                {
                    if (!ground.ground(x, y) && missed++ == 0)
                        example += " ground missed at" + at;
                }
                else if (solidAround(layout, x, y, Margin, false))
                {
                    if (ground.ground(x, y) && strayGround++ == 0)
                        example += " ground over the air at" + at;
                    if (!hazard && ground.groundOrHazard(x, y) && strayHazard++ == 0)
                        example += " a hazard over the air at" + at;
                    decor += !hazard && ground(x, y).a > 0 ? 1 : 0;
                }
            }
        EXPECT_EQ(missed + strayGround + strayHazard, 0)
            << name << ": " << missed << " points of ground unmasked, " << strayGround << " of the air masked as "
            << "ground, " << strayHazard << " as a hazard;" << example;
        // The sections that paint decor behind their ground show it where their masks ink nothing.
        if (name == "level3Stairs" || name == "level1")
        {
            EXPECT_GT(decor, 1000) << name << ": points of decor shown, none ground";
        }
    }
}

// Each band of hazard or thorns shows as a hazard on its mask over the air of it, and as ground where it lies in it.
TEST(GroundPainterTest, HazardMarksAreMaskedAsHazardsOverTheAir)
{
    for (const std::string& name : paintedOnGround())
    {
        const LevelLayout layout = LevelLayout::of(name);
        const PaintedGround ground(layout);
        for (const datagen::PaintedMark& mark : layout.marks())
        {
            if (mark.kind != datagen::MarkKind::Hazard && mark.kind != datagen::MarkKind::Thorns)
                continue;
            int unmasked = 0;
            int points = 0;
            for (float y = std::max(0.f, mark.y) + 2.5f;
                 y < std::min(mark.y + mark.height, 1.f * layout.worldHeight()) - 2.f; y += 2.f)
                for (float x = mark.x + 2.5f; x < mark.x + mark.width - 2.f; x += 2.f)
                {
                    ++points;
                    unmasked += ground.groundOrHazard(x, y) ? 0 : 1;
                }
            EXPECT_EQ(unmasked, 0) << name << " mark at " << mark.x << ", " << mark.y << ": " << unmasked << " of "
                                   << points << " points unmasked";
        }
    }
}

// A section without masks: a room seen from above (its pictures are wholly its floor) writes none.
TEST(GroundPainterTest, ARoomSeenFromAboveHasNoMask)
{
    const LevelLayout layout = LevelLayout::of("mirror");
    for (const PaintedElement& element : GroundPainter::elements(layout))
        EXPECT_FALSE(GroundPainter::masked(layout, element)) << element.file;
    const LevelLayout stairway = LevelLayout::of("level3Stairs");
    for (const PaintedElement& element : GroundPainter::elements(stairway))
        EXPECT_EQ(GroundPainter::masked(stairway, element), element.zone >= 0) << element.file;
}

// The first level's river meets its banks: its surface beside each bank is level with the bank's edge, drawn and
// solid, so that no water stands in the air beside a bank.
TEST(GroundPainterTest, TheFirstLevelsRiverIsLevelWithItsBanksEdges)
{
    namespace River = levelnumbers::level1::river;
    const LevelLayout layout = LevelLayout::of("level1");
    const PaintedGround ground(layout);
    // The first row from above the lane down at x where hit holds.
    const auto firstRow = [](float x, const auto& hit)
    {
        float y = River::Lane - 40.5f;
        while (y < 3600.f && !hit(x, y))
            y += 1.f;
        return y;
    };
    const struct
    {
        const char* bank;
        float river;
        float side;
    } banks[] = {{"the near bank", River::Head + 2.5f, River::Head - 2.5f},
                 {"the far bank", River::End - 2.5f, River::End + 2.5f}};
    for (const auto& bank : banks)
    {
        const float surface = firstRow(bank.river, [&](float x, float y) { return watery(ground(x, y)); });
        const float drawn = firstRow(bank.side, [&](float x, float y) { return ground(x, y).a == 255; });
        const float solid = firstRow(bank.side, [&](float x, float y) { return testsupport::solidAt(layout, x, y); });
        EXPECT_NEAR(surface, drawn, 1.f) << bank.bank << ": the water's surface at y " << surface
                                         << ", the drawn bank's top at " << drawn;
        EXPECT_NEAR(surface, solid, 1.f) << bank.bank << ": the water's surface at y " << surface
                                         << ", the bank's solid top at " << solid;
    }
}

} // namespace
