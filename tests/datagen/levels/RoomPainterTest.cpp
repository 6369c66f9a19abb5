// The mirror room painted from above: each screen's picture is floor wherever no wall is (nothing of the far layer
// shows through the room), its walls read darker than its floor, and the ground around the room is one plain colour.
#include "datagen/levels/RoomPainter.h"

#include "datagen/levels/GroundPainter.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{

using datagen::GroundPainter;
using datagen::LevelLayout;
using datagen::PaintedElement;

float luminance(const datagen::Rgba& c)
{
    return 0.2126f * static_cast<float>(c.r) + 0.7152f * static_cast<float>(c.g) + 0.0722f * static_cast<float>(c.b);
}

/// A painted point of a screen at (zx, zy), in drawn pixels of the world.
struct WorldPoint
{
    float x;
    float y;
};

WorldPoint worldOf(float x, float y, int zx, int zy)
{
    return WorldPoint{static_cast<float>(zx) + x * GroundPainter::Scale,
                      static_cast<float>(zy) + y * GroundPainter::Scale};
}

/// Whether p lies within margin of the box (inside it by -margin when margin is negative).
bool within(const WorldPoint& p, float left, float top, float width, float height, float margin)
{
    return p.x > left - margin && p.x < left + width + margin && p.y > top - margin && p.y < top + height + margin;
}

bool nearWall(const LevelLayout& layout, const WorldPoint& p, float margin)
{
    return std::any_of(layout.rects().begin(), layout.rects().end(),
                       [&](const datagen::GroundRect& r) { return within(p, r.x, r.y, r.width, r.height, margin); });
}

bool nearMark(const LevelLayout& layout, const WorldPoint& p, float margin)
{
    return std::any_of(layout.marks().begin(), layout.marks().end(),
                       [&](const datagen::PaintedMark& m) { return within(p, m.x, m.y, m.width, m.height, margin); });
}

TEST(RoomPainterTest, ScreensAreOpaqueFloorWithDarkerWallsAndThePlainGroundAround)
{
    const LevelLayout layout = LevelLayout::of("mirror");
    ASSERT_EQ(layout.look(), datagen::GroundLook::RoomFromAbove);
    int screens = 0;
    for (const PaintedElement& element : GroundPainter::elements(layout))
    {
        const datagen::Canvas picture = GroundPainter::paint(layout, element);
        if (element.zone < 0)
        {
            // The ground around the room: opaque, one colour.
            for (int y = 0; y < picture.height(); y += 7)
                for (int x = 0; x < picture.width(); x += 7)
                    ASSERT_EQ(picture.at(x, y), picture.at(0, 0)) << element.file;
            EXPECT_EQ(picture.at(0, 0).a, 255);
            continue;
        }
        ++screens;
        float wall = 0.f, floor = 0.f;
        int walls = 0, floors = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
            {
                ASSERT_EQ(picture.at(x, y).a, 255) << element.file << " at " << x << "," << y;
                const WorldPoint p =
                    worldOf(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, element.x, element.y);
                if (nearWall(layout, p, -12.f))
                {
                    wall += luminance(picture.at(x, y));
                    ++walls;
                }
                else if (!nearWall(layout, p, 12.f) && !nearMark(layout, p, 12.f))
                {
                    floor += luminance(picture.at(x, y));
                    ++floors;
                }
            }
        ASSERT_GT(walls, 100) << element.file;
        ASSERT_GT(floors, 1000) << element.file;
        EXPECT_GE(floor / static_cast<float>(floors) - wall / static_cast<float>(walls), 60.f) << element.file;
    }
    EXPECT_EQ(screens, 2);
}

} // namespace
