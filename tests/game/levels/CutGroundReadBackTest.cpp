// ScreenCutter and SectionWriter read back through LevelSection::loadColliders: every cut piece comes back as one
// collider with its points in world coordinates within 0.01.
#include "levels/support/LevelGround.h"
#include "support/GameStateSupport.h"

#include "Physics/PhysicManager.h"
#include "datagen/levels/LevelLayout.h"
#include "datagen/levels/ScreenCutter.h"
#include "datagen/levels/SectionWriter.h"
#include "game/states/LevelSection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

namespace
{

using datagen::LevelLayout;
using datagen::Point2;

/// Whether the collider has exactly the piece's points, in any order, within 0.01.
bool samePoints(const std::vector<kinra::Vector2<float>>& collider, const std::vector<Point2>& piece)
{
    // The search below only goes from the piece's points to the collider's, so without equal
    // counts a collider with an extra point would pass.
    if (collider.size() != piece.size())
        return false;
    for (const Point2& point : piece)
    {
        bool found = false;
        // The tolerance holds for each axis on its own: a point 0.008 off in both x and y still
        // matches, though it lies about 0.011 away.
        for (const auto& other : collider)
            found = found || (std::fabs(other.x - point.x) <= 0.01f && std::fabs(other.y - point.y) <= 0.01f);
        if (!found)
            return false;
    }
    return true;
}

TEST(CutGroundReadBackTest, EveryPieceComesBackAsOneColliderWhereItWasDesigned)
{
    kinra::PhysicManager::destroyInstance();
    testsupport::DataTree tree;
    LevelLayout layout("cut", 2560, 1440);
    layout.addGrid(2, 2);
    layout.finishZones();
    // The grid makes screens of 1280 x 720. The seam runs from x 1200 to 1400 and is cut at 1280,
    // the edge ends exactly on that border and gives nothing beyond it, and the corner polygon
    // surrounds (1280, 720), where the four screens meet.
    layout.addRect("seam", 1200, 600, 200, 100);
    layout.addRect("sliver", 100, 300, 400, 0.6f);
    layout.addRect("edge", 1270, 100, 10, 50);
    layout.addPolygon("corner", {{1200, 650}, {1230, 780}, {1380, 800}, {1350, 600}});
    layout.addPolygon("slope", {{100.25f, 1000}, {900.5f, 900.75f}, {900.5f, 1300}, {100.25f, 1300}});

    std::string text;
    datagen::SectionWriter writer("cut");
    writer.add("physic_group_id", 3);
    writer.add("element_count", 0);
    writer.add("svg_count", static_cast<int>(layout.zones().size()));
    std::vector<std::vector<Point2>> expected;
    for (std::size_t j = 0; j < layout.zones().size(); ++j)
    {
        const auto& zone = layout.zones()[j];
        const auto pieces = datagen::ScreenCutter::cut(layout, zone);
        const std::string file = "screen" + std::to_string(j) + ".svg";
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before loadColliders needs it.
        std::ofstream(tree.workingDirectory() / file) << datagen::SectionWriter::svgText(pieces);
        const std::string key = "svg_" + std::to_string(j) + "_";
        writer.add(key + "x", zone.x);
        writer.add(key + "y", zone.y);
        writer.add(key + "direction", zone.direction);
        writer.add(key + "file", file);
        for (const auto& piece : pieces)
        {
            std::vector<Point2> points = piece.points;
            // A rectangular piece is described by its place and size, so its four corners are
            // built here for the comparison by points.
            if (piece.isRect)
                points = {{piece.x, piece.y},
                          {piece.x + piece.width, piece.y},
                          {piece.x + piece.width, piece.y + piece.height},
                          {piece.x, piece.y + piece.height}};
            // Pieces are relative to their screen. The seam's right part starts at x 0 in a screen
            // at 1280 and so belongs at 1280 in the world.
            for (Point2& point : points)
                point = Point2{point.x + static_cast<float>(zone.x), point.y + static_cast<float>(zone.y)};
            expected.push_back(points);
        }
    }
    ASSERT_TRUE(writer.text(text));
    // Seam: two; sliver: none; edge: one; corner: four; slope: one.
    ASSERT_EQ(expected.size(), 8u);

    const auto section = LevelSection::fromText(text);
    EXPECT_TRUE(section->loadColliders());
    const testsupport::GroundShapes ground(3);
    EXPECT_EQ(ground.notConvex(), 0);
    // With equal counts, finding every expected piece below also leaves no room for a stray
    // collider.
    ASSERT_EQ(ground.shapes().size(), expected.size());
    for (const auto& piece : expected)
    {
        bool found = false;
        for (const auto& collider : ground.shapes())
            found = found || samePoints(collider, piece);
        EXPECT_TRUE(found) << "piece at " << piece.front().x << "," << piece.front().y;
    }
    // This point lies right on the cut through the seam, so the two parts must meet without a gap.
    // The next one lies within the sliver's 0.6 px, which is open because the cutter drops it.
    EXPECT_TRUE(ground.solidAt(1280, 650));
    EXPECT_FALSE(ground.solidAt(300, 300.3f));
    section->unloadColliders();
    kinra::PhysicManager::destroyInstance();
}

} // namespace
