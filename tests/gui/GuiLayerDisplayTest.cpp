// Covers GuiLayer's rendering, Border's drawing and GUIElement's stretched background (textures need OpenGL).
#include "gui/GuiLayer.h"

#include "Core/DataManager.h"
#include "Core/EventManager.h"
#include "Core/SFMLManager.h"
#include "graphics/Sprite.h"
#include "gui/Border.h"
#include "gui/Button.h"
#include "gui/GUISheet.h"
#include "gui/TextElement.h"
#include "support/InputTestSupport.h"
#include "support/ResourceTestSupport.h"
#include "support/WidgetTestSupport.h"
#include "support/display/RequireDisplay.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <gtest/gtest.h>

#include <algorithm>

#include <memory>

namespace
{

using kinra::Vector2;
using ombel::GuiLayer;
using testsupport::Panel;

// All four channels must be zero, so a pixel that has no alpha but keeps some colour does not
// count as transparent.
bool isTransparent(const sf::Color& colour)
{
    return colour == sf::Color(0, 0, 0, 0);
}

/// A 256 x 256 window without definition (scale 1), the layer's texture made.
class GuiLayerDisplayTest : public testing::Test
{
protected:
    // The fake display goes in before the video mode is set, and the render target is made last so
    // that it takes the 256 x 256 size the tests count on.
    void SetUp() override
    {
        KEOLI_REQUIRE_DISPLAY();
        window = ombel::SFMLManager::getInstance();
        window->setDisplayInfo(std::make_unique<testsupport::FakeDisplay>(std::make_shared<bool>(true)));
        window->setVideoMode(256, 256, false, 32);
        layer = GuiLayer::getInstance();
        layer->createRenderTarget();
    }
    // The layer goes first and the event manager last, because the layer observes viewport events
    // and its observer is taken off when it is destroyed.
    void TearDown() override
    {
        GuiLayer::destroyInstance();
        ombel::DataManager::destroyInstance();
        ombel::SFMLManager::destroyInstance();
        ombel::EventManager::destroyInstance();
    }

    // Renders again at each call, so widget changes made since the last call show up. The image is
    // a copy in main memory: a later render does not alter one already taken.
    sf::Image frame()
    {
        layer->render();
        return layer->getRenderTexture()->getTexture().copyToImage();
    }

