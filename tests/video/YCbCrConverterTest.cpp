/*
 * Checks the YCbCr to RGBA conversion in three ways: the vectorised path against the scalar one,
 * the vectorised output against a floating-point formula, and the exact ends of the studio range.
 * Random planes come from a seeded RandomFrame, whose view lends them to the converter either
 * top-down or through a negative stride. The helper converted ties these together and adds guard
 * bytes after the picture, so that writes past its end show up.
 */
#include "video/YCbCrConverter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace
{

/// A frame of random samples, its chroma decimated by the given shifts.
struct RandomFrame
{
    // Both shifts apply to chroma alone: a 64 x 32 frame with shifts 1 and 1 has 2048 luma samples
    // and 32 x 16 = 512 in each chroma plane.
    int width;
    int height;
    int shiftX;
    int shiftY;
    std::vector<std::uint8_t> planes[3];

    RandomFrame(int frameWidth, int frameHeight, int chromaShiftX, int chromaShiftY, unsigned seed)
        : width(frameWidth), height(frameHeight), shiftX(chromaShiftX), shiftY(chromaShiftY)
    {
        std::mt19937 random(seed);
        // Draws int because the standard does not allow the distribution to be made for an 8-bit
        // type; the value is narrowed when stored.
        std::uniform_int_distribution<int> byte(0, 255);
        planes[0].resize(static_cast<std::size_t>(width * height));
        for (int p = 1; p < 3; ++p)
            planes[p].resize(static_cast<std::size_t>((width >> shiftX) * (height >> shiftY)));
        for (auto& plane : planes)
            for (auto& sample : plane)
                sample = static_cast<std::uint8_t>(byte(random));
        // Copies the rows in reverse order. This happens once, so a later edit of planes shows in
        // the unflipped view and not in the flipped one.
        for (int p = 0; p < 3; ++p)
        {
            const int rowBytes = rowBytesOf(p);
            const int rows = static_cast<int>(planes[p].size()) / rowBytes;
            for (int row = rows - 1; row >= 0; --row)
                bottomUp[p].insert(bottomUp[p].end(), planes[p].begin() + row * rowBytes,
                                   planes[p].begin() + (row + 1) * rowBytes);
        }
    }

    int rowBytesOf(int plane) const { return plane == 0 ? width : width >> shiftX; }

    /// The planes as the converter reads them; flipped reads the same picture stored bottom-up.
    void view(YCbCrConverter::Plane (&out)[3], bool flipped) const
    {
        // The views point into this frame, which must outlive them. Flipped, a plane starts at its
        // last stored row, the top of the picture, and steps backwards: 64 x 32 luma starts at
        // byte 31 * 64 = 1984 with stride -64.
        for (int p = 0; p < 3; ++p)
        {
            const int rowBytes = rowBytesOf(p);
            const int rows = static_cast<int>(planes[p].size()) / rowBytes;
            if (!flipped)
                out[p] = {planes[p].data(), rowBytes};
            else
                out[p] = {bottomUp[p].data() + static_cast<std::ptrdiff_t>(rows - 1) * rowBytes, -rowBytes};
        }
    }

    std::vector<std::uint8_t> bottomUp[3];
};

std::vector<std::uint8_t> converted(const RandomFrame& frame, const YCbCrConverter::Region& region, bool vectorised,
                                    bool flipped = false)
{
    YCbCrConverter::Plane planes[3];
    frame.view(planes, flipped);
    // The 64 extra bytes hold 0xCD as a guard behind the tightly packed picture.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(region.width * region.height * 4) + 64, 0xCD);
    YCbCrConverter::convert(planes, region, rgba.data(), vectorised);
    return rgba;
}

TEST(YCbCrConverterTest, VectorisedAndScalarPathsGiveTheSameBytes)
{
    struct Case
    {
        int shiftX;
        int shiftY;
        YCbCrConverter::Region region;
    };
    // All regions fit in the 64 x 32 frame. Odd origins start in the middle of a chroma pair, and
    // widths such as 17, 57 or 1 leave pixels over after any even-sized block.
    const Case cases[] = {
        {1, 1, {0, 0, 64, 32, 1, 1}},  {1, 1, {3, 5, 57, 21, 1, 1}}, {1, 1, {1, 1, 17, 3, 1, 1}},
        {1, 0, {7, 1, 49, 30, 1, 0}},  {1, 0, {0, 0, 15, 2, 1, 0}},  {0, 0, {1, 9, 63, 20, 0, 0}},
        {0, 0, {16, 0, 33, 31, 0, 0}}, {1, 1, {2, 2, 1, 1, 1, 1}},
    };
    unsigned seed = 1;
    for (const Case& c : cases)
    {
        const RandomFrame frame(64, 32, c.shiftX, c.shiftY, seed++);
        const auto scalar = converted(frame, c.region, false);
        EXPECT_EQ(converted(frame, c.region, true), scalar)
            << c.region.x << "," << c.region.y << " " << c.region.width << "x" << c.region.height;
        EXPECT_EQ(converted(frame, c.region, true, true), scalar) << "rows read through a negative stride";
        // Nothing written past the picture.
        const std::size_t end = static_cast<std::size_t>(c.region.width * c.region.height * 4);
        // Checking the scalar guard is enough: the comparisons above cover whole buffers, guard
        // included.
        EXPECT_TRUE(std::all_of(scalar.begin() + static_cast<std::ptrdiff_t>(end), scalar.end(),
                                [](std::uint8_t b) { return b == 0xCD; }));
    }
}

TEST(YCbCrConverterTest, FollowsTheStudioRangeFormulaWithinOne)
{
    // Without chroma decimation, and with the region covering the frame, index i names the same
    // pixel in all three planes and in the output.
    const RandomFrame frame(64, 32, 0, 0, 99);
    const YCbCrConverter::Region region{0, 0, 64, 32, 0, 0};
    const auto rgba = converted(frame, region, true);
    for (std::size_t i = 0; i < frame.planes[0].size(); ++i)
    {
        const double y = 1.164 * (frame.planes[0][i] - 16);
        const double cb = frame.planes[1][i] - 128.;
        const double cr = frame.planes[2][i] - 128.;
        // Sums can leave the byte range, hence the clamp below: Y 255 with Cr 255 gives red 278.2
        // + 202.7 = 480.9, expected as 255.
        const double expected[3] = {y + 1.596 * cr, y - 0.813 * cr - 0.391 * cb, y + 2.018 * cb};
        for (int c = 0; c < 3; ++c)
            ASSERT_NEAR(rgba[i * 4 + static_cast<std::size_t>(c)], std::clamp(std::round(expected[c]), 0., 255.), 1.)
                << "pixel " << i << " channel " << c;
        ASSERT_EQ(rgba[i * 4 + 3], 255);
    }
}

TEST(YCbCrConverterTest, StudioBlackAndWhiteAreFullBlackAndWhite)
{
    RandomFrame frame(16, 2, 1, 1, 3);
    // Chroma 128 is neutral, so the result depends on luma alone: row 0 at 16 gives 0, row 1 at
    // 235 gives 1.164 * 219 = 254.9, which must come out as exactly 255.
    std::fill(frame.planes[1].begin(), frame.planes[1].end(), 128);
    std::fill(frame.planes[2].begin(), frame.planes[2].end(), 128);
    std::fill(frame.planes[0].begin(), frame.planes[0].begin() + 16, 16);
    std::fill(frame.planes[0].begin() + 16, frame.planes[0].end(), 235);
    const auto rgba = converted(frame, {0, 0, 16, 2, 1, 1}, true);
    for (int x = 0; x < 16; ++x)
        for (int c = 0; c < 3; ++c)
        {
            EXPECT_EQ(rgba[static_cast<std::size_t>(x * 4 + c)], 0);
            EXPECT_EQ(rgba[static_cast<std::size_t>((16 + x) * 4 + c)], 255);
        }
}

} // namespace
