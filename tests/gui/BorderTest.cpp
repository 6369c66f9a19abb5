/*
 * Checks how a Border files its eight pieces and where it places them. Pieces are keyed by one-bit
 * flags, corners at 1, 4, 16 and 64 and edges at 2, 8, 32 and 128; placePiece turns a flag, an
 * element size and a texture size into a scale and a centre. Tables of hand-worked numbers drive
 * the geometry tests. The later tests cover the border as an option held by a widget and the
 * refusal of bad angles.
 */
#include "gui/Border.h"

#include "support/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

using kinra::Vector2;
using ombel::Border;
using testsupport::expectVector;

TEST(BorderTest, CornersAndEdgesAreFiledClockwiseTurningByARightAngle)
{
    struct Case
    {
        bool corners;
        unsigned char first;
        float firstRotation;
        std::vector<std::pair<unsigned char, float>> expected;
    };
    // The next flag clockwise is the previous one times 4, wrapping within its own family: corners
    // from 16 run 16, 64, 1, 4. Each step adds 90 to the first angle, so 10 ends at 280.
    const Case cases[] = {
        {true, 1, 0.f, {{1, 0.f}, {4, 90.f}, {16, 180.f}, {64, 270.f}}},
        {true, 16, 10.f, {{16, 10.f}, {64, 100.f}, {1, 190.f}, {4, 280.f}}},
        {false, 2, 0.f, {{2, 0.f}, {8, 90.f}, {32, 180.f}, {128, 270.f}}},
        {false, 128, 0.f, {{128, 0.f}, {2, 90.f}, {8, 180.f}, {32, 270.f}}},
    };
    for (const Case& c : cases)
    {
        Border border;
        if (c.corners)
            border.setCorners("piece", c.first, c.firstRotation);
        else
            border.setEdges("piece", c.first, c.firstRotation);
        EXPECT_EQ(border.areCornersSet(), c.corners);
        EXPECT_EQ(border.areEdgesSet(), !c.corners);
        ASSERT_EQ(border.getPieces().size(), 4u);
        for (const auto& [flag, rotation] : c.expected)
        {
            EXPECT_EQ(border.getPieceImage(flag), "piece") << int(flag);
            EXPECT_FLOAT_EQ(border.getPieces().at(flag).rotation, rotation) << int(flag);
        }
    }
}

TEST(BorderTest, PiecesAreScaledAndCentredAroundTheElement)
{
    // Element 200 x 100, pieces 1 pixel thick by default: here 10; texture 20 x 5.
    Border border(10, sf::Color::Black, 0);
    const Vector2<float> size(200.f, 100.f);
    const Vector2<float> texture(20.f, 5.f);
    struct Case
    {
        unsigned char flag;
        float scaleX, scaleY, centreX, centreY;
    };
    // Corners scale to thickness over texture, 10 / 20 = 0.5 and 10 / 5 = 2. An edge stretches
    // along its side: 200 / 20 = 10 for the top, 100 / 5 = 20 for the sides. Centres lie half a
    // thickness outside the element, hence -5, 205 and 105.
    const Case cases[] = {
        {1, 0.5f, 2.f, -5.f, -5.f},    {4, 0.5f, 2.f, 205.f, -5.f},  {16, 0.5f, 2.f, 205.f, 105.f},
        {64, 0.5f, 2.f, -5.f, 105.f},  {2, 10.f, 2.f, 100.f, -5.f},  {32, 10.f, 2.f, 100.f, 105.f},
        {128, 0.5f, 20.f, -5.f, 50.f}, {8, 0.5f, 20.f, 205.f, 50.f},
    };
    for (const Case& c : cases)
    {
        const Border::Placement placement = border.placePiece(c.flag, size, texture);
        expectVector(placement.scale, c.scaleX, c.scaleY, "scale of " + std::to_string(c.flag));
        expectVector(placement.centre, c.centreX, c.centreY, "centre of " + std::to_string(c.flag));
    }
}

