/*
 * Tests how level shapes are cut into the pieces belonging to each 1280 by 720 screen. The tests
 * build a small grid layout, add rectangles or polygons in level coordinates, then cut it zone by
 * zone and check the pieces, which are in coordinates local to their screen. Shapes must be added
 * before the cut that is meant to see them. Polygon pieces also go through a shared check of
 * winding, convexity and bounds, and the last test calls the point clean-up directly.
 */
#include "datagen/levels/ScreenCutter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{

using datagen::CutPiece;
using datagen::LevelLayout;
using datagen::Point2;
using datagen::ScreenCutter;

// Shoelace sum, signed: positive when the points run clockwise with y down, negative the other
// way. The closing edge comes from the modulo.
float area(const std::vector<Point2>& points)
{
    float sum = 0.f;
    for (std::size_t i = 0; i < points.size(); ++i)
    {
        const Point2& a = points[i];
        const Point2& b = points[(i + 1) % points.size()];
        sum += a.x * b.y - b.x * a.y;
    }
    return sum / 2.f;
}

/// Every corner turns clockwise on screen (y down), none straight; every point inside the screen.
void expectTidyConvex(const CutPiece& piece)
{
    // A failed ASSERT leaves only this helper, so the calling test still runs on.
    ASSERT_FALSE(piece.isRect);
    ASSERT_GE(piece.points.size(), 3u);
    for (std::size_t i = 0; i < piece.points.size(); ++i)
    {
        const Point2& a = piece.points[i];
        const Point2& b = piece.points[(i + 1) % piece.points.size()];
        const Point2& c = piece.points[(i + 2) % piece.points.size()];
        // The cross product of two successive edges is zero for a straight corner or a repeated
        // point, so the strict comparison rejects both.
        EXPECT_GT((b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x), 0.f) << piece.id << " corner " << i;
        EXPECT_GE(a.x, 0.f);
        EXPECT_LE(a.x, 1280.f);
        EXPECT_GE(a.y, 0.f);
        EXPECT_LE(a.y, 720.f);
    }
}

LevelLayout grid(int columns, int rows)
{
    LevelLayout layout("test", columns * 1280, rows * 720);
    layout.addGrid(columns, rows);
    layout.finishZones();
    return layout;
}

TEST(ScreenCutterTest, ARectangleAcrossASeamIsCutIntoBothScreens)
{
    LevelLayout layout = grid(2, 1);
    layout.addRect("floor", 1200, 600, 200, 100);
    const auto left = ScreenCutter::cut(layout, layout.zones()[0]);
    const auto right = ScreenCutter::cut(layout, layout.zones()[1]);
    ASSERT_EQ(left.size(), 1u);
    ASSERT_EQ(right.size(), 1u);
    EXPECT_TRUE(left[0].isRect);
    EXPECT_EQ(left[0].x, 1200.f);
    // The seam is at 1280: 1280 - 1200 leaves 80 here, and the other 120 start at x 0 of the right
    // screen.
    EXPECT_EQ(left[0].width, 80.f);
    EXPECT_EQ(right[0].x, 0.f);
    EXPECT_EQ(right[0].width, 120.f);
    EXPECT_EQ(right[0].y, 600.f);
    EXPECT_EQ(right[0].height, 100.f);
    EXPECT_EQ(right[0].id, "floor");
}

TEST(ScreenCutterTest, ASlantedPolygonOverFourScreensCornerKeepsItsAreaInConvexClockwisePieces)
{
    LevelLayout layout = grid(2, 2);
    // Counter-clockwise on screen in the layout: the cutter turns each piece.
    const std::vector<Point2> rock{{1200, 650}, {1230, 780}, {1380, 800}, {1350, 600}};
    layout.addPolygon("rock", rock);
    float total = 0.f;
    for (const auto& zone : layout.zones())
    {
        const auto pieces = ScreenCutter::cut(layout, zone);
        ASSERT_EQ(pieces.size(), 1u) << zone.x << "," << zone.y;
        expectTidyConvex(pieces[0]);
        // Signed areas are added, so a piece wound the wrong way would lower the total. Local
        // coordinates don't matter, as shifting a polygon keeps its area.
        total += area(pieces[0].points);
    }
    // Coordinates in hundredths: the area may move by the perimeter times half a hundredth.
    EXPECT_NEAR(total, std::fabs(area(rock)), 3.f);
}

TEST(ScreenCutterTest, SliversAndShapesOnAnEdgeLeaveNothingInTheScreenTheyOnlyTouch)
{
    LevelLayout layout = grid(2, 1);
    layout.addRect("thin", 100, 300, 400, 0.6f);
    layout.addRect("edge", 1270, 100, 10, 50);
    // Reaches only half a pixel past the seam, too little to make a piece on the right.
    layout.addPolygon("lip", {{1000, 400}, {1280.5f, 380}, {1280.5f, 460}, {1000, 440}});
    layout.addPolygon("onEdge", {{1200, 500}, {1280, 500}, {1280, 560}});
    const auto left = ScreenCutter::cut(layout, layout.zones()[0]);
    const auto right = ScreenCutter::cut(layout, layout.zones()[1]);
    ASSERT_EQ(left.size(), 3u);
    EXPECT_EQ(left[0].id, "edge");
    EXPECT_EQ(left[1].id, "lip");
    EXPECT_EQ(left[2].id, "onEdge");
    expectTidyConvex(left[1]);
    expectTidyConvex(left[2]);
    // The message is evaluated only on failure, so front() is never called on an empty list.
    EXPECT_TRUE(right.empty()) << right.front().id;
}

TEST(ScreenCutterTest, TidyDropsRepeatedAndCollinearPointsAndTurnsClockwise)
{
    // Seven points become four: 10.001 nearly repeats 10, while (10, 5) and (5, 0) lie on straight
    // sides.
    const auto tidy = ScreenCutter::tidy({{0, 0}, {0, 10}, {0, 10.001f}, {10, 10}, {10, 5}, {10, 0}, {5, 0}});
    const std::vector<Point2> expected{{10, 0}, {10, 10}, {0, 10}, {0, 0}};
    ASSERT_EQ(tidy.size(), 4u);
    // Same cycle, clockwise on screen.
    EXPECT_GT(area(tidy), 0.f);
    for (const Point2& corner : expected)
        EXPECT_TRUE(
            std::any_of(tidy.begin(), tidy.end(), [&](const Point2& p) { return p.x == corner.x && p.y == corner.y; }));
    EXPECT_TRUE(ScreenCutter::thin({{0, 0}, {100, 0}, {100, 0.5f}}));
    EXPECT_TRUE(ScreenCutter::thin({{0, 0}, {100, 0}}));
    EXPECT_FALSE(ScreenCutter::thin({{0, 0}, {2, 0}, {2, 2}, {0, 2}}));
}

} // namespace
