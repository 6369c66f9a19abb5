#include "datagen/levels/GroundPainter.h"

#include "datagen/LevelProducer.h"

#include <gtest/gtest.h>

#include <algorithm>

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

TEST(GroundPainterTest, FarLayersCoverEveryView)
{
    for (const std::string& name : datagen::LevelProducer::sectionNames())
    {
        const LevelLayout layout = LevelLayout::of(name);
        const auto elements = GroundPainter::elements(layout);
        ASSERT_FALSE(layout.farLayers().empty()) << name;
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
