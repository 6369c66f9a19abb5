#include "datagen/levels/GroundPainter.h"

#include "datagen/LevelProducer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <utility>

namespace
{

using datagen::GroundPainter;
using datagen::LevelLayout;
using datagen::PaintedElement;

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
            EXPECT_LE(element.width / 4, GroundPainter::MaxSide) << name << " " << element.file;
            EXPECT_LE(element.height / 4, GroundPainter::MaxSide) << name << " " << element.file;
            if (element.file.rfind("ground", 0) == 0)
            {
                EXPECT_EQ(element.depth, 100);
                EXPECT_EQ(element.width, 1280);
                EXPECT_EQ(element.height, 720);
                const auto& zone = layout.zones().at(static_cast<std::size_t>(element.zone));
                EXPECT_EQ(element.x, zone.x);
                EXPECT_EQ(element.y, zone.y);
                EXPECT_EQ(element.file, "ground" + std::to_string(element.zone) + ".png");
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

/// The painted ground of the layout at a world point: its screen's picture, painted once and kept.
class GroundAt
{
public:
    explicit GroundAt(const LevelLayout& layout) : m_layout(layout)
    {
        for (const PaintedElement& element : GroundPainter::elements(layout))
            if (element.zone >= 0)
                m_pictures.emplace_back(element, GroundPainter::paint(layout, element));
    }

    datagen::Rgba operator()(float x, float y) const
    {
        for (const auto& picture : m_pictures)
        {
            const PaintedElement& element = picture.first;
            if (x >= element.x && y >= element.y && x < element.x + element.width && y < element.y + element.height)
                return picture.second.at(static_cast<int>((x - element.x) / GroundPainter::Scale),
                                         static_cast<int>((y - element.y) / GroundPainter::Scale));
        }
        return datagen::Rgba{};
    }

    const std::vector<std::pair<PaintedElement, datagen::Canvas>>& pictures() const { return m_pictures; }

private:
    const LevelLayout& m_layout;
    std::vector<std::pair<PaintedElement, datagen::Canvas>> m_pictures;
};

// A section with far layers has them cover every view; one without paints an opaque ground on every screen.
TEST(GroundPainterTest, FarLayersCoverEveryView)
{
    for (const std::string& name : datagen::LevelProducer::sectionNames())
    {
        const LevelLayout layout = LevelLayout::of(name);
        const auto elements = GroundPainter::elements(layout);
        if (layout.farLayers().empty())
        {
            const GroundAt ground(layout);
            EXPECT_EQ(ground.pictures().size(), layout.zones().size()) << name;
            for (const auto& picture : ground.pictures())
                EXPECT_TRUE(opaque(picture.second)) << name << " " << picture.first.file;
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
    const GroundAt ground(layout);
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
    const GroundAt ground(layout);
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

} // namespace
