/*
 * Checks how VisibleParts turns a picture's alpha values into rectangles worth drawing. Each test
 * fills a Picture, passes its bytes to find and reads the outcome: isSparse tells whether the
 * rectangles stand for the picture or it is drawn whole, and isOpaque is answered separately.
 * Exact rectangles are compared for one known layout, while expectCovers checks the general rules
 * pixel by pixel through holders.
 */
#include "Core/VisibleParts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace
{

using ombel::VisibleParts;

/// width x height transparent pixels of 4 bytes.
struct Picture
{
    // The cast comes first so that the product is computed in size_t and not in unsigned.
    Picture(unsigned w, unsigned h) : width(w), height(h), rgba(static_cast<std::size_t>(w) * h * 4, 0) {}
    void show(unsigned x, unsigned y, std::uint8_t alpha = 255)
    {
        // Alpha is the fourth byte of a pixel: in a picture 300 wide, (2, 1) has it at (300 + 2) *
        // 4 + 3 = 1211. The colour bytes stay zero, so only alpha can affect a result.
        rgba[(static_cast<std::size_t>(y) * width + x) * 4 + 3] = alpha;
    }

    unsigned width;
    unsigned height;
    std::vector<std::uint8_t> rgba;
};

/// How many of parts' rectangles hold (x, y).
int holders(const VisibleParts& parts, int x, int y)
{
    // A rectangle's right and bottom edges are exclusive, so neighbours that touch do not both
    // count a pixel on their border.
    int count = 0;
    for (const sf::IntRect& rect : parts.getRects())
        count += rect.contains(x, y) ? 1 : 0;
    return count;
}

/// Every shown pixel lies in exactly one rectangle, every rectangle within the picture.
void expectCovers(const VisibleParts& parts, const Picture& picture)
{
    for (const sf::IntRect& rect : parts.getRects())
    {
        EXPECT_GE(rect.left, 0);
        EXPECT_GE(rect.top, 0);
        EXPECT_GT(rect.width, 0);
        EXPECT_GT(rect.height, 0);
        EXPECT_LE(rect.left + rect.width, static_cast<int>(picture.width));
        EXPECT_LE(rect.top + rect.height, static_cast<int>(picture.height));
    }
    for (unsigned y = 0; y < picture.height; ++y)
    {
        for (unsigned x = 0; x < picture.width; ++x)
        {
            // A shown pixel in no rectangle would vanish, and one in two would be drawn twice. A
            // transparent pixel may lie in a rectangle, because whole tiles are taken, but not in
            // two.
            const int count = holders(parts, static_cast<int>(x), static_cast<int>(y));
            if (picture.rgba[(static_cast<std::size_t>(y) * picture.width + x) * 4 + 3] != 0)
                ASSERT_EQ(count, 1) << "shown pixel (" << x << ", " << y << ")";
            else
                ASSERT_LE(count, 1) << "pixel (" << x << ", " << y << ") in overlapping rectangles";
        }
    }
}

TEST(VisiblePartsTest, SmallMostlyShownOrUnknownPicturesAreDrawnWhole)
{
    VisibleParts parts;
    // Nearly all of it is transparent, so only its size can keep it from being sparse.
    Picture small(VisibleParts::SmallestSide - 1, 200);
    small.show(3, 3);
    parts.find(small.rgba.data(), small.width, small.height);
    EXPECT_FALSE(parts.isSparse()) << "narrower than the smallest side";

    Picture opaque(256, 300);
    for (unsigned y = 0; y < opaque.height; ++y)
        for (unsigned x = 0; x < opaque.width; ++x)
            opaque.show(x, y);
    parts.find(opaque.rgba.data(), opaque.width, opaque.height);
    EXPECT_FALSE(parts.isSparse());
    EXPECT_TRUE(parts.getRects().empty());
    EXPECT_TRUE(parts.isOpaque());

    // A dot in every tile: every tile is shown.
    Picture dotted(256, 300);
    // The 300 rows make 37 tiles of 8 and a last one of 4; the offset of 2 still falls inside that
    // one, at row 298.
    for (unsigned y = 0; y < dotted.height; y += VisibleParts::Tile)
        for (unsigned x = 0; x < dotted.width; x += VisibleParts::Tile)
            dotted.show(x + 5, y + 2, 1);
    parts.find(dotted.rgba.data(), dotted.width, dotted.height);
    EXPECT_FALSE(parts.isSparse()) << "an alpha of 1 shows";
    EXPECT_FALSE(parts.isOpaque());

    // Null pixels are accepted and count as unknown: neither sparse nor opaque.
    parts.find(nullptr, 256, 300);
    EXPECT_FALSE(parts.isSparse());
    EXPECT_FALSE(parts.isOpaque());
}

TEST(VisiblePartsTest, APictureIsOpaqueOnlyWhenEveryAlphaIs255)
{
    struct Case
    {
        const char* name;
        unsigned width, height;
        // The pixel lowered to alpha 254 after the fill; -1 leaves the picture fully opaque.
        int shortX, shortY;
        bool opaque;
    };
    // Opacity is also found for a picture of 3 x 2, and a short pixel in the very last place must
    // still be noticed.
    for (const Case& c : {Case{"small and opaque", 3, 2, -1, -1, true}, Case{"large and opaque", 300, 256, -1, -1, true},
                          Case{"last pixel 254", 300, 256, 299, 255, false}, Case{"first pixel 254", 3, 2, 0, 0, false}})
    {
        SCOPED_TRACE(c.name);
        Picture picture(c.width, c.height);
        for (unsigned y = 0; y < c.height; ++y)
            for (unsigned x = 0; x < c.width; ++x)
                picture.show(x, y);
        if (c.shortX >= 0)
            picture.show(static_cast<unsigned>(c.shortX), static_cast<unsigned>(c.shortY), 254);
        VisibleParts parts;
        parts.find(picture.rgba.data(), picture.width, picture.height);
        EXPECT_EQ(parts.isOpaque(), c.opaque);
        EXPECT_FALSE(parts.isSparse());
        parts.clear();
        EXPECT_FALSE(parts.isOpaque());
    }
}

TEST(VisiblePartsTest, AFullyTransparentPictureHasNoPart)
{
    Picture clear(300, 256);
    VisibleParts parts;
    parts.find(clear.rgba.data(), clear.width, clear.height);
    // Sparse with no rectangles means there is nothing to draw, unlike an empty list on a picture
    // that is not sparse, which is drawn whole.
    EXPECT_TRUE(parts.isSparse());
    EXPECT_TRUE(parts.getRects().empty());
    parts.clear();
    EXPECT_FALSE(parts.isSparse());
}

TEST(VisiblePartsTest, ShapesAreHeldByTilesMergedAlongRowsAndDown)
{
    // A block of 3 x 2 tiles, a lone pixel in the last partial column and row, a line along the top edge.
    Picture picture(260, 262);
    // Columns 24 to 47 and rows 16 to 31 fill tiles 3 to 5 across and 2 to 3 down exactly.
    for (unsigned y = 16; y < 32; ++y)
        for (unsigned x = 24; x < 48; ++x)
            picture.show(x, y);
    // Its tile starts at (256, 256), and the picture's 260 x 262 leaves 4 x 6 of it.
    picture.show(259, 261, 7);
    // Twenty pixels reach into the third tile, so the rectangle is 24 wide.
    for (unsigned x = 0; x < 20; ++x)
        picture.show(x, 0);
    VisibleParts parts;
    parts.find(picture.rgba.data(), picture.width, picture.height);
    ASSERT_TRUE(parts.isSparse());
    expectCovers(parts, picture);
    ASSERT_EQ(parts.getRects().size(), 3u);
    EXPECT_EQ(parts.getRects()[0], sf::IntRect(0, 0, 24, 8)) << "the line: three tiles in a row";
    EXPECT_EQ(parts.getRects()[1], sf::IntRect(24, 16, 24, 16)) << "the block: two rows of three merged";
    EXPECT_EQ(parts.getRects()[2], sf::IntRect(256, 256, 4, 6)) << "cut at the picture's edges";
}

TEST(VisiblePartsTest, ScatteredPixelsAreEachHeldOnce)
{
    // The fixed seed makes a failure repeatable.
    std::mt19937 random(7);
    // With tiles of 8, the widths leave a last column of full width, of 4 pixels and of 1 pixel.
    for (const unsigned width : {256u, 300u, 521u})
    {
        Picture picture(width, 260);
        std::uniform_int_distribution<unsigned> column(0, width - 1);
        std::uniform_int_distribution<unsigned> row(0, picture.height - 1);
        // Alpha runs from 1 to 200 and is never 0, so each dot is shown. At most 200 tiles are
        // touched, out of 32 x 33 = 1056 in the narrowest picture, which leaves it sparse.
        for (int dot = 0; dot < 200; ++dot)
            picture.show(column(random), row(random), static_cast<std::uint8_t>(1 + dot % 255));
        VisibleParts parts;
        parts.find(picture.rgba.data(), picture.width, picture.height);
        ASSERT_TRUE(parts.isSparse()) << width;
        expectCovers(parts, picture);
    }
}

} // namespace
