/*
 * Checks the PNG decoder's pixels, reported sizes, refusals and time slicing, using libpng as the
 * reference. Input comes from two sources: complete files written by libpng, and files put
 * together chunk by chunk so that a single field can be wrong while lengths and checksums still
 * agree. Either kind goes to decodeMemory, or through a temporary directory to decodeFile, and the
 * result is gathered in a Decoded. Decoding takes a timer built on a fake clock, so no test
 * depends on real time. The last group counts that clock's reads and sleeps to learn how often the
 * decoder offered to pause.
 */
#include "Core/PngDecoder.h"
#include "support/FrameClock.h"
#include "support/png/LibpngCodec.h"
#include "support/png/PngCorpus.h"
#include "utils/Timer.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace
{

using Bytes = std::vector<std::uint8_t>;
using ombel::PngDecoder;

/// A decode with a frozen clock and an unlimited budget.
struct Decoded
{
    // Tests read this buffer as four bytes per pixel, whatever channel count the file has.
    PngDecoder::Pixels pixels;
    // The sizes start at -1, a value no decode should leave behind, so a test that expects 0 after
    // a refusal proves that the decoder wrote it.
    int width = -1;
    int height = -1;
    int channels = -1;
};

// The timer is given the clock's address, so the clock is declared first and outlives it. With
// time frozen, the budgets of 1e9 are never used up and a decode here cannot pause.
Decoded decode(const Bytes& file)
{
    testsupport::FrameClock clock(1000000, 1000000);
    tools::Timer timer(&clock);
    Decoded d;
    d.pixels = PngDecoder::decodeMemory(file.data(), file.size(), d.width, d.height, d.channels, 4, 1e9f, 1e9f, timer);
    return d;
}

// ---------------------------------------------------------------------------------------------------------------
// Files written and read back by libpng.

using testsupport::appendBigEndian32;
using testsupport::conformanceFormats;
using testsupport::Deflate;
using Format = testsupport::PngFormat;
using testsupport::Quirk;
using testsupport::samplesOf;
using testsupport::writeWithLibpng;

/// libpng's decode to 8-bit RGBA: palettes, low depths and tRNS expanded, 16 bits cut to their high byte.
Bytes readWithLibpng(const Bytes& file, std::uint32_t& width, std::uint32_t& height)
{
    Bytes pixels;
    // The reader asks for its output buffer through this callback, so the bytes land directly in
    // the vector that is returned.
    const auto allocate = [&pixels](std::size_t size)
    {
        pixels.resize(size);
        return pixels.data();
    };
    if (!testsupport::LibpngCodec::readRgba(file, width, height, allocate))
    {
        // ADD_FAILURE records the failure but does not leave the function. The empty result is
        // what makes the caller's ASSERT_FALSE stop the test.
        ADD_FAILURE() << "libpng could not read the fixture";
        return {};
    }
    return pixels;
}

// The index is appended because gtest needs unique names within a suite, and two formats may share
// the same description.
std::string formatName(const ::testing::TestParamInfo<Format>& info)
{
    return testsupport::formatName(info.param) + "_" + std::to_string(info.index);
}

class PngConformance : public ::testing::TestWithParam<Format>
{
};

// The sizes are asserted before the pixels are compared, because std::mismatch reads as many bytes
// from the decoder's buffer as libpng produced and would run past a smaller one.
TEST_P(PngConformance, PixelsMatchLibpng)
{
    const Format& f = GetParam();
    const Bytes file = writeWithLibpng(f);
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    const Bytes expected = readWithLibpng(file, width, height);
    ASSERT_FALSE(expected.empty());

    const Decoded d = decode(file);
    ASSERT_TRUE(d.pixels);
    ASSERT_EQ(d.width, static_cast<int>(width));
    ASSERT_EQ(d.height, static_cast<int>(height));
    // The channel count describes the file, not the RGBA buffer. A palette image counts as 4 with
    // transparency and 3 without, and the LongPalette quirk is expected to give 3 even when
    // transparency is set.
    const bool paletteAlpha = f.transparency && f.quirk != Quirk::LongPalette;
    const int fileChannels =
        f.colourType == PNG_COLOR_TYPE_PALETTE ? (paletteAlpha ? 4 : 3) : static_cast<int>(samplesOf(f.colourType));
    EXPECT_EQ(d.channels, fileChannels);
    const std::size_t size = expected.size();
    const auto mismatch = std::mismatch(expected.begin(), expected.end(), d.pixels.get());
    // Four bytes make a pixel, so a first difference at byte 10 is reported as pixel 2.
    EXPECT_EQ(mismatch.first, expected.end())
        << "first difference at pixel " << (mismatch.first - expected.begin()) / 4 << " of " << size / 4;
}

INSTANTIATE_TEST_SUITE_P(Libpng, PngConformance, ::testing::ValuesIn(conformanceFormats()), formatName);

// ---------------------------------------------------------------------------------------------------------------
// Files assembled chunk by chunk.

struct Chunk
{
    std::string type;
    Bytes data;
};

// Writes the signature, then each chunk as length, type, data and CRC. The length counts the data
// alone, while the CRC covers type and data. Both are computed from what is passed in, so a
// deliberately wrong chunk is refused for its content and not for a stale checksum.
Bytes assemble(const std::vector<Chunk>& chunks)
{
    Bytes out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    for (const Chunk& c : chunks)
    {
        appendBigEndian32(out, static_cast<std::uint32_t>(c.data.size()));
        Bytes typed(c.type.begin(), c.type.end());
        typed.insert(typed.end(), c.data.begin(), c.data.end());
        out.insert(out.end(), typed.begin(), typed.end());
        appendBigEndian32(out, static_cast<std::uint32_t>(crc32(0, typed.data(), static_cast<uInt>(typed.size()))));
    }
    return out;
}

// Builds the 13 bytes of IHDR: width at 0, height at 4, depth at 8, colour type at 9, compression
// at 10, filter method at 11 and interlace at 12. Values are not checked, since the broken cases
// need illegal ones; some of them also patch these offsets directly.
Bytes header(std::uint32_t width, std::uint32_t height, int depth, int colourType, int interlace = 0)
{
    Bytes h;
    appendBigEndian32(h, width);
    appendBigEndian32(h, height);
    h.insert(h.end(), {static_cast<std::uint8_t>(depth), static_cast<std::uint8_t>(colourType), 0, 0,
                       static_cast<std::uint8_t>(interlace)});
    return h;
}

/// A zlib stream of stored blocks of at most blockSize bytes each.
Bytes storedStream(const Bytes& raw, std::size_t blockSize)
{
    // These two bytes are a valid zlib header: read as one big-endian number, 0x7801 is a multiple
    // of 31, as the format demands.
    Bytes out{0x78, 0x01};
    std::size_t at = 0;
    // The loop runs at least once, so empty input still yields one final block of length 0.
    // blockSize must be from 1 to 65535: with 0 a non-empty input would never advance, and a
    // larger length would not fit the 16-bit field.
    do
    {
        const std::size_t n = std::min(blockSize, raw.size() - at);
        // A stored block starts on a byte boundary here, so its final flag and its type 0 fill a
        // whole byte: 1 for the last block, 0 for the others. The length and its complement
        // follow, low byte first, making 5 bytes of overhead per block.
        out.push_back(at + n == raw.size() ? 1 : 0);
        out.insert(out.end(), {static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(n >> 8),
                               static_cast<std::uint8_t>(~n), static_cast<std::uint8_t>(~n >> 8)});
        out.insert(out.end(), raw.begin() + at, raw.begin() + at + n);
        at += n;
    } while (at < raw.size());
    // The stream closes with the Adler-32 of the uncompressed bytes, high byte first, unlike the
    // block lengths.
    appendBigEndian32(out, static_cast<std::uint32_t>(adler32(1, raw.data(), static_cast<uInt>(raw.size()))));
    return out;
}

Bytes compressed(const Bytes& raw)
{
    // compressBound gives the worst-case size. compress2 then replaces it with the size really
    // written, and the vector is cut to that.
    uLongf size = compressBound(raw.size());
    Bytes out(size);
    EXPECT_EQ(compress2(out.data(), &size, raw.data(), raw.size(), 9), Z_OK);
    out.resize(size);
    return out;
}

/// Filtered rows of an 8-bit grey image: filter byte 0, then the row.
Bytes greyRows(std::uint32_t width, std::uint32_t height)
{
    Bytes raw;
    for (std::uint32_t y = 0; y < height; ++y)
    {
        raw.push_back(0);
        // The value tells column and row apart in small images: x = 2, y = 1 gives 33. It wraps at
        // 256, so from column 16 on the values repeat.
        for (std::uint32_t x = 0; x < width; ++x)
            raw.push_back(static_cast<std::uint8_t>(x * 16 + y));
    }
    return raw;
}

/// A small valid 8-bit grey file: 6 x 4.
std::vector<Chunk> smallGrey()
{
    // The tests rely on this order, with the header at index 0, the data at 1 and the end at 2.
    // The data unpacks to 4 rows of 7 bytes, 28 in all.
    return {{"IHDR", header(6, 4, 8, 0)}, {"IDAT", compressed(greyRows(6, 4))}, {"IEND", {}}};
}

// After both insertions the order is IHDR, tEXt, an empty IDAT, the real IDAT, IEND. The decoder
// must pass over the text chunk and must not take the empty data chunk for the end of the stream.
TEST(PngDecoder, AcceptsAncillaryChunksAndEmptyDataChunks)
{
    std::vector<Chunk> chunks = smallGrey();
    chunks.insert(chunks.begin() + 1, {"tEXt", {'a', 0, 'b'}});
    chunks.insert(chunks.begin() + 2, {"IDAT", {}});
    const Decoded d = decode(assemble(chunks));
    ASSERT_TRUE(d.pixels);
    // Reads the red byte of column 2, row 1, at offset 32, where greyRows put 33.
    EXPECT_EQ(d.pixels[(1 * 6 + 2) * 4], 2 * 16 + 1);
}

// One file the decoder must refuse; the name becomes the test's suffix, so it may hold only
// letters, digits and underscores.
struct Broken
{
    const char* name;
    Bytes file;
};

// Each case starts from the small grey file and spoils one thing. Cases made with withChunks or
// withHeader get fresh lengths and CRCs from assemble, while the others alter finished bytes
// directly.
std::vector<Broken> brokenFiles()
{
    std::vector<Broken> cases;
    const Bytes good = assemble(smallGrey());
    auto withChunks = [](const char* name, std::vector<Chunk> chunks) { return Broken{name, assemble(chunks)}; };
    auto withHeader = [&](const char* name, Bytes h)
    {
        std::vector<Chunk> chunks = smallGrey();
        chunks[0].data = std::move(h);
        return withChunks(name, chunks);
    };

    cases.push_back({"Empty", {}});
    Bytes signature = good;
    signature[1] = 'J';
    cases.push_back({"BadSignature", signature});
    cases.push_back({"JpegStart", {0xFF, 0xD8, 0xFF, 0xE0, 0, 16, 'J', 'F', 'I', 'F', 0}});

    cases.push_back(withHeader("ZeroWidth", header(0, 4, 8, 0)));
    cases.push_back(withHeader("ZeroHeight", header(6, 0, 8, 0)));
    // PNG limits dimensions to 2^31 - 1, and this width is one above that; as a signed 32-bit
    // number it would be negative.
    cases.push_back(withHeader("WidthOver2To31", header(0x80000000u, 1, 8, 0)));
    cases.push_back(withHeader("RgbDepth4", header(6, 4, 4, 2)));
    cases.push_back(withHeader("PaletteDepth16", header(6, 4, 16, 3)));
    cases.push_back(withHeader("Depth3", header(6, 4, 3, 0)));
    cases.push_back(withHeader("ColourType5", header(6, 4, 8, 5)));
    cases.push_back(withHeader("Interlace2", header(6, 4, 8, 0, 2)));
    Bytes compression = header(6, 4, 8, 0);
    compression[10] = 1;
    cases.push_back(withHeader("CompressionMethod1", compression));
    Bytes filterMethod = header(6, 4, 8, 0);
    filterMethod[11] = 1;
    cases.push_back(withHeader("FilterMethod1", filterMethod));
    // assemble writes a length of 14 and a matching CRC, so only the size of the header itself is
    // wrong.
    Bytes longHeader = header(6, 4, 8, 0);
    longHeader.push_back(0);
    cases.push_back(withHeader("HeaderOf14Bytes", longHeader));

    // More RGBA bytes than the cap: refused from the header alone, before any allocation for the image.
    cases.push_back(withHeader("OverTheCap", header(16384, 4097, 1, 0)));
    // The RGBA size is 2^64 - 2^34 + 4 bytes. It still fits an unsigned 64-bit number, but cut to
    // 32 bits it would be 4 and slip under the cap.
    cases.push_back(withHeader("HugeSquare", header(0x7FFFFFFF, 0x7FFFFFFF, 8, 6)));

    cases.push_back(withChunks("NoHeader", {{"IDAT", compressed(greyRows(6, 4))}, {"IEND", {}}}));
    cases.push_back(withChunks("TwoHeaders", {smallGrey()[0], smallGrey()[0], smallGrey()[1], {"IEND", {}}}));
    cases.push_back(withChunks("NoData", {smallGrey()[0], {"IEND", {}}}));
    cases.push_back(withChunks("NoEnd", {smallGrey()[0], smallGrey()[1]}));
    // A capital first letter marks a chunk type as critical, so a decoder that does not know it
    // must refuse the file instead of skipping it as it does tEXt.
    cases.push_back(withChunks("UnknownCriticalChunk", {smallGrey()[0], {"QUUX", {1}}, smallGrey()[1], {"IEND", {}}}));
    cases.push_back(
        withChunks("PaletteImageWithoutPalette", {{"IHDR", header(6, 4, 8, 3)}, smallGrey()[1], {"IEND", {}}}));
    cases.push_back(
        withChunks("PaletteOf256PlusOne",
                   {{"IHDR", header(6, 4, 8, 3)}, {"PLTE", Bytes(257 * 3, 1)}, smallGrey()[1], {"IEND", {}}}));
    cases.push_back(withChunks("PaletteNotInTriples",
                               {{"IHDR", header(6, 4, 8, 3)}, {"PLTE", Bytes(7, 1)}, smallGrey()[1], {"IEND", {}}}));

    Bytes badFilter = greyRows(6, 4);
    // Each row takes 7 bytes, a filter byte and 6 pixels, so offset 14 is the filter byte of the
    // third row. PNG defines filters 0 to 4, which makes 5 the first illegal one.
    badFilter[7 * 2] = 5;
    cases.push_back(withChunks("FilterType5", {smallGrey()[0], {"IDAT", compressed(badFilter)}, {"IEND", {}}}));
    // Leaves 27 of the 28 bytes, so the last row lacks one pixel although the zlib stream is
    // complete and its checksum correct. TooMuchData is the opposite case, with 29 bytes.
    Bytes shortRows = greyRows(6, 4);
    shortRows.pop_back();
    cases.push_back(withChunks("TooLittleData", {smallGrey()[0], {"IDAT", compressed(shortRows)}, {"IEND", {}}}));
    Bytes longRows = greyRows(6, 4);
    longRows.push_back(0);
    cases.push_back(withChunks("TooMuchData", {smallGrey()[0], {"IDAT", compressed(longRows)}, {"IEND", {}}}));
    Bytes adler = compressed(greyRows(6, 4));
    // Flips a bit in the last byte of the Adler-32. The chunk's CRC is computed afterwards and
    // matches, so only the zlib check can notice.
    adler.back() ^= 1;
    cases.push_back(withChunks("WrongAdler", {smallGrey()[0], {"IDAT", adler}, {"IEND", {}}}));
    cases.push_back(withChunks("NotZlib", {smallGrey()[0], {"IDAT", greyRows(6, 4)}, {"IEND", {}}}));

    // A chunk length past the end of the file, and one beyond 2^31 - 1.
    Bytes longChunk = good;
    // The IDAT length field sits at offset 33, after the 8-byte signature and the 25 bytes of IHDR
    // (length 4, type 4, data 13, CRC 4). Setting its two low bytes gives 0x0FF0, or 4080 bytes,
    // far more than the file holds.
    longChunk[8 + 25 + 3] = 0xF0;
    longChunk[8 + 25 + 2] = 0x0F;
    cases.push_back({"ChunkLongerThanTheFile", longChunk});
    Bytes hugeChunk = good;
    // Sets the top bit of the same big-endian length field.
    hugeChunk[8 + 25] = 0x80;
    cases.push_back({"ChunkLengthOver2To31", hugeChunk});
    return cases;
}

std::string brokenName(const ::testing::TestParamInfo<Broken>& info)
{
    return info.param.name;
}

class PngBroken : public ::testing::TestWithParam<Broken>
{
};

// A refusal must also set the three outputs to 0; Decoded starts them at -1, so values left
// untouched fail here.
TEST_P(PngBroken, GivesNull)
{
    const Decoded d = decode(GetParam().file);
    EXPECT_FALSE(d.pixels);
    EXPECT_EQ(d.width, 0);
    EXPECT_EQ(d.height, 0);
    EXPECT_EQ(d.channels, 0);
}

INSTANTIATE_TEST_SUITE_P(Files, PngBroken, ::testing::ValuesIn(brokenFiles()), brokenName);

// Tries every prefix from 0 bytes to one byte short of the file, so even a missing last CRC byte
// must be refused. The whole file is decoded first, because otherwise a decoder that rejects the
// file for another reason would pass.
TEST(PngDecoder, EveryTruncationGivesNull)
{
    for (const bool interlaced : {false, true})
    {
        const Bytes file = writeWithLibpng(
            {PNG_COLOR_TYPE_PALETTE, 4, interlaced, PNG_ALL_FILTERS, Deflate::Dynamic, 19, 11, true, true});
        ASSERT_TRUE(decode(file).pixels);
        for (std::size_t n = 0; n < file.size(); ++n)
        {
            const Bytes prefix(file.begin(), file.begin() + n);
            EXPECT_FALSE(decode(prefix).pixels) << n << " of " << file.size() << " bytes";
        }
    }
}

TEST(PngDecoder, TheCapIsCheckedOnTheHeader)
{
    // 16384 x 4096 RGBA is exactly the cap. The data here is one empty stored block: at the cap the decoder reads
    // on to the data (three chunk headers and one block header throttled) and fails for want of pixels; one row
    // more and it stops at the header.
    const Bytes data = storedStream({}, 1);
    for (const auto& [height, throttles] : {std::pair<std::uint32_t, int>{4096, 4}, {4097, 1}})
    {
        testsupport::FrameClock clock(1000000, 1000000);
        tools::Timer timer(&clock);
        const Bytes file = assemble({{"IHDR", header(16384, height, 8, 6)}, {"IDAT", data}, {"IEND", {}}});
        int w, h, c;
        EXPECT_FALSE(PngDecoder::decodeMemory(file.data(), file.size(), w, h, c, 4, 1e9f, 1e9f, timer));
        // The timer is never started here, so each read of the clock is a throttle and nothing is
        // subtracted, unlike in the PngThrottle tests.
        EXPECT_EQ(clock.reads, throttles) << height << " rows";
    }
    // Ties the sizes above to the constant, 268435456 bytes; if the cap changes, this fails and
    // shows that the two heights need changing too.
    EXPECT_EQ(std::uint64_t(16384) * 4096 * 4, PngDecoder::kMaxPixelBytes);
}

TEST(PngDecoder, PaletteIndicesPastThePaletteAreOpaqueBlack)
{
    // After filter byte 0 come the 4-bit indices 0, 1, 2 and 3. The palette has two entries and
    // tRNS one, so index 0 gets alpha 7, index 1 falls back to 255, and 2 and 3 lie past the
    // palette.
    Bytes raw{0, 0x01, 0x23};
    const Decoded d = decode(assemble({{"IHDR", header(4, 1, 4, 3)},
                                       {"PLTE", {10, 20, 30, 40, 50, 60}},
                                       {"tRNS", {7}},
                                       {"IDAT", compressed(raw)},
                                       {"IEND", {}}}));
    ASSERT_TRUE(d.pixels);
    const Bytes expected{10, 20, 30, 7, 40, 50, 60, 255, 0, 0, 0, 255, 0, 0, 0, 255};
    EXPECT_EQ(Bytes(d.pixels.get(), d.pixels.get() + 16), expected);
}

TEST(PngDecoder, InterlacedAndPlainFilesGiveTheSamePixels)
{
    Format f{PNG_COLOR_TYPE_RGB_ALPHA, 8, false, PNG_ALL_FILTERS, Deflate::Dynamic, 45, 29, false, false};
    const Decoded plain = decode(writeWithLibpng(f));
    // Only the interlacing changes between the two files, so a difference in the pixels comes from
    // how the passes are put together.
    f.interlaced = true;
    const Decoded interlaced = decode(writeWithLibpng(f));
    ASSERT_TRUE(plain.pixels);
    ASSERT_TRUE(interlaced.pixels);
    EXPECT_TRUE(std::equal(plain.pixels.get(), plain.pixels.get() + 45 * 29 * 4, interlaced.pixels.get()));
}

// ---------------------------------------------------------------------------------------------------------------
// Files on disk.

class PngDecoderFiles : public ::testing::Test
{
protected:
    // mkdtemp replaces the six X characters in place, which is why it gets a writable string and
    // why the directory is taken from the pattern only after the call. Each test thus has a new
    // directory of its own, which TearDown removes with its contents.
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "keoli-png-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        directory = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(directory); }

    std::string write(const std::string& name, const Bytes& bytes)
    {
        const std::string path = (directory / name).string();
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the path reaches the decoder.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        return path;
    }

    // Same frozen clock and budgets as decode, so a difference between the two results comes from
    // reading the file.
    Decoded decodeFile(const std::string& path)
    {
        testsupport::FrameClock clock(1000000, 1000000);
        tools::Timer timer(&clock);
        Decoded d;
        d.pixels = PngDecoder::decodeFile(path, d.width, d.height, d.channels, 4, 1e9f, 1e9f, timer);
        return d;
    }

    std::filesystem::path directory;
};

TEST_F(PngDecoderFiles, ReadsAFileAsFromMemory)
{
    // Larger than the read buffer, in many chunks, with an ancillary chunk to skip.
    Bytes file = writeWithLibpng({PNG_COLOR_TYPE_RGB, 8, true, PNG_ALL_FILTERS, Deflate::Dynamic, 90, 70, true, true});
    const Decoded fromMemory = decode(file);
    const Decoded fromFile = decodeFile(write("image.png", file));
    ASSERT_TRUE(fromMemory.pixels);
    ASSERT_TRUE(fromFile.pixels);
    // The file stores RGB, hence 3 channels, although both buffers compared below hold 4 bytes per
    // pixel.
    EXPECT_EQ(fromFile.channels, 3);
    EXPECT_TRUE(std::equal(fromMemory.pixels.get(), fromMemory.pixels.get() + 90 * 70 * 4, fromFile.pixels.get()));
}

TEST_F(PngDecoderFiles, MissingFilesDirectoriesAndOtherFormatsGiveNull)
{
    EXPECT_FALSE(decodeFile((directory / "missing.png").string()).pixels);
    // A directory can exist under a .png name, so finding the path is not enough to make it
    // readable as an image.
    std::filesystem::create_directory(directory / "folder.png");
    EXPECT_FALSE(decodeFile((directory / "folder.png").string()).pixels);
    EXPECT_FALSE(decodeFile(write("photo.png", {0xFF, 0xD8, 0xFF, 0xE0, 0, 16, 'J', 'F', 'I', 'F', 0})).pixels);
    const Bytes good = assemble(smallGrey());
    // Only the last byte of the IEND checksum is missing; the image data is complete, yet the file
    // must be refused.
    EXPECT_FALSE(decodeFile(write("cut.png", Bytes(good.begin(), good.end() - 1))).pixels);
}

// ---------------------------------------------------------------------------------------------------------------
// Time slicing.

struct Slicing
{
    const char* name;
    bool interlaced;
};

// Builds an image whose numbers of chunks, blocks and rows are known exactly, so the number of
// throttles can be worked out and compared with the clock's reads.
class PngThrottle : public ::testing::TestWithParam<Slicing>
{
protected:
    // 40 x 30 grey, three IDAT chunks, the data in 7 stored blocks.
    static constexpr std::uint32_t kWidth = 40;
    static constexpr std::uint32_t kHeight = 30;

    Bytes file() const
    {
        const bool adam7 = GetParam().interlaced;
        Bytes raw;
        if (!adam7)
            raw = greyRows(kWidth, kHeight);
        else
        {
            // Each entry holds a pass's first column, first row, column step and row step, as
            // Adam7 defines them.
            const std::uint32_t passes[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                                {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
            for (const auto& p : passes)
            {
                // Rounds up the number of columns and rows a pass covers. The third pass, {0, 4,
                // 4, 8}, gives (40 + 3) / 4 = 10 columns and (30 - 4 + 7) / 8 = 4 rows. Each pass
                // carries its own filter bytes, so greyRows can build it as a small image.
                const Bytes rows = greyRows((kWidth - p[0] + p[2] - 1) / p[2], (kHeight - p[1] + p[3] - 1) / p[3]);
                raw.insert(raw.end(), rows.begin(), rows.end());
            }
        }
        // Rounding the block size up gives exactly 7 blocks: 1230 plain bytes make six of 176 and
        // one of 174, and 1257 interlaced bytes make six of 180 and one of 177.
        const Bytes stream = storedStream(raw, (raw.size() + 6) / 7);
        // Cutting by thirds ignores the block limits, so blocks run across two IDAT chunks and the
        // decoder has to carry on in the middle of one.
        const std::size_t third = stream.size() / 3;
        return assemble({{"IHDR", header(kWidth, kHeight, 8, 0, adam7 ? 1 : 0)},
                         {"IDAT", Bytes(stream.begin(), stream.begin() + third)},
                         {"IDAT", Bytes(stream.begin() + third, stream.begin() + 2 * third)},
                         {"IDAT", Bytes(stream.begin() + 2 * third, stream.end())},
                         {"IEND", {}}});
    }

    /// Chunk headers, block headers, rows and, interlaced, the passes and the rows they copy.
    static int expectedThrottles(bool interlaced)
    {
        const int chunks = 5;
        const int blocks = 7;
        // Pass heights of a 30-row image: 4, 4, 4, 8, 7, 15, 15.
        const int rows = interlaced ? 4 + 4 + 4 + 8 + 7 + 15 + 15 : static_cast<int>(kHeight);
        // The plain image gives 5 + 7 + 30 = 42 throttles. The interlaced one has 57 rows, counted
        // once when decoded and once when copied, which gives 5 + 7 + 57 + 7 + 57 = 133.
        return chunks + blocks + rows + (interlaced ? 7 + rows : 0);
    }
};

TEST_P(PngThrottle, AShortDecodeNeverSleeps)
{
    testsupport::FrameClock clock(1000000, 1000000);
    tools::Timer timer(&clock);
    timer.start();
    const Bytes png = file();
    int w, h, c;
    const auto pixels = PngDecoder::decodeMemory(png.data(), png.size(), w, h, c, 4, 0.0167f, 0.033f, timer);
    ASSERT_TRUE(pixels);
    EXPECT_TRUE(clock.sleeps.empty());
    // Without a pause each throttle reads the clock once.
    EXPECT_EQ(clock.reads - 1, expectedThrottles(GetParam().interlaced));
}

TEST_P(PngThrottle, ALongDecodePausesAtEachOverrun)
{
    // Each throttle finds 1 ms more: every 17th call is past the 16.7 ms budget, sleeps the rest of the 33 ms
    // and restarts the timer.
    auto clock = testsupport::FrameClock::stepping(1000, 1000000, 1000000);
    tools::Timer timer(&clock);
    timer.start();
    const Bytes png = file();
    int w, h, c;
    const auto pixels = PngDecoder::decodeMemory(png.data(), png.size(), w, h, c, 4, 0.0167f, 0.033f, timer);
    ASSERT_TRUE(pixels);
    const int throttles = expectedThrottles(GetParam().interlaced);
    // 42 throttles give 2 sleeps and 133 give 7; the throttles left after the last pause do not
    // reach the budget again.
    EXPECT_EQ(clock.sleeps.size(), std::size_t(throttles / 17));
    // Restarting the timer after a sleep costs one more read, so the sleeps are taken off along
    // with the read of timer.start().
    EXPECT_EQ(clock.reads - 1 - int(clock.sleeps.size()), throttles);
    // An overrun is found at 17 ms, which leaves 16 of the 33 ms. 15 is accepted too, since the
    // budgets are float seconds and the sleep is a whole number of milliseconds.
    for (unsigned sleep : clock.sleeps)
        EXPECT_TRUE(sleep == 15 || sleep == 16) << sleep;
}

INSTANTIATE_TEST_SUITE_P(Images, PngThrottle, ::testing::Values(Slicing{"Plain", false}, Slicing{"Adam7", true}),
                         [](const ::testing::TestParamInfo<Slicing>& info) { return info.param.name; });

} // namespace