    ombel::SFMLManager* window = nullptr;
    // Borrowed from the singleton. A test that destroys the layer must point this at the new one
    // before calling frame().
    GuiLayer* layer = nullptr;
};

TEST_F(GuiLayerDisplayTest, AnEmptyRootGivesAFullyTransparentFrame)
{
    const sf::Image image = frame();
    // Checked with ASSERT because sf::Image::getPixel does no bounds check, so the loops below
    // would read outside a smaller image.
    ASSERT_EQ(image.getSize(), sf::Vector2u(256, 256));
    for (unsigned y = 0; y < 256; ++y)
        for (unsigned x = 0; x < 256; ++x)
            ASSERT_TRUE(isTransparent(image.getPixel(x, y))) << x << ", " << y;
    // Compares addresses: the sprite must show the render target's own texture and not a copy,
    // which would go stale at the next render.
    EXPECT_EQ(layer->getSprite()->getTexture(), &layer->getRenderTexture()->getTexture());
}

TEST_F(GuiLayerDisplayTest, ADefaultBorderIsAOnePixelBlackOutlineAroundAnInheritingChild)
{
    // 128 x 64 at (16, 32); its visibility inherits the root's.
    auto* panel = new Panel("panel", Vector2<float>(0.5f, 0.25f), Vector2<float>(0.0625f, 0.125f), false);
    // The test never deletes the panel; it is left to the tree it joins.
    ASSERT_TRUE(layer->getRoot()->addChild(panel));
    ASSERT_NE(panel->addOption(), nullptr);
    const sf::Image image = frame();
    int topEdge = 0;
    int leftEdge = 0;
    for (unsigned y = 0; y < 256; ++y)
    {
        // Column 80 is the panel's middle (16 + 128 / 2), so it crosses the top and bottom edges
        // once each and touches neither side.
        const sf::Color pixel = image.getPixel(80, y);
        if (!isTransparent(pixel))
        {
            EXPECT_EQ(pixel, sf::Color::Black) << y;
            ++topEdge;
        }
    }
    for (unsigned x = 0; x < 256; ++x)
    {
        // Row 64 is the middle of the height (32 + 64 / 2) and crosses only the left and right
        // edges.
        if (!isTransparent(image.getPixel(x, 64)))
            ++leftEdge;
    }
    EXPECT_EQ(topEdge, 2) << "one pixel at the top and one at the bottom";
    EXPECT_EQ(leftEdge, 2) << "one pixel at the left and one at the right";
    EXPECT_TRUE(isTransparent(image.getPixel(80, 64))) << "inside";
    // The line lies on the boundary between rows 31 and 32, and rasterising may put it on either,
    // so one drawn row of the two is enough.
    EXPECT_FALSE(isTransparent(image.getPixel(80, 32)) && isTransparent(image.getPixel(80, 31)));

    // The border has no visibility set here, so hiding the panel must hide it too.
    panel->setVisible(0);
    const sf::Image hidden = frame();
    EXPECT_TRUE(isTransparent(hidden.getPixel(80, 32)) && isTransparent(hidden.getPixel(80, 31)));
}

TEST_F(GuiLayerDisplayTest, TheLayerIsBlankOnlyWhileTheRootDrawsNothing)
{
    ombel::GUISheet* root = layer->getRoot();
    EXPECT_TRUE(layer->isBlank()) << "an empty root";
    auto* panel = new Panel("panel", Vector2<float>(0.5f, 0.25f), Vector2<float>(0.0625f, 0.125f), false);
    ASSERT_TRUE(root->addChild(panel));
    EXPECT_FALSE(layer->isBlank()) << "a visible child";
    panel->setVisible(0);
    EXPECT_TRUE(layer->isBlank()) << "a hidden child only";
    // The panel is shown again before the root is hidden, so only the root's own state can explain
    // the blank layer that follows.
    panel->setVisible(1);
    root->setVisible(0);
    EXPECT_TRUE(layer->isBlank()) << "a hidden root";
    root->setVisible(1);
    // Without children, the root's border is the one thing left that could be drawn.
    root->removeAllChildren();
    ASSERT_NE(root->addOption(), nullptr);
    EXPECT_FALSE(layer->isBlank()) << "the root's own border";
    root->clearOptions();
    EXPECT_TRUE(layer->isBlank());
}

TEST_F(GuiLayerDisplayTest, ABlankingLayerIsClearedAndADrawnOneAgainAfterIt)
{
    auto* panel = new Panel("panel", Vector2<float>(0.5f, 0.25f), Vector2<float>(0.0625f, 0.125f), false);
    ASSERT_TRUE(layer->getRoot()->addChild(panel));
    ASSERT_NE(panel->addOption(), nullptr);
    // Something must be in the texture first; otherwise the transparent pixels below would not
    // prove that the old picture was cleared.
    ASSERT_FALSE(isTransparent(frame().getPixel(80, 32)));
    panel->setVisible(0);
    // Blank twice: the second render leaves the cleared texture alone.
    EXPECT_TRUE(isTransparent(frame().getPixel(80, 32)));
    EXPECT_TRUE(isTransparent(frame().getPixel(80, 32)));
    // Skipping the work for a blank layer must end as soon as something is visible again, or the
    // border would stay missing.
    panel->setVisible(1);
    EXPECT_FALSE(isTransparent(frame().getPixel(80, 32)));
}

TEST_F(GuiLayerDisplayTest, DestroyingTheLayerGivesANewEmptyRoot)
{
    ASSERT_TRUE(layer->getRoot()->addChild(new Panel("panel")));
    // From here until it is reassigned, the fixture's layer pointer refers to a destroyed object
    // and must not be used.
    GuiLayer::destroyInstance();
    GuiLayer* fresh = GuiLayer::getInstance();
    ASSERT_NE(fresh->getRoot(), nullptr);
    EXPECT_EQ(fresh->getRoot()->getName(), "root");
    EXPECT_EQ(fresh->getRoot()->getChildCount(), 0);
    layer = fresh;
    // The new layer starts without the old one's render target, so it is made again as in SetUp.
    layer->createRenderTarget();
}

TEST_F(GuiLayerDisplayTest, AfterAResizeAButtonAtTheRightEdgeIsDrawnWhereItIsHit)
{
    window->setDefinition(256, 256, 32);
    // In the 256 x 256 definition the button is 64 x 64 at (192, 128). At scale 2 that becomes 128
    // x 128 at (384, 256), which ends exactly at the window's right edge.
    auto* button = new ombel::Button("edge", 0, Vector2<float>(0.25f, 0.25f), Vector2<float>(0.75f, 0.5f),
                                     Vector2<float>(), Vector2<float>());
    ASSERT_TRUE(layer->getRoot()->addChild(button));
    ASSERT_NE(button->addOption(), nullptr);
    // The window doubles: scale 2, no offset; the layer's texture follows.
    window->setVideoMode(512, 512, false, 32);
    // Brings the layout up to date with the new scale before sizes and the hit shape are read.
    layer->getRoot()->updateIfDirty();
    ASSERT_EQ(layer->getRenderTexture()->getSize(), sf::Vector2u(512, 512));
    EXPECT_EQ(layer->getSprite()->getTextureRect(), sf::IntRect(0, 0, 512, 512));
    const sf::Image image = frame();
    // Hit: window pixels 384 to 512 across, 256 to 384 down.
    ASSERT_NE(button->getHitShape(), nullptr);
    // (448, 320) is the button's centre at scale 2, while x = 300 lies left of its edge at 384.
    EXPECT_TRUE(button->getHitShape()->contains(Vector2<float>(448.f, 320.f)));
    EXPECT_FALSE(button->getHitShape()->contains(Vector2<float>(300.f, 320.f)));
    bool top = false;
    // Looks through rows 250 to 261, around the expected edge at 256, so the border may sit
    // slightly inside or outside the hit shape. The left edge gets the same margin around column
    // 384.
    for (unsigned y = 250; y < 262; ++y)
        top = top || !isTransparent(image.getPixel(448, y));
    bool left = false;
    for (unsigned x = 378; x < 390; ++x)
        left = left || !isTransparent(image.getPixel(x, 320));
    EXPECT_TRUE(top) << "the top edge at the hit shape's top";
    EXPECT_TRUE(left) << "the left edge at the hit shape's left";
    // The centre is empty, so the pixels found above belong to the border and not to a filled
    // button.
    EXPECT_TRUE(isTransparent(image.getPixel(448, 320)));
}

TEST_F(GuiLayerDisplayTest, AStretchedBackgroundIsScaledToTheRoundedSize)
{
    // Declared before the leaf and so destroyed after it: an SFML sprite keeps only a pointer to
    // its texture.
    sf::Texture texture;
    ASSERT_TRUE(texture.create(50, 20));
    testsupport::Leaf leaf("leaf", Vector2<float>(100.4f, 0.f));
    auto* background = new ombel::Sprite();
    // The qualified call picks SFML's own setTexture; true resets the texture rectangle to the
    // whole 50 x 20 picture, the size the scale is worked out from.
    background->sf::Sprite::setTexture(texture, true);
    leaf.setBackgroundSprite(background);
    leaf.setBackgroundStretched(true);
    leaf.updateIfDirty();
    // The width 100.4 is rounded to 100, and 100 / 50 gives 2; unrounded it would be 2.008.
    EXPECT_FLOAT_EQ(background->sf::Sprite::getScale().x, 2.f);
    // A height of zero is replaced by 0.0001 before the division by 20, so the scale is tiny but
    // never zero.
    EXPECT_FLOAT_EQ(background->sf::Sprite::getScale().y, 0.0001f / 20.f);
}

TEST_F(GuiLayerDisplayTest, ProceduralStylesDrawTheirMarksInTheBorderColour)
{
    // 128 x 64 at (16, 32).
    auto* panel = new Panel("panel", Vector2<float>(0.5f, 0.25f), Vector2<float>(0.0625f, 0.125f), false);
    ASSERT_TRUE(layer->getRoot()->addChild(panel));
    ombel::Border* border = panel->addOption();
    ASSERT_NE(border, nullptr);
    border->setColor(ombel::Color(255, 0, 0, 255));
    border->setThickness(2);

    // Dashes: four pixels every six along the top, from x = 0 (128 - 12 leaves no margin).
    border->setStyle(2);
    sf::Image image = frame();
    // Offsets along the edge: 0 to 3 is the first dash, 4 and 5 the gap, 6 to 9 the second dash.
    // Offsets 1, 4 and 7 probe one of each.
    EXPECT_EQ(image.getPixel(16 + 1, 32), sf::Color::Red);
    EXPECT_TRUE(isTransparent(image.getPixel(16 + 4, 32))) << "between two dashes";
    EXPECT_EQ(image.getPixel(16 + 7, 32), sf::Color::Red);
    EXPECT_TRUE(isTransparent(image.getPixel(80, 64))) << "inside";

    // Dots: discs of radius 2 centred every six pixels.
    border->setStyle(1);
    image = frame();
    // The disc centred at offset 6 covers about 4 to 8 and the one at 0 ends near 2, which leaves
    // offset 3 clear.
    EXPECT_EQ(image.getPixel(16 + 6, 32), sf::Color::Red);
    EXPECT_TRUE(isTransparent(image.getPixel(16 + 3, 32))) << "between two dots";
    EXPECT_TRUE(isTransparent(image.getPixel(80, 64))) << "inside";

    // A shadow: a white frame moved by twice the thickness, under the red one.
    border->setStyle(3);
    image = frame();
    bool white = false;
    // Twice the thickness of 2 moves the shadow by 4 pixels, so its right side lies near 148
    // instead of 144. Columns 146 to 150 allow for where the line is rasterised.
    for (unsigned x = 16 + 128 + 2; x < 16 + 128 + 7; ++x)
        white = white || image.getPixel(x, 64) == sf::Color::White;
    EXPECT_TRUE(white) << "the shadow's right side";
    EXPECT_FALSE(isTransparent(image.getPixel(16 + 128, 64)) && isTransparent(image.getPixel(16 + 127, 64)))
        << "the frame's right side";

    // This style number draws no line along the top edge, on either of the two rows it could fall
    // on.
    border->setStyle(7);
    image = frame();
    EXPECT_TRUE(isTransparent(image.getPixel(80, 32)) && isTransparent(image.getPixel(80, 31)));
}

TEST_F(GuiLayerDisplayTest, ImagePiecesAreStretchedAroundTheElementAndMissingOnesSkipped)
{
    testsupport::ScratchDirectory scratch;
    sf::Image green;
    green.create(4, 4, sf::Color::Green);
    ASSERT_TRUE(green.saveToFile(scratch.path("piece.png")));
    // The picture is registered under the name that setPiece uses below; its file name plays no
    // part in that lookup.
    ASSERT_NE(
        ombel::DataManager::getInstance()->loadImage("piece", scratch.path("piece.png"), nullptr, false, "General"),
        nullptr);
    auto* panel = new Panel("panel", Vector2<float>(0.5f, 0.25f), Vector2<float>(0.0625f, 0.125f), false);
    ASSERT_TRUE(layer->getRoot()->addChild(panel));
    ombel::Border* border = panel->addOption();
    ASSERT_NE(border, nullptr);
    // The piece lies outside the panel: with a thickness of 8 its rows run from 32 - 8 = 24 to 32,
    // and the 4 x 4 picture is stretched to 128 x 8.
    border->setThickness(8);
    // White leaves the picture's own colour unchanged, so pure green can be expected.
    border->setColor(ombel::Color(255, 255, 255, 255));
    border->setPiece("piece", ombel::Border::Top, 0.f);
    border->setPiece("missing", ombel::Border::Bottom, 0.f);
    const sf::Image image = frame();
    // The top edge covers x 16 to 144, y 24 to 32.
    EXPECT_EQ(image.getPixel(80, 28), sf::Color::Green);
    EXPECT_EQ(image.getPixel(17, 28), sf::Color::Green);
    EXPECT_TRUE(isTransparent(image.getPixel(80, 36)));
    // Row 100 is inside the band the bottom piece would cover, 96 to 104 below the panel.
    EXPECT_TRUE(isTransparent(image.getPixel(80, 100))) << "no picture, nothing drawn";
}

/// The blue pixels of a 256 x 256 frame: how many, and the largest x and y among them.
struct BlueExtent
{
    int count = 0;
    unsigned right = 0;
    unsigned bottom = 0;
};

// With no blue pixel, right and bottom stay 0 and look like a valid small extent, so callers check
// count first. Any blue above zero counts, which includes the faint edge pixels of smoothed
// glyphs.
BlueExtent blueExtent(const sf::Image& image)
{
    BlueExtent extent;
    for (unsigned y = 0; y < 256; ++y)
        for (unsigned x = 0; x < 256; ++x)
        {
            const sf::Color pixel = image.getPixel(x, y);
            if (pixel.b > 0 && pixel.a > 0)
            {
                ++extent.count;
                extent.right = std::max(extent.right, x);
                extent.bottom = std::max(extent.bottom, y);
            }
        }
    return extent;
}

TEST_F(GuiLayerDisplayTest, ATextElementDrawsItsLinesInItsColourInsideItself)
{
    // 128 x 128 at (0, 0): lines 25.6 pixels high, characters of 20.
    auto* panel = new Panel("panel", Vector2<float>(0.5f, 0.5f), Vector2<float>(), false);
    ASSERT_TRUE(layer->getRoot()->addChild(panel));
    auto* text = new ombel::TextElement("text", 0, Vector2<float>(1.f, 1.f), Vector2<float>(), Vector2<float>(),
                                        Vector2<float>());
    ASSERT_TRUE(panel->addChild(text));
    text->setColor(ombel::Color(0, 0, 255, 255));
    ASSERT_TRUE(text->setText("HH\nHH"));
    const sf::Image image = frame();
    const BlueExtent blue = blueExtent(image);
    EXPECT_GT(blue.count, 0);
    EXPECT_LT(blue.right, 128u);
    // Two lines end at 51.2, while a third would reach 76.8, so the bound leaves room for rounding
    // but not for another line.
    EXPECT_LT(blue.bottom, 64u) << "two lines of 25.6 pixels";
}

// The scale is the smaller of 256 / 256 and 256 / 128, so 1, and the offset is (256 - 128) / 2 =
// 64 rows. Clipping has to leave that offset out, because it works on rows of the layer's texture.
TEST_F(GuiLayerDisplayTest, LinesAreClippedToTheClipElementsVerticalExtent)
{
    // A letterbox offset of (0, 64): the layer's texture is shown 64 pixels down, the tree drawn from its top.
    window->setDefinition(256, 128, 32);
    // The text fills 128 x 128 at (0, 0); the clip element ends 20 pixels down.
    auto* panel = new Panel("panel", Vector2<float>(0.5f, 0.5f), Vector2<float>(), false);
    ASSERT_TRUE(layer->getRoot()->addChild(panel));
    auto* clip = new testsupport::Leaf("clip", Vector2<float>(1.f, 0.15625f));
    ASSERT_TRUE(panel->addChild(clip));
    auto* text = new ombel::TextElement("text", 0, Vector2<float>(1.f, 1.f), Vector2<float>(), Vector2<float>(),
                                        Vector2<float>());
    ASSERT_TRUE(panel->addChild(text));
    text->setColor(ombel::Color(0, 0, 255, 255));
    // The text is clipped by a sibling, not by its parent; both hang under the same panel and are
    // laid out from it.
    text->setClipElement(clip);
    ASSERT_TRUE(text->setText("HH\nHH"));
    const sf::Image image = frame();
    const BlueExtent blue = blueExtent(image);
    // Guards the next check: a text clipped away entirely would also have a bottom of 0.
    EXPECT_GT(blue.count, 0);
    EXPECT_LT(blue.bottom, 20u);
}

} // namespace
