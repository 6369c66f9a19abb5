#include "Core/Image.h"
#include "graphics/SpriteSheetFrame.h"
#include "support/ResourceTestSupport.h"

#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>

#include <string>

namespace
{

using ombel::Image;

// Sizes without a display: nothing here makes a texture.

TEST(ImageSize, ReadFromThePngHeaderWithoutATexture)
{
    testsupport::ScratchDirectory scratch;
    sf::Image pixels;
    pixels.create(37, 5, sf::Color::Blue);
    ASSERT_TRUE(pixels.saveToFile(scratch.path("wide.png")));
    const std::string png = scratch.path("wide.png");
    // The signature and a header whose width is 0: no image the decoder accepts.
    const std::string zeroWide = scratch.write(
        "zero.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\0\0\0\0\x05\x08\x06\0\0\0", 8 + 8 + 13));

    struct Case
    {
        std::string path;
        bool read;
        sf::Vector2u size;
    };
    const Case cases[] = {
        {png, true, {37, 5}},
        {scratch.path("missing.png"), false, {0, 0}},
        {scratch.write("text.png", "not a picture"), false, {0, 0}},
        {scratch.write("short.png", "\x89PNG\r\n\x1a\n"), false, {0, 0}},
        {zeroWide, false, {0, 0}},
        {scratch.path(""), false, {0, 0}}, // the directory itself
    };
    for (const Case& c : cases)
    {
        Image image;
        EXPECT_EQ(image.readSize(c.path), c.read) << c.path;
        EXPECT_EQ(image.getSize(), c.size) << c.path;
        EXPECT_EQ(image.getPath(), c.path);
        EXPECT_EQ(image.findTexture(), nullptr);
    }

    // A failed read forgets an earlier size; a copy keeps it.
    Image image;
    ASSERT_TRUE(image.readSize(png));
    const Image copy(image);
    EXPECT_EQ(copy.getSize(), sf::Vector2u(37, 5));
    EXPECT_FALSE(image.readSize(scratch.path("missing.png")));
    EXPECT_EQ(image.getSize(), sf::Vector2u(0, 0));
}

TEST(ImageSize, ARegionIsItsRectangle)
{
    Image page("sheet", "sheet.png");
    auto* frame = new ombel::SpriteSheetFrame();
    frame->setName("leaf");
    frame->setPosition(kinra::Vector2<int>(40, 8));
    frame->setSize(kinra::Vector2<int>(7, 11));
    Image region(&page, frame);
    EXPECT_EQ(region.getSize(), sf::Vector2u(7, 11));
    EXPECT_EQ(page.getSize(), sf::Vector2u(0, 0)); // the page's own size is not known yet
    EXPECT_EQ(region.findTexture(), nullptr);
}

} // namespace
