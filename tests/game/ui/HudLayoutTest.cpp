// HudLayout (layoutHud): where the head-up display puts its pieces, without a display.
#include "game/ui/HudLayout.h"

#include <gtest/gtest.h>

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

} // namespace