TEST(BorderTest, EdgesFiledTogetherSwapAxesWhenAnEdgeOfTheOtherAxisIsUnrotated)
{
    const Vector2<float> size(200.f, 100.f);
    const Vector2<float> texture(20.f, 5.f);
    Border border(10, sf::Color::Black, 0);
    border.setEdges("edge", 2, 0.f); // 2 at 0, 8 at 90, 32 at 180, 128 at 270
    // No vertical edge is unrotated: the top and bottom keep their axes.
    expectVector(border.placePiece(2, size, texture).scale, 10.f, 2.f, "top");
    expectVector(border.placePiece(32, size, texture).scale, 10.f, 2.f, "bottom");
    // The top edge is unrotated: the sides swap to (S.y / H, T / W).
    expectVector(border.placePiece(128, size, texture).scale, 20.f, 0.5f, "left");
    expectVector(border.placePiece(8, size, texture).scale, 20.f, 0.5f, "right");

    Border sides(10, sf::Color::Black, 0);
    sides.setEdges("edge", 128, 0.f); // 128 at 0: the top and bottom swap to (T / H, S.x / W)
    expectVector(sides.placePiece(2, size, texture).scale, 2.f, 10.f, "top beside an unrotated left edge");

    Border single(10, sf::Color::Black, 0);
    single.setPiece("edge", 2, 0.f);
    // After setEdges an unrotated top would make this side swap; setPiece leaves it at 10 / 20 and
    // 100 / 5.
    single.setPiece("edge", 8, 0.f);
    expectVector(single.placePiece(8, size, texture).scale, 0.5f, 20.f, "pieces filed one by one never swap");
}

TEST(BorderTest, DotsAndDashesStepBySixFromASignedMargin)
{
    struct Case
    {
        int extent;
        int first, last;
        std::size_t count;
    };
    // The rows fit a margin of half of (extent - 12) rem 4, cut toward zero. For 103 that is 91
    // rem 4 = 3, margin 1: steps run from -1 while below 104 and end at 101. The remainder keeps
    // the sign of the dividend, which is how a short extent gets a negative margin.
    const Case cases[] = {
        {100, 0, 96, 17},                  // margin 0
        {101, 0, 96, 17},                  // 89 rem 4 = 1: margin 0
        {102, -1, 101, 18},                // 90 rem 4 = 2: margin 1, up to below 103
        {103, -1, 101, 18}, {10, 1, 7, 2}, // -2 rem 4 = -2: margin -1, from 1 while below 9
    };
    for (const Case& c : cases)
    {
        const std::vector<int> positions = Border::stepPositions(0, c.extent);
        ASSERT_EQ(positions.size(), c.count) << c.extent;
        EXPECT_EQ(positions.front(), c.first) << c.extent;
        EXPECT_EQ(positions.back(), c.last) << c.extent;
        for (std::size_t i = 1; i < positions.size(); ++i)
            EXPECT_EQ(positions[i] - positions[i - 1], 6) << c.extent;
    }
}

TEST(BorderTest, AFrameStartsAtTheOriginWithOrWithoutAParent)
{
    testsupport::Panel parent("parent", Vector2<float>(1.f, 1.f), Vector2<float>(), false);
    // The parent takes the child over once addChild succeeds, so the test does not delete it.
    auto* child = new testsupport::Leaf("child");
    ASSERT_TRUE(parent.addChild(child));
    expectVector(Border::frameOrigin(*child, Vector2<float>(100.f, 50.f)), 0.f, 0.f, "child of a container");
    expectVector(Border::frameOrigin(parent, Vector2<float>(100.f, 50.f)), 0.f, 0.f, "parentless");
}

TEST(BorderTest, AddOptionReplacesTheBorder)
{
    testsupport::Leaf leaf("leaf");
    Border* first = leaf.addOption();
    ASSERT_NE(first, nullptr);
    // Style 2 marks the first border. The second is recognised by its default style 0 and not by
    // its address, which an allocator may hand out again.
    first->setStyle(2);
    EXPECT_EQ(leaf.getOption("border"), first);
    Border* second = leaf.addOption();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(leaf.getOption("border"), second);
    EXPECT_EQ(second->getStyle(), 0);
    EXPECT_EQ(second->getThickness(), 1);
    EXPECT_EQ(second->getColor().toInteger(), sf::Color::Black.toInteger());
    leaf.clearOptions();
    EXPECT_EQ(leaf.getOption("border"), nullptr);
}

TEST(BorderTest, NonFiniteRotationsAreRefused)
{
    Border border;
    // A NaN would spread through any transform computed from it, so the call is dropped whole and
    // the image is not filed either.
    border.setPiece("piece", 1, NAN);
    EXPECT_EQ(border.getPieceImage(1), "");
}

} // namespace
