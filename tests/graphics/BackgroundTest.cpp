/*
 * Checks a background's geometry, scrolling, animations and text form without drawing anything.
 * The static functions are tested with tables of plain numbers: tileAndArea() chooses sizes,
 * scroll() moves an offset, and pieces() turns a tile, an area and an offset into rectangles with
 * texture spans. The fixture tests then work on whole objects, with a hand-driven clock and
 * animations registered by name in the resource manager. Those names must be registered before a
 * background plays them or reads them back from text.
 */
#include "graphics/Background.h"

#include "Core/DataManager.h"
#include "Core/SFMLManager.h"
#include "graphics/Animation.h"
#include "graphics/AnimationControl.h"
#include "graphics/AnimationFrame.h"
#include "support/FrameClock.h"

#include <SFML/Graphics/Rect.hpp>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{

using ombel::Background;
using Piece = ombel::Background::Piece;

// Compares index by index, so the order of the pieces counts as well as their values.
void expectPieces(const std::vector<Piece>& actual, const std::vector<Piece>& expected)
{
    // Fatal, because the loop would otherwise index past the end of a shorter result. It leaves
    // only this helper; the caller goes on with its next case.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        SCOPED_TRACE("piece " + std::to_string(i));
        EXPECT_FLOAT_EQ(actual[i].left, expected[i].left);
        EXPECT_FLOAT_EQ(actual[i].top, expected[i].top);
        EXPECT_FLOAT_EQ(actual[i].right, expected[i].right);
        EXPECT_FLOAT_EQ(actual[i].bottom, expected[i].bottom);
        EXPECT_FLOAT_EQ(actual[i].uLeft, expected[i].uLeft);
        EXPECT_FLOAT_EQ(actual[i].uRight, expected[i].uRight);
        EXPECT_FLOAT_EQ(actual[i].vTop, expected[i].vTop);
        EXPECT_FLOAT_EQ(actual[i].vBottom, expected[i].vBottom);
    }
}

// One call of pieces() and its result. In a Piece, left to bottom are positions in the drawn area,
// while the u and v values are texture coordinates in pixels. The cases fill the fields by
// position, so their order here must not change.
struct PieceCase
{
    const char* name;
    sf::FloatRect rect;
    sf::Vector2f tile, area, offset;
    bool loopX, loopY, flipX, flipY;
    std::vector<Piece> expected;
};

// With a width of 200 and an x offset of 50, the main piece fills 0 to 150 from texture columns 50
// to 200. The spill fills 150 to 200 from columns 0 to 50, and is left out when x does not loop.
TEST(BackgroundPieces, SpansAndExtentsPerWrappingAndLoopingAxis)
{
    const sf::FloatRect rect(0.f, 0.f, 200.f, 100.f);
    const sf::Vector2f size(200.f, 100.f);
    // Less obvious rows: an offset equal to the width leaves a main piece of zero width, which is
    // kept in the list. Inside a sheet, spans start at the rectangle's left edge, so 64 + 50 =
    // 114, and the spill wraps back to 64, not to 0. Flips swap the ends of a span, 50 to 200
    // becoming 200 to 50, and leave positions alone. On the 1000 wide map, 50 + 200 does not reach
    // the end, so nothing wraps.
    const std::vector<PieceCase> cases = {
        {"no offset: the whole tile",
         rect,
         size,
         size,
         {0.f, 0.f},
         true,
         true,
         false,
         false,
         {{0, 0, 200, 100, 0, 200, 0, 100}}},
        {"x wraps and loops: main piece then x spill",
         rect,
         size,
         size,
         {50.f, 0.f},
         true,
         false,
         false,
         false,
         {{0, 0, 150, 100, 50, 200, 0, 100}, {150, 0, 200, 100, 0, 50, 0, 100}}},
        {"x wraps without looping: the rest stays empty",
         rect,
         size,
         size,
         {50.f, 0.f},
         false,
         false,
         false,
         false,
         {{0, 0, 150, 100, 50, 200, 0, 100}}},
        {"both wrap and loop: main, corner, x spill, y spill",
         rect,
         size,
         size,
         {50.f, 25.f},
         true,
         true,
         false,
         false,
         {{0, 0, 150, 75, 50, 200, 25, 100},
          {150, 75, 200, 100, 0, 50, 0, 25},
          {150, 0, 200, 75, 0, 50, 25, 100},
          {0, 75, 150, 100, 50, 200, 0, 25}}},
        {"offset equal to the width: no main piece, the whole image as spill",
         rect,
         size,
         size,
         {200.f, 0.f},
         true,
         false,
         false,
         false,
         {{0, 0, 0, 100, 200, 200, 0, 100}, {0, 0, 200, 100, 0, 200, 0, 100}}},
        {"a rectangle inside a sheet keeps its own spans",
         {64.f, 32.f, 200.f, 100.f},
         size,
         size,
         {50.f, 0.f},
         true,
         false,
         false,
         false,
         {{0, 0, 150, 100, 114, 264, 32, 132}, {150, 0, 200, 100, 64, 114, 32, 132}}},
        {"flips exchange the ends of every span",
         rect,
         size,
         size,
         {50.f, 0.f},
         true,
         false,
         true,
         true,
         {{0, 0, 150, 100, 200, 50, 100, 0}, {150, 0, 200, 100, 50, 0, 100, 0}}},
        {"on a larger map the tile wraps only past the map's end",
         rect,
         size,
         {1000.f, 500.f},
         {50.f, 0.f},
         true,
         true,
         false,
         false,
         {{0, 0, 200, 100, 0, 200, 0, 100}}},
    };
    for (const PieceCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        expectPieces(Background::pieces(c.rect, c.tile, c.area, c.offset, c.loopX, c.loopY, c.flipX, c.flipY),
                     c.expected);
    }
}

