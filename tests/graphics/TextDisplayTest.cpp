/*
 * Draws Text into an off-screen target and judges the result by its pixels: clipping, visibility,
 * blending and the no-break space. Each drawing test clears or reuses the fixture's target, draws,
 * and then calls render, which finishes the drawing and copies the pixels back for countLit or a
 * direct comparison. The last test draws nothing and compares the bounds a text reports with
 * SFML's. Thresholds on lit pixels guard against a test passing because nothing was drawn.
 */
#include "graphics/Text.h"

#include "Core/MapLayer.h"
#include "Core/MapManager.h"
#include "support/display/RequireDisplay.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/View.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace
{

using ombel::Text;

// The target is 400x160, 64000 pixels, and the views used here have the same size, so one world
// unit covers one pixel.
constexpr unsigned int kWidth = 400;
constexpr unsigned int kHeight = 160;

/// Pixel rows and columns, inclusive.
struct PixelBox
{
    // Both ends count, so a clip rectangle at (100, 50) of size 200x20 becomes the box 100, 50,
    // 299, 69.
    unsigned int left, top, right, bottom;

    bool contains(unsigned int x, unsigned int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

// Number of lit pixels in and out of a box.
struct Lit
{
    int inside = 0;
    int outside = 0;
};

// Counts a pixel as lit when it has some red, so white glyphs and their soft edges count and a
// black background does not. The box {0, 0, 0, 0} still holds one pixel, the top left one.
Lit countLit(const sf::Image& image, const PixelBox& box)
{
    Lit lit;
    for (unsigned int y = 0; y < image.getSize().y; ++y)
        for (unsigned int x = 0; x < image.getSize().x; ++x)
            if (image.getPixel(x, y).r > 0)
                ++(box.contains(x, y) ? lit.inside : lit.outside);
    return lit;
}

/// A long line of capitals, 60 pixels high, filling the top of the target.
Text wideText()
{
    // The line runs past the right edge of the target, so an unclipped draw lights many pixels
    // outside the clip rectangles used below.
    Text text(std::string("MMMMMMMMMMMMMMMM"));
    text.setCharacterSize(60);
    return text;
}

class TextDisplayTest : public ::testing::Test
{
protected:
    // Both checks come before drawing: a fatal failure here keeps the test body from running on a
    // target that was not created.
    void SetUp() override
    {
        KEOLI_REQUIRE_DISPLAY();
        ASSERT_TRUE(target.create(kWidth, kHeight));
        target.clear(sf::Color::Black);
    }

    void TearDown() override { ombel::MapManager::destroyInstance(); }

    sf::Image render()
    {
        // display() has to come before the texture is read, as it finishes the pending drawing on
        // the target.
        target.display();
        return target.getTexture().copyToImage();
    }

    sf::RenderTexture target;
};

TEST_F(TextDisplayTest, ClipRectangleLimitsLitPixelsInWorldCoordinates)
{
    struct Case
    {
        const char* name;
        sf::Vector2f viewOffset; // where world (0, 0) lands on the target
        // Changes the text's own transform. The clip rectangle is in world coordinates and must
        // not follow it.
        std::function<void(Text&)> transform;
    };
    const std::vector<Case> cases = {
        {"plain", {0.f, 0.f}, [](Text&) {}},
        {"view moved", {50.f, 20.f}, [](Text&) {}},
        {"text moved, scaled and turned",
         {0.f, 0.f},
         [](Text& t)
         {
             t.setPosition(-40.f, 10.f);
             t.setScale(1.5f, 1.5f);
             t.setRotation(3.f);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        target.clear(sf::Color::Black);
        // The view starts at minus the offset: with (50, 20) its top left is world (-50, -20), so
        // world (0, 0) lands on pixel (50, 20).
        sf::View view(sf::FloatRect(-c.viewOffset.x, -c.viewOffset.y, kWidth, kHeight));
        target.setView(view);
        // An invisible text drawn first leaves its own transform in the model-view matrix.
        Text decoy = wideText();
        // Transparent glyphs add no red, so the decoy cannot disturb the count.
        decoy.setFillColor(sf::Color::Transparent);
        decoy.setPosition(70.f, 25.f);
        target.draw(decoy);
        Text text = wideText();
        c.transform(text);
        // Replaced by the next call. The two rectangles do not overlap, so if they were combined
        // nothing would be lit and the inside count would fail.
        text.setClipRect(0.f, 0.f, 10.f, 10.f);
        text.setClipRect(100.f, 50.f, 200.f, 20.f);
        target.draw(text);
        const auto dx = static_cast<unsigned int>(c.viewOffset.x);
        const auto dy = static_cast<unsigned int>(c.viewOffset.y);
        // The box moves with the view: for the offset (50, 20) it is 150, 70 to 349, 89.
        const Lit lit = countLit(render(), {100 + dx, 50 + dy, 299 + dx, 69 + dy});
        EXPECT_EQ(lit.outside, 0);
        // The box has 200 * 20 = 4000 pixels; more than 200 lit shows that the clip let the text
        // through.
        EXPECT_GT(lit.inside, 200);
    }
}

TEST_F(TextDisplayTest, ClipPlanesAreOffAfterTheDraw)
{
    Text text = wideText();
    text.setClipRect(100.f, 50.f, 200.f, 20.f);
    target.draw(text);
    // A shape is filled white by default, so it should light the whole target. Clipping left on
    // after the text would cut it down.
    sf::RectangleShape everything(sf::Vector2f(kWidth, kHeight));
    target.draw(everything);
    const Lit lit = countLit(render(), {0, 0, 0, 0});
    // The box covers pixel (0, 0) alone, which leaves 64000 - 1 = 63999 pixels outside.
    EXPECT_EQ(lit.outside, static_cast<int>(kWidth * kHeight) - 1);
}

TEST_F(TextDisplayTest, CopyOfAClippedTextDrawsUnclipped)
{
    Text text = wideText();
    text.setClipRect(100.f, 50.f, 200.f, 20.f);
    // The copy keeps string and size but not the clip rectangle, so its glyphs also light pixels
    // around the box.
    const Text copy(text);
    target.draw(copy);
    const Lit lit = countLit(render(), {100, 50, 299, 69});
    EXPECT_GT(lit.outside, 1000);
}

// Update callback that uses the z-order as a counter, which the tests read back afterwards.
void countUpdate(ombel::Graphic* graphic)
{
    graphic->setUserFlag(!graphic->getUserFlag());
    graphic->setZOrder(graphic->getZOrder() + 1);
}

TEST_F(TextDisplayTest, HiddenTextDrawsNothingButAFreeTextStillUpdates)
{
    Text hidden = wideText();
    hidden.setVisible(false);
    hidden.setOnUpdate(countUpdate);
    // Drawing is what updates a text without a layer, and being hidden stops the glyphs but not
    // the update. Two draws therefore count to 2.
    target.draw(hidden);
    target.draw(hidden);
    EXPECT_EQ(hidden.getZOrder(), 2) << "a text on no layer updates once per draw";
    EXPECT_EQ(countLit(render(), {0, 0, 0, 0}).outside, 0);

    // Declared before the text that points to it, so it is destroyed after that text.
    ombel::MapLayer layer;
    Text onLayer = wideText();
    onLayer.setMapLayer(&layer);
    onLayer.setOnUpdate(countUpdate);
    target.draw(onLayer);
    EXPECT_EQ(onLayer.getZOrder(), 0) << "its layer updates a text on a layer";
    // The text is visible and was drawn, so the counter stayed at 0 because drawing skipped the
    // update, not because the draw was skipped.
    EXPECT_GT(countLit(render(), {0, 0, 0, 0}).outside, 1000);
}

TEST_F(TextDisplayTest, BlendModeReplacesTheRenderStates)
{
    // Glyph quads are transparent around the glyphs: blending them over opaque red keeps the red, writing them
    // without blending leaves transparent pixels.
    for (const std::string mode : {"Alpha", "None"})
    {
        SCOPED_TRACE(mode);
        // Opaque red gives each pixel full alpha, so any pixel with alpha 0 was written by the
        // text.
        target.clear(sf::Color::Red);
        Text text = wideText();
        text.setAttribute("blendMode", mode);
        target.draw(text);
        const sf::Image image = render();
        int transparent = 0;
        for (unsigned int y = 0; y < kHeight; ++y)
            for (unsigned int x = 0; x < kWidth; ++x)
                transparent += image.getPixel(x, y).a == 0 ? 1 : 0;
        if (mode == "Alpha")
            EXPECT_EQ(transparent, 0);
        else
            EXPECT_GT(transparent, 100);
    }
}

TEST_F(TextDisplayTest, ANoBreakSpaceDrawsAsASpace)
{
    // SFML would draw the no-break space's empty glyph as a quad of its font page's underline pixels.
    std::vector<sf::Image> drawn;
    // The second string has a plain space for each no-break space of the first: one after A and
    // three before C.
    for (const char* string : {"A\u00a0B \u00a0\u00a0C", "A B   C"})
    {
        target.clear(sf::Color::Black);
        // The braces are needed: with parentheses this line would declare a function taking a
        // std::string.
        Text text{std::string(string)};
        text.setCharacterSize(60);
        text.setPosition(10.f, 10.f);
        target.draw(text);
        drawn.push_back(render());
    }
    // Both pointers look into images held by the vector, so nothing may be added to it while they
    // are in use.
    const sf::Uint8* withNoBreak = drawn[0].getPixelsPtr();
    const sf::Uint8* plain = drawn[1].getPixelsPtr();
    // Four bytes per pixel: 400 * 160 * 4 = 256000.
    const std::size_t bytes = static_cast<std::size_t>(kWidth) * kHeight * 4u;
    EXPECT_TRUE(std::equal(withNoBreak, withNoBreak + bytes, plain));
    // Two blank images would be equal too, so this makes sure that text was drawn.
    EXPECT_GT(countLit(drawn[1], {0, 0, kWidth - 1, kHeight - 1}).inside, 200);
}

TEST_F(TextDisplayTest, BoundsAreARectangleOfTheGlobalSizeAroundTheOrigin)
{
    Text text = wideText();
    text.setPosition(120.f, 40.f);
    // Doubling the width alone makes local and global size differ, so bounds that ignored the
    // scale would fail. The position must not appear in them: the centre stays at (0, 0).
    text.setScale(2.f, 1.f);
    const sf::FloatRect global = text.getGlobalBounds();
    // An empty text would make the comparisons below meaningless.
    ASSERT_GT(global.width, 0.f);

    const tools::SharedCounted<kinra::GeomShape<float>> bounds = text.getBounds();
    ASSERT_TRUE(bounds);
    float width = 0.f, height = 0.f;
    bounds->getSize(width, height);
    EXPECT_FLOAT_EQ(width, global.width);
    EXPECT_FLOAT_EQ(height, global.height);
    EXPECT_FLOAT_EQ(bounds->getCenter().x, 0.f);
    EXPECT_FLOAT_EQ(bounds->getCenter().y, 0.f);
}

} // namespace
