/*
 * Checks that copying a rendered frame into a window gives the same pixels as drawing it as a
 * sprite. The fixture paints an asymmetric frame, each test records the sprite's result or a plain
 * background, and the window is read back before it is presented. It needs an X display and skips
 * without one.
 */
#include "Core/FrameBlit.h"
#include "support/display/DisplayTestSupport.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <gtest/gtest.h>

#include <cstdlib>

namespace
{

constexpr unsigned Width = 96;
constexpr unsigned Height = 64;

class FrameBlitDisplayTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (std::getenv("DISPLAY") == nullptr)
            GTEST_SKIP() << "needs an X display";
        // A display that is set but does not answer is a failure, not a skip, and it is found here
        // before a window is created.
        ASSERT_TRUE(testsupport::displayAnswers()) << "the X server on DISPLAY does not answer";
        window.create(sf::VideoMode(Width, Height), "frame");
        ASSERT_TRUE(frame.create(Width, Height));
        // Every quarter its own colour, and a strip along the top: a flip or a mirror shows.
        frame.clear(sf::Color(10, 20, 30));
        fill(0, 0, Width / 2, Height / 2, sf::Color(200, 0, 0));
        fill(Width / 2, Height / 2, Width / 2, Height / 2, sf::Color(0, 200, 0));
        fill(Width / 2, 0, Width / 2, Height / 2, sf::Color(0, 0, 200));
        // Drawn last, so it covers the top three rows of both upper quarters. The lower left
        // quarter keeps the clear colour.
        fill(0, 0, Width, 3, sf::Color(250, 250, 0));
        frame.display();
    }

    void fill(unsigned x, unsigned y, unsigned w, unsigned h, sf::Color colour)
    {
        sf::RectangleShape part(sf::Vector2f(static_cast<float>(w), static_cast<float>(h)));
        part.setPosition(static_cast<float>(x), static_cast<float>(y));
        part.setFillColor(colour);
        frame.draw(part);
    }

    /// The window's back buffer, read through OpenGL before it is presented.
    sf::Image windowPixels()
    {
        sf::Texture shown;
        EXPECT_TRUE(shown.create(window.getSize().x, window.getSize().y));
        shown.update(window);
        return shown.copyToImage();
    }

    /// What drawing the frame as a sprite leaves in the window.
    sf::Image drawnAsSprite()
    {
        // Magenta does not occur in the frame, so any pixel the drawing misses stands out.
        window.clear(sf::Color::Magenta);
        window.draw(sf::Sprite(frame.getTexture()));
        return windowPixels();
    }

    // Declared first so that it is built before the window and the frame and destroyed after them.
    testsupport::DriverAllocationScope driver;
    sf::RenderWindow window;
    sf::RenderTexture frame;
};

// Stops at the first difference instead of reporting up to 96 x 64 = 6144 pixels. The assertions
// leave only this helper, not the calling test.
void expectSamePixels(const sf::Image& actual, const sf::Image& expected)
{
    ASSERT_EQ(actual.getSize(), expected.getSize());
    for (unsigned y = 0; y < actual.getSize().y; ++y)
        for (unsigned x = 0; x < actual.getSize().x; ++x)
            ASSERT_EQ(actual.getPixel(x, y).toInteger(), expected.getPixel(x, y).toInteger()) << "at " << x << "," << y;
}

TEST_F(FrameBlitDisplayTest, TheWindowHoldsWhatTheFrameAsASpriteWouldShow)
{
    const sf::Image expected = drawnAsSprite();
    // Fixed points in the strip, the upper left and the lower right, because two equally blank
    // images would also compare equal.
    EXPECT_EQ(expected.getPixel(1, 1), sf::Color(250, 250, 0));
    EXPECT_EQ(expected.getPixel(10, 10), sf::Color(200, 0, 0));
    EXPECT_EQ(expected.getPixel(Width - 1, Height - 1), sf::Color(0, 200, 0));

    ombel::FrameBlit blit;
    window.clear(sf::Color::Magenta);
    ASSERT_TRUE(blit.copy(window, frame.getTexture()));
    expectSamePixels(windowPixels(), expected);

    // Again, once SFML has drawn in between with its own state.
    window.clear(sf::Color::Magenta);
    // Leaves a white square in the corner and SFML's own OpenGL state behind; the second copy has
    // to cover the one and cope with the other.
    window.draw(sf::RectangleShape(sf::Vector2f(5.f, 5.f)));
    ASSERT_TRUE(blit.copy(window, frame.getTexture()));
    expectSamePixels(windowPixels(), expected);
}

TEST_F(FrameBlitDisplayTest, AFrameOfAnotherSizeIsLeftToTheCaller)
{
    sf::RenderTexture other;
    // One row more than the window is enough for a refusal, and the window must then be untouched.
    ASSERT_TRUE(other.create(Width, Height + 1));
    other.clear(sf::Color::Red);
    other.display();
    ombel::FrameBlit blit;
    window.clear(sf::Color::Magenta);
    EXPECT_FALSE(blit.copy(window, other.getTexture()));
    EXPECT_EQ(windowPixels().getPixel(0, 0), sf::Color::Magenta);
    EXPECT_FALSE(blit.copy(window, sf::Texture()));
}

TEST_F(FrameBlitDisplayTest, ARemadeWindowIsServedInItsNewContext)
{
    ombel::FrameBlit blit;
    ASSERT_TRUE(blit.copy(window, frame.getTexture()));
    // Recreating the window replaces its context while the blit object stays the same, so the
    // second copy cannot rely on what was set up for the first.
    window.create(sf::VideoMode(Width, Height), "frame again");
    const sf::Image expected = drawnAsSprite();
    window.clear(sf::Color::Magenta);
    ASSERT_TRUE(blit.copy(window, frame.getTexture()));
    expectSamePixels(windowPixels(), expected);
}

} // namespace