// One zero extent is enough for an empty result: the tile's width, the tile's height, or a texture
// rectangle of no size under a tile of normal size.
TEST(BackgroundPieces, AnEmptyTileOrRectangleGivesNoPieceInsteadOfDividingByZero)
{
    const sf::FloatRect rect(0.f, 0.f, 200.f, 100.f);
    EXPECT_TRUE(Background::pieces(rect, {0.f, 100.f}, {0.f, 100.f}, {10.f, 0.f}, true, true, false, false).empty());
    EXPECT_TRUE(Background::pieces(rect, {200.f, 0.f}, {200.f, 0.f}, {0.f, 0.f}, true, true, false, false).empty());
    EXPECT_TRUE(
        Background::pieces({0.f, 0.f, 0.f, 0.f}, {800.f, 600.f}, {800.f, 600.f}, {10.f, 10.f}, true, true, false, false)
            .empty());
}

// A maximized tile takes the whole map, or the definition when off a map, and its area is the same
// size. Otherwise the tile keeps the rectangle's size and only the area depends on the map. So
// tile and area differ in one case, 200 x 100 on a 1000 x 500 map, where an offset need not wrap.
TEST(BackgroundTileAndArea, TileAndAreaByMaximizeAndMap)
{
    const sf::Vector2f rect(200.f, 100.f), map(1000.f, 500.f), definition(1920.f, 1080.f);
    struct Case
    {
        bool maximized, onMap;
        sf::Vector2f tile, area;
    };
    const std::vector<Case> cases = {
        {false, false, rect, rect},
        {false, true, rect, map},
        {true, false, definition, definition},
        {true, true, map, map},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string("maximized ") + (c.maximized ? "yes" : "no") + ", on map " + (c.onMap ? "yes" : "no"));
        // Both are results, filled by tileAndArea() through its last two parameters.
        sf::Vector2f tile, area;
        Background::tileAndArea(rect, c.maximized, c.onMap, map, definition, tile, area);
        EXPECT_EQ(tile, c.tile);
        EXPECT_EQ(area, c.area);
    }
}

