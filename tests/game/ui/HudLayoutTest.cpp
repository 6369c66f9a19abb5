// HudLayout (layoutHud): where the head-up display puts its pieces, without a display; the generated arrow icons
// beside their count, measured on the generator's pictures and the game font's glyphs.
#include "game/ui/HudLayout.h"

#include "datagen/AssetTable.h"
#include "datagen/DataGenerator.h"
#include "datagen/PictureProducer.h"
#include "support/FontCharacters.h"
#include "support/Ink.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

const kinra::Vector2<float> Centre(5000.f, 1200.f);
const HudPictureSizes Sizes{30, 25, 40};

TEST(HudLayoutTest, HeartsFollowTheViewOnePerHealthPoint)
{
    const HudLayout layout = layoutHud(Centre, Sizes, 3, false, 10);
    ASSERT_EQ(layout.hearts.size(), 3u);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_FLOAT_EQ(layout.hearts[i].x, 4360.f + 30.f / 1.5f + 50.f * static_cast<float>(i));
        EXPECT_FLOAT_EQ(layout.hearts[i].y, 840.f + 12.f + 10.f) << "the height is halved as a whole number";
    }
}

TEST(HudLayoutTest, NoHealthNoHeart)
{
    EXPECT_TRUE(layoutHud(Centre, Sizes, 0, true, 1).hearts.empty());
    EXPECT_TRUE(layoutHud(Centre, Sizes, -3, true, 1).hearts.empty());
}

TEST(HudLayoutTest, WithoutTheBowNoArrowIconNorCount)
{
    EXPECT_FALSE(layoutHud(Centre, Sizes, 3, false, 10).showArrows);
}

TEST(HudLayoutTest, TheCountStaysPutWithTheFullOrTheEmptyIcon)
{
    for (int arrows : {0, 7})
    {
        SCOPED_TRACE(arrows);
        const HudLayout layout = layoutHud(Centre, Sizes, 3, true, arrows);
        EXPECT_TRUE(layout.showArrows);
        EXPECT_EQ(layout.fullArrowIcon, arrows != 0);
        EXPECT_FLOAT_EQ(layout.arrowIcon.x, 4360.f + 250.f);
        EXPECT_FLOAT_EQ(layout.arrowIcon.y, 840.f + 40.f / 1.75f);
        EXPECT_FLOAT_EQ(layout.arrowCount.x, 4360.f + 225.f);
        EXPECT_FLOAT_EQ(layout.arrowCount.y, 840.f + 20.f);
    }
    const HudLayout moved = layoutHud(kinra::Vector2<float>(640.f, 360.f), Sizes, 3, true, 0);
    EXPECT_FLOAT_EQ(moved.arrowCount.x, 225.f);
    EXPECT_FLOAT_EQ(moved.fpsCounter.x, 1200.f);
    EXPECT_FLOAT_EQ(moved.fpsCounter.y, 15.f);
}

// The generated icons, centred where the layout puts them, draw no pixel over the count: every count of one or two
// digits, in the face the generator copies as the game font, ends a few pixels left of the icon, on the rows the icon
// spans. SFML places a text's first baseline one character size below its position.
TEST(HudLayoutTest, TheCountSitsBesideTheGeneratedArrowIconsClearOfThem)
{
    constexpr float Space = 3.f;
    const testsupport::FontCharacters font(datagen::DataGenerator::GameFontPath);
    ASSERT_TRUE(font.loaded()) << datagen::DataGenerator::GameFontPath;
    const float characterSize = static_cast<float>(ArrowCountCharacterSize);
    for (const char* file : {"Asset/Interface/Hud/arrow.png", "Asset/Interface/Hud/arrowEmpty.png"})
    {
        const datagen::AssetRow* row =
            datagen::AssetTable::standard().find(std::string(datagen::AssetTable::DataPrefix) + file);
        ASSERT_NE(row, nullptr) << file;
        const datagen::Canvas picture = datagen::PictureProducer::picture(*row);
        const testsupport::Ink drawn = testsupport::Ink::of(picture);
        ASSERT_LE(drawn.left, drawn.right) << file << " draws nothing";
        const HudPictureSizes sizes{Sizes.heartWidth, Sizes.heartHeight, picture.height()};
        for (int arrows = 0; arrows < 100; ++arrows)
        {
            const HudLayout layout = layoutHud(Centre, sizes, 3, true, arrows);
            // The icon is centred on its position.
            const float iconLeft = layout.arrowIcon.x - static_cast<float>(picture.width()) / 2.f;
            const float iconTop = layout.arrowIcon.y - static_cast<float>(picture.height()) / 2.f;
            const testsupport::FontCharacters::Ink ink = font.inkOf(std::to_string(arrows), characterSize);
            const float baseline = layout.arrowCount.y + characterSize;
            EXPECT_GE(iconLeft + static_cast<float>(drawn.left), layout.arrowCount.x + ink.right + Space)
                << file << ", " << arrows << " arrows";
            EXPECT_LT(baseline + ink.top, iconTop + static_cast<float>(drawn.bottom + 1))
                << file << ", " << arrows << " arrows: the count is not beside the icon";
            EXPECT_GT(baseline + ink.bottom, iconTop + static_cast<float>(drawn.top))
                << file << ", " << arrows << " arrows: the count is not beside the icon";
        }
    }
}

} // namespace
