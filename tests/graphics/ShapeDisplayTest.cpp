/*
 * Draws shapes into a 64 x 64 off-screen target and reads pixels back, to check fill, outline, fan
 * colours, visibility and blending as they come out of the renderer. The fixture clears the target
 * to black before each test; a test then passes its shapes to draw in order and calls render for
 * the finished picture. Without DISPLAY set the tests are skipped, while a server that does not
 * answer fails them.
 */
#include "graphics/Shape.h"

#include "Core/MapManager.h"
#include "support/display/DisplayTestSupport.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

namespace
{

using ombel::Color;
using ombel::Shape;

const Color Red(255, 0, 0, 255);
const Color Green(0, 255, 0, 255);
const Color Blue(0, 0, 255, 255);

std::string channels(const sf::Color& c)
{
    // sf::Uint8 is a character type, so without the casts the stream would write characters
    // instead of numbers.
    std::ostringstream text;
    text << int(c.r) << ' ' << int(c.g) << ' ' << int(c.b) << ' ' << int(c.a);
    return text.str();
}

int updates = 0;

void countUpdate(ombel::Graphic*)
{
    ++updates;
}

/// Mesa's software rasteriser keeps a few allocations made while it draws and never frees them (a plain
/// sf::RectangleShape shows the same); they are left out of leak checking.
class DriverAllocationScope
{
#if defined(__SANITIZE_ADDRESS__)
    __lsan::ScopedDisabler m_disabler;
#endif
};

class ShapeDisplayTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (std::getenv("DISPLAY") == nullptr)
        {
            GTEST_SKIP() << "needs an X display";
        }
        ASSERT_TRUE(testsupport::displayAnswers()) << "the X server on DISPLAY does not answer";
        ASSERT_TRUE(target.create(64, 64));
        target.clear(sf::Color::Black);
    }

    void TearDown() override { ombel::MapManager::destroyInstance(); }

    void draw(const sf::Drawable& drawable)
    {
        [[maybe_unused]] const DriverAllocationScope scope;
        target.draw(drawable);
    }

    sf::Image render()
    {
        [[maybe_unused]] const DriverAllocationScope scope;
        // The texture's contents are complete only after display(), so it has to come before the
        // copy.
        target.display();
        return target.getTexture().copyToImage();
    }

    sf::RenderTexture target;
};

TEST_F(ShapeDisplayTest, FillAndOutlineDrawWhereTheirSwitchesSay)
{
    // Placed on pixel centres so that the one-pixel outline covers whole pixels.
    const std::unique_ptr<Shape> filled = Shape::makeRectangle(8.5f, 8.5f, 20, 20, Red, Blue, true);
    filled->setOutlineEnabled(false);
    const std::unique_ptr<Shape> outlined = Shape::makeRectangle(36.5f, 36.5f, 20, 20, Red, Blue, false);
    draw(*filled);
    draw(*outlined);
    const sf::Image image = render();

    EXPECT_EQ(channels(image.getPixel(18, 18)), "255 0 0 255");
    EXPECT_EQ(channels(image.getPixel(4, 4)), "0 0 0 255");
    EXPECT_EQ(channels(image.getPixel(46, 46)), "0 0 0 255") << "no fill";
    // The outlined rectangle runs from 36.5 to 56.5 on both axes, so its left edge passes through
    // the centre of pixel 36 and its bottom edge through that of pixel 56.
    EXPECT_EQ(channels(image.getPixel(36, 46)), "0 0 255 255") << "left edge of the outline";
    EXPECT_EQ(channels(image.getPixel(46, 56)), "0 0 255 255") << "bottom edge of the outline";
}

// The fan's centre is the local origin in the default fill colour; the points carry their own colours.
TEST_F(ShapeDisplayTest, FanBlendsFromTheDefaultCentreToThePointsOwnColours)
{
    Shape shape;
    for (const sf::Vector2f corner :
         {sf::Vector2f(-24, -24), sf::Vector2f(24, -24), sf::Vector2f(24, 24), sf::Vector2f(-24, 24)})
        shape.addPoint(corner.x, corner.y, Green);
    shape.setFillColor(Red);
    shape.setOutlineEnabled(false);
    shape.setPosition(kinra::Vector2<float>(32, 32), 1);
    draw(shape);
    const sf::Image image = render();

    const sf::Color centre = image.getPixel(32, 32);
    EXPECT_GT(centre.r, 240);
    EXPECT_LT(centre.g, 15);
    // The square spans 8 to 56. The centre of pixel 9 is 22.5 of 24 units out from the middle,
    // about 94 % of the way to the green corner, which leaves red near 16 and green near 239.
    const sf::Color corner = image.getPixel(9, 9);
    EXPECT_LT(corner.r, 30);
    EXPECT_GT(corner.g, 225);
}

TEST_F(ShapeDisplayTest, HiddenOrEmptyShapesDrawNothingButStillRunTheUpdateGate)
{
    // Covers the whole target, so a hidden shape that still drew would colour each sampled pixel
    // red.
    const std::unique_ptr<Shape> hidden = Shape::makeRectangle(0, 0, 64, 64, Red, Blue, true);
    hidden->setVisible(false);
    hidden->setOnUpdate(countUpdate);
    Shape empty;
    empty.setOnUpdate(countUpdate);
    // The counter is shared by the whole program, so it is set back just before the draws it
    // counts.
    updates = 0;
    draw(*hidden);
    draw(empty);
    const sf::Image image = render();

    EXPECT_EQ(updates, 2);
    for (unsigned y = 0; y < 64; y += 7)
        for (unsigned x = 0; x < 64; x += 7)
            ASSERT_EQ(channels(image.getPixel(x, y)), "0 0 0 255") << x << ", " << y;
}

TEST_F(ShapeDisplayTest, BlendModeAppliesToTheDraw)
{
    const std::unique_ptr<Shape> red = Shape::makeRectangle(0, 0, 64, 64, Red, Red, true);
    const std::unique_ptr<Shape> green = Shape::makeRectangle(0, 0, 64, 64, Green, Green, true);
    green->setAttribute("blendMode", "Add");
    draw(*red);
    draw(*green);
    // Adding green to red gives yellow; plain alpha blending would leave the opaque green alone, 0
    // 255 0.
    EXPECT_EQ(channels(render().getPixel(32, 32)), "255 255 0 255");
}

} // namespace