// The new offset is the old one minus speed times time, with time capped at 0.1 s, then brought
// back by at most one size. For the long frame: 0 - 100 * 0.1 = -10, and -10 + 200 = 190.
TEST(BackgroundScroll, StepIsCappedAndWrapsOncePerAxis)
{
    const sf::Vector2f size(200.f, 100.f);
    struct Case
    {
        const char* name;
        sf::Vector2f offset, speed;
        float frameTime;
        sf::Vector2f expected;
    };
    // Going past the size means strictly past it: 195 + 10 = 205 wraps to 5, while 190 + 10 = 200
    // stays. pieces() therefore has to cope with an offset equal to the width.
    const std::vector<Case> cases = {
        {"a long frame counts as 0.1 s and wraps below 0", {0.f, 0.f}, {100.f, 0.f}, 0.25f, {190.f, 0.f}},
        {"a short frame moves by speed times time", {100.f, 50.f}, {100.f, -100.f}, 0.05f, {95.f, 55.f}},
        {"past the size wraps back", {195.f, 95.f}, {-100.f, -100.f}, 0.1f, {5.f, 5.f}},
        {"exactly the size does not wrap", {190.f, 0.f}, {-100.f, 0.f}, 0.1f, {200.f, 0.f}},
        {"a negligible speed does not move", {10.f, 10.f}, {0.005f, 0.005f}, 0.1f, {10.f, 10.f}},
        {"an empty size leaves the offset unwrapped", {0.f, 0.f}, {10.f, 0.f}, 0.1f, {-1.f, 0.f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The second letter of the name picks the size: "an empty size" is the one row with an 'n'
        // there and gets a zero size. A new row whose name has 'n' as its second letter would get
        // it too.
        const sf::Vector2f offset =
            Background::scroll(c.offset, c.speed, c.frameTime, c.name[1] == 'n' ? sf::Vector2f() : size);
        // The tolerance has to stay below 0.0005, the distance a speed of 0.005 would cover in 0.1
        // s, or the row for a negligible speed would prove nothing.
        EXPECT_NEAR(offset.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(offset.y, c.expected.y, 1e-4f);
    }
}

class BackgroundFrameTest : public testing::Test
{
protected:
    void SetUp() override
    {
        window = ombel::SFMLManager::getInstance();
        window->setTimeSource(&clock);
        // Sets the starting point, so that frame() yields just the time it is given.
        window->updateFrameTime();
    }
    void TearDown() override
    {
        ombel::SFMLManager::destroyInstance();
        // Drops the registered animations too, so tests can use the same names without meeting
        // each other's.
        ombel::DataManager::destroyInstance();
    }

    /// One frame of the given length.
    void frame(double seconds)
    {
        clock.advanceSeconds(seconds);
        window->updateFrameTime();
    }

    testsupport::FrameClock clock{1000000, 1000000};
    ombel::SFMLManager* window = nullptr;
};

TEST_F(BackgroundFrameTest, AnimateScrollsWithinTheTextureRectangle)
{
    Background background;
    // Without an image, the texture rectangle alone gives the size at which the offset wraps.
    background.setTextureRect(sf::IntRect(0, 0, 200, 100));
    background.setAutoScrolling(100.f, 0.f);
    // Longer than the cap: animate() counts 0.1 s, so the offset goes to -10 and wraps to 190.
    // Uncapped, it would be 175.
    frame(0.25);
    background.animate();
    EXPECT_FLOAT_EQ(background.getScrollingOffset().x, 190.f);
    EXPECT_FLOAT_EQ(background.getScrollingOffset().y, 0.f);
}

/// An animation of count frames without images, registered with the resource manager under name.
ombel::Animation* registerAnimation(const std::string& name, int count)
{
    // Nothing here deletes the animation or its frames; they are handed on through addFrame() and
    // addAnimation().
    auto* animation = new ombel::Animation();
    animation->setName(name);
    for (int index = 0; index < count; ++index)
    {
        auto* frame = new ombel::AnimationFrame();
        frame->setPause(100.f);
        animation->addFrame(index, frame);
    }
    ombel::DataManager::getInstance()->addAnimation(name, animation);
    return animation;
}

// playAnimation() returns the control that is current after the call, not necessarily the one
// asked for. An unknown name gives null while nothing has been played, and the running control
// afterwards.
TEST_F(BackgroundFrameTest, PlayAnimationSwitchesControlsAndIgnoresUnknownNames)
{
    registerAnimation("waves", 3);
    registerAnimation("storm", 2);
    Background background;
    EXPECT_EQ(background.playAnimation("missing"), nullptr);
    EXPECT_EQ(background.getCurrentFrameWidth(), 0);

    ombel::AnimationControl* waves = background.playAnimation("waves");
    ASSERT_NE(waves, nullptr);
    EXPECT_TRUE(waves->isPlaying());
    // Moves off frame 0, so that the rewind on leaving this control can be seen.
    background.setAnimationFrame(2);
    ombel::AnimationControl* storm = background.playAnimation("storm");
    ASSERT_NE(storm, waves);
    EXPECT_FALSE(waves->isPlaying());
    EXPECT_EQ(waves->getCurrentFrame(), 0) << "the left control is rewound";
    EXPECT_EQ(background.playAnimation("missing"), storm) << "an unknown name changes nothing";
    EXPECT_EQ(background.playAnimation("waves"), waves) << "a stored control is played again";
    // Neither the unknown name nor the replay of "waves" added a control.
    EXPECT_EQ(background.getAnimationControls().size(), 2u);
}

// Animations are written by name and found again in the resource manager, so they must still be
// registered when the copy is read.
TEST_F(BackgroundFrameTest, TextBlockRoundTripsScrollingLoopingAndAnimationsByName)
{
    registerAnimation("waves", 3);
    registerAnimation("storm", 2);
    Background original;
    std::istringstream source("filename data/sea.png\n}\n");
    original.read(source);
    original.setAutoScrolling(30.f, 0.f);
    original.setScrollingOffset(12.5f, 4.f);
    original.setLooping(true, false);
    original.maximize();
    // Played first and then left, so the text has to carry a stored control as well as the current
    // one.
    original.playAnimation("storm");
    original.playAnimation("waves");

    std::ostringstream written;
    original.print(written);
    const std::string text = written.str();
    // A search backwards from position 0 can match only at the start, which makes this a test for
    // the prefix.
    ASSERT_EQ(text.rfind("\t\t\tBackground\n\t\t\t{\n", 0), 0u) << text;

    // The block read back from after its "{" line, as a map layer reads it.
    std::istringstream block(text.substr(text.find("{\n") + 2));
    Background copy;
    copy.read(block);
    // Reading takes over the id from the text, unlike clone(), which gives a new one.
    EXPECT_EQ(copy.getId(), original.getId());
    EXPECT_EQ(copy.getFileName(), "data/sea.png");
    EXPECT_FLOAT_EQ(copy.getAutoScrolling().x, 30.f);
    EXPECT_FLOAT_EQ(copy.getScrollingOffset().x, 12.5f);
    EXPECT_FLOAT_EQ(copy.getScrollingOffset().y, 4.f);
    EXPECT_TRUE(copy.isMaximize());
    EXPECT_EQ(copy.getLooping(), std::make_pair(true, false));
    ASSERT_NE(copy.getCurrentAnimation(), nullptr);
    EXPECT_EQ(copy.getCurrentAnimation()->getName(), "waves");
    EXPECT_EQ(copy.getAnimationControls().count("storm"), 1u);

    std::ostringstream again;
    copy.print(again);
    // Equal text also covers whatever print() writes that has no check of its own above.
    EXPECT_EQ(again.str(), text);
}

TEST_F(BackgroundFrameTest, ABlockInsideALayerNeverSpillsIntoItsParent)
{
    // An animation list holding a nested body, an unknown nested block and a looping line without its "{":
    // the reader stops at the background's own "}" and leaves the layer's lines alone.
    std::istringstream layer("id 7\n"
                             "filename sky.png\n"
                             "mapAnimationControl\n{\nAnimation\n{\nloops 2\nFrames\n{\n}\n}\n}\n"
                             "isMaximize 1\n"
                             "isLooping x 1 y 1 }\n"
                             "Extra\n{\nkey value\n}\n"
                             "position { x 5 y 6 }\n"
                             "}\n"
                             "layerKey after\n");
    Background background;
    testing::internal::CaptureStderr();
    background.read(layer);
    const std::string errors = testing::internal::GetCapturedStderr();
    // The malformed line is reported and reading goes on: isMaximize before it and position after
    // it both take effect.
    EXPECT_NE(errors.find("Error while loading Background : invalid syntax near isLooping, '{' missing"),
              std::string::npos);
    EXPECT_EQ(background.getId(), 7u);
    EXPECT_EQ(background.getFileName(), "sky.png");
    EXPECT_TRUE(background.getAnimationControls().empty());
    EXPECT_TRUE(background.isMaximize());
    // The x 1 y 1 of the malformed line is not applied, and its stray brace does not end the
    // block.
    EXPECT_EQ(background.getLooping(), std::make_pair(false, false));
    EXPECT_FLOAT_EQ(background.getInitialPosition().x, 5.f);
    std::string next;
    // The next word in the stream shows where read() stopped: just behind the background's own
    // closing brace.
    layer >> next;
    EXPECT_EQ(next, "layerKey");
}

// File name and texture rectangle are copied; maximizing, scrolling speed and looping go back to
// their defaults. Each of these is first set to something else, so that a default in the copy
// means something.
TEST(BackgroundCopy, CopiesTheImagePartOnlyWithAFreshId)
{
    Background original;
    std::istringstream source("filename data/sea.png\nisMaximize 1\nautoScrolling { x 4 y 0 }\n}\n");
    original.read(source);
    original.setTextureRect(sf::IntRect(1, 2, 30, 40));
    original.setLooping(true, true);
    // clone() returns a raw pointer that the caller has to delete.
    std::unique_ptr<Background> copy(original.clone());
    EXPECT_NE(copy->getId(), original.getId());
    EXPECT_EQ(copy->getFileName(), "data/sea.png");
    EXPECT_EQ(copy->getTextureRect(), sf::IntRect(1, 2, 30, 40));
    EXPECT_FALSE(copy->isMaximize());
    EXPECT_FLOAT_EQ(copy->getAutoScrolling().x, 0.f);
    EXPECT_EQ(copy->getLooping(), std::make_pair(false, false));
}

} // namespace
