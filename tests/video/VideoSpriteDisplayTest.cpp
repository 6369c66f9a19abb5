/*
 * Plays a small generated clip through VideoSprite with a display present and reads pixels back to
 * learn which frame is showing. A test writes the clip into its scratch folder, opens it, advances
 * it with update, then samples either the sprite's own texture or a target it was drawn into.
 * Frames are flat greys, so the red value of a single pixel is enough to name one.
 */
#include "video/VideoSprite.h"

#include "support/VideoFixtures.h"
#include "support/display/RequireDisplay.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <gtest/gtest.h>

namespace
{

namespace vf = videofixtures;

class VideoSpriteDisplayTest : public testing::Test
{
protected:
    /// Writes the counting clip and opens it into sprite.
    bool openCounting(VideoSprite& sprite)
    {
        return vf::writeCountingClip(m_scratch.path("counting.ogv")) && sprite.open(m_scratch.path("counting.ogv"));
    }

    // Outlives the sprites, which are locals of the test bodies, so the folder is removed after
    // they are gone.
    vf::ScratchFolder m_scratch{"keoli_video_sprite"};
};

/// What sprite draws into a width x height target cleared to magenta.
sf::Image drawn(const VideoSprite& sprite, unsigned width, unsigned height)
{
    sf::RenderTexture target;
    // Failure gives an empty image; callers assert the size before they read a pixel from it.
    if (!target.create(width, height))
        return sf::Image();
    target.clear(sf::Color(255, 0, 255));
    target.draw(sprite);
    // Must come before the texture is read, since it brings the texture up to date with what was
    // drawn.
    target.display();
    return target.getTexture().copyToImage();
}

int textureGrey(const sf::Texture& texture)
{
    const sf::Image image = texture.copyToImage();
    return vf::frameOfGrey(image.getPixel(image.getSize().x / 2, image.getSize().y / 2).r);
}

TEST_F(VideoSpriteDisplayTest, ShowsThePictureInATextureOfItsSize)
{
    KEOLI_REQUIRE_DISPLAY();
    [[maybe_unused]] const testsupport::DriverAllocationScope driver;
    VideoSprite sprite;
    ASSERT_TRUE(openCounting(sprite));
    ASSERT_NE(sprite.getClip(), nullptr);
    EXPECT_EQ(sprite.getTexture().getSize(), sf::Vector2u(40, 30));
    EXPECT_TRUE(sprite.getTexture().isSmooth());
    EXPECT_EQ(textureGrey(sprite.getTexture()), 0);
    sprite.update(0.35f);
    EXPECT_EQ(textureGrey(sprite.getTexture()), 3);
    sprite.update(0.2f);
    EXPECT_TRUE(sprite.getClip()->isDone());
}

TEST_F(VideoSpriteDisplayTest, DrawsScaledThroughItsTransform)
{
    KEOLI_REQUIRE_DISPLAY();
    [[maybe_unused]] const testsupport::DriverAllocationScope driver;
    VideoSprite sprite;
    ASSERT_TRUE(openCounting(sprite));
    // Moves to frame 2, grey 110. The magenta background has red 255, which frameOfGrey maps to
    // -1, so an undrawn pixel cannot pass for a frame.
    sprite.update(0.2f);
    sprite.setPosition(10.f, 5.f);
    sprite.setScale(2.f, 2.f);
    const sf::Image image = drawn(sprite, 120, 80);
    ASSERT_EQ(image.getSize(), sf::Vector2u(120, 80));
    // The 40 x 30 picture covers (10, 5) to (90, 65).
    EXPECT_EQ(vf::frameOfGrey(image.getPixel(50, 35).r), 2);
    EXPECT_EQ(vf::frameOfGrey(image.getPixel(12, 7).r), 2);
    EXPECT_EQ(vf::frameOfGrey(image.getPixel(87, 62).r), 2);
    EXPECT_EQ(image.getPixel(8, 35), sf::Color(255, 0, 255));
    EXPECT_EQ(image.getPixel(92, 35), sf::Color(255, 0, 255));
    EXPECT_EQ(image.getPixel(50, 67), sf::Color(255, 0, 255));
}

TEST_F(VideoSpriteDisplayTest, WithoutAClipItDrawsNothing)
{
    KEOLI_REQUIRE_DISPLAY();
    [[maybe_unused]] const testsupport::DriverAllocationScope driver;
    VideoSprite sprite;
    EXPECT_EQ(sprite.getClip(), nullptr);
    ASSERT_TRUE(openCounting(sprite));
    // Nothing writes this name into the folder, so the open fails while the counting clip is still
    // loaded.
    EXPECT_FALSE(sprite.open(m_scratch.path("missing.ogv")));
    EXPECT_EQ(sprite.getClip(), nullptr) << "a failed open drops the clip open before";
    sprite.update(1.f);
    const sf::Image image = drawn(sprite, 60, 40);
    ASSERT_EQ(image.getSize(), sf::Vector2u(60, 40));
    for (unsigned y = 0; y < 40; y += 3)
        for (unsigned x = 0; x < 60; x += 3)
            ASSERT_EQ(image.getPixel(x, y), sf::Color(255, 0, 255));
}

} // namespace
