/*
 * Turns a PngFormat into the bytes of a PNG file and lists the formats to run through a decoder.
 * Samples are computed from the format alone, packed into rows, and handed to libpng with a
 * callback that sets palette, transparency, filter and compression; the finished file may then be
 * patched at chunk level into something libpng does not write itself. The colour key chosen with
 * the samples is also the one written to tRNS, so both must come from the same samplesFor call.
 * Nothing is kept between calls, so a format gives the same pixels each time.
 */
#include "support/png/PngCorpus.h"

#include "support/png/LibpngCodec.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <functional>
#include <utility>

namespace testsupport
{

using Bytes = std::vector<std::uint8_t>;

namespace
{

// Gives 2, 3, 15 and 200 entries for depths 1, 2, 4 and 8, so above depth 1 the palette is shorter
// than the depth can index. samplesFor and the palette loop in writeWithLibpng share this count,
// which keeps every index inside the palette.
unsigned paletteSizeOf(const PngFormat& f)
{
    return f.depth == 8 ? 200 : (1u << f.depth) - (f.depth > 1 ? 1 : 0);
}

/// Gradients, flat patches and noise; with transparency, some pixels equal the colour key and, in 16 bits,
/// others differ from it in the low byte only.
std::vector<std::uint32_t> samplesFor(const PngFormat& f, std::vector<std::uint32_t>& key)
{
    const unsigned n = samplesOf(f.colourType);
    const std::uint32_t max = f.colourType == PNG_COLOR_TYPE_PALETTE ? paletteSizeOf(f) - 1 : (1u << f.depth) - 1;
    key.clear();
    // The channels get different key values, 85, 63 and 51 for 8-bit RGB, so comparing a sample
    // with the wrong channel's key does not match.
    for (unsigned c = 0; c < n; ++c)
        key.push_back(max / (3 + c));
    std::vector<std::uint32_t> samples(std::size_t(f.width) * f.height * n);
    // The seed depends on the format only, so a failing case shows the same noise when it is run
    // again.
    std::uint32_t seed = 99991u * f.width + f.height + f.depth;
    for (std::uint32_t y = 0; y < f.height; ++y)
        for (std::uint32_t x = 0; x < f.width; ++x)
            for (unsigned c = 0; c < n; ++c)
            {
                seed = seed * 1664525u + 1013904223u;
                std::uint32_t v;
                // Patches 6 pixels wide and 5 high take turns as gradient, flat colour and noise,
                // which gives the filters and the compressor different material within one image.
                switch ((x / 6 + y / 5) % 3)
                {
                    case 0:
                        // The remainder folds the gradient back into range: at depth 8 on row 0, x
                        // = 36 gives 252, and x = 37 gives 259, stored as 3.
                        v = static_cast<std::uint32_t>((std::uint64_t(x * 7 + y * 3 + c * 40) * max) / 255) % (max + 1);
                        break;
                    case 1:
                        v = max / 2;
                        break;
                    default:
                        // The low bits of a generator modulo 2^32 repeat after short periods, so
                        // they are shifted out.
                        v = (seed >> 8) % (max + 1);
                        break;
                }
                // Two of every five diagonals are overwritten. At 16 bits the second one flips the
                // lowest bit of the last channel only, so a decoder that compares high bytes, or
                // skips a channel, makes these pixels transparent by mistake.
                if (f.transparency && (x + y) % 5 == 0)
                    v = key[c];
                else if (f.transparency && (x + y) % 5 == 1)
                    v = f.depth == 16 && c == n - 1 ? key[c] ^ 1u : key[c];
                samples[(std::size_t(y) * f.width + x) * n + c] = v;
            }
    return samples;
}

// Packs count samples, starting at index first, with the leftmost sample in the highest bits, as
// PNG stores them. Below 8 bits each sample must fit the depth, or it would spill into its
// neighbours' bits. The size is rounded up to whole bytes: 37 samples of 1 bit take 5 bytes, and
// the last 3 bits stay 0.
Bytes packRow(const std::vector<std::uint32_t>& samples, std::size_t first, std::size_t count, int depth)
{
    Bytes row((count * depth + 7) / 8, 0);
    for (std::size_t i = 0; i < count; ++i)
    {
        const std::uint32_t v = samples[first + i];
        if (depth == 16)
        {
            row[i * 2] = static_cast<std::uint8_t>(v >> 8);
            row[i * 2 + 1] = static_cast<std::uint8_t>(v);
        }
        else if (depth == 8)
            row[i] = static_cast<std::uint8_t>(v);
        else
            row[i * depth / 8] |= static_cast<std::uint8_t>(v << (8 - depth - (i * depth) % 8));
    }
    // For depth 2, sample 5 starts at bit 10, so it went to byte 1 shifted left by 8 - 2 - 2 = 4.
    return row;
}

/// The file with the data of its first chunk of the given type changed by edit, and that chunk's CRC redone.
Bytes editChunk(const Bytes& file, const char* type, const std::function<void(Bytes&)>& edit)
{
    // The 8-byte signature is not a chunk, so it is copied as it is.
    Bytes out(file.begin(), file.begin() + 8);
    bool edited = false;
    // Length, type and CRC take 12 bytes, so a chunk without data, such as IEND, still passes this
    // test when it ends the file.
    for (std::size_t at = 8; at + 12 <= file.size();)
    {
        const std::size_t length =
            (std::size_t(file[at]) << 24) | (file[at + 1] << 16) | (file[at + 2] << 8) | file[at + 3];
        // Type and data are kept together because the CRC covers both, but not the length field.
        Bytes typed(file.begin() + at + 4, file.begin() + at + 8 + length);
        if (!edited && std::equal(typed.begin(), typed.begin() + 4, type))
        {
            Bytes data(typed.begin() + 4, typed.end());
            edit(data);
            // Cutting back to the type first lets edit make the data longer or shorter.
            typed.resize(4);
            typed.insert(typed.end(), data.begin(), data.end());
            edited = true;
        }
        appendBigEndian32(out, static_cast<std::uint32_t>(typed.size() - 4));
        out.insert(out.end(), typed.begin(), typed.end());
        appendBigEndian32(out, static_cast<std::uint32_t>(crc32(0, typed.data(), static_cast<uInt>(typed.size()))));
        // The step uses the length read from the input, not the edited one, because at walks
        // through the input.
        at += 12 + length;
    }
    if (!edited)
        ADD_FAILURE() << "no " << type << " chunk to edit";
    return out;
}

/// Applies the format's quirk to a file libpng wrote.
Bytes withQuirk(const Bytes& file, const PngFormat& f)
{
    switch (f.quirk)
    {
        case Quirk::None:
            return file;
        case Quirk::KeyAboveDepth:
            return editChunk(file, "tRNS",
                             [&f](Bytes& key)
                             {
                                 // Sets every bit of the 16-bit key above the depth: at depth 4
                                 // the mask is 0xFFF0, so key 5 becomes 0xFFF5. At depth 16 no
                                 // bits are left and the key stays as it was.
                                 const unsigned high = f.depth == 16 ? 0 : 0xFFFFu & ~((1u << f.depth) - 1);
                                 for (std::size_t i = 0; i + 1 < key.size(); i += 2)
                                 {
                                     key[i] |= static_cast<std::uint8_t>(high >> 8);
                                     key[i + 1] |= static_cast<std::uint8_t>(high);
                                 }
                             });
        case Quirk::LongPalette:
        {
            const std::size_t indexable = std::size_t(1) << f.depth;
            // At depth 2 the palette grows from 3 to 6 entries, the new ones filled with 77.
            const Bytes longer = editChunk(file, "PLTE", [indexable](Bytes& p) { p.resize((indexable + 2) * 3, 77); });
            // At depth 2 this gives 5 alpha values: they fit the 6 entries the file declares, but
            // not the 4 that remain after the cut. The format must have transparency set, or there
            // is no tRNS chunk to edit.
            return editChunk(longer, "tRNS", [indexable](Bytes& a) { a.resize(indexable + 1, 99); });
        }
    }
    return file;
}

} // namespace

unsigned samplesOf(int colourType)
{
    switch (colourType)
    {
        case PNG_COLOR_TYPE_GRAY:
        case PNG_COLOR_TYPE_PALETTE:
            return 1;
        case PNG_COLOR_TYPE_GRAY_ALPHA:
            return 2;
        case PNG_COLOR_TYPE_RGB:
            return 3;
        // Only RGB with alpha is meant to arrive here, but an unknown colour type also counts as
        // 4.
        default:
            return 4;
    }
}

void appendBigEndian32(Bytes& out, std::uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(v >> shift));
}

Bytes writeWithLibpng(const PngFormat& f)
{
    std::vector<std::uint32_t> key;
    const std::vector<std::uint32_t> samples = samplesFor(f, key);
    const unsigned n = samplesOf(f.colourType);
    std::vector<Bytes> rows;
    for (std::uint32_t y = 0; y < f.height; ++y)
        rows.push_back(packRow(samples, std::size_t(y) * f.width * n, std::size_t(f.width) * n, f.depth));
    // The pointers borrow from rows, which must stay alive and unchanged until the write is done.
    std::vector<png_bytep> rowPointers;
    for (Bytes& r : rows)
        rowPointers.push_back(r.data());

    std::vector<png_color> palette;
    std::vector<png_byte> paletteAlpha;
    // The colour type is part of the loop condition, so other types leave the palette empty, and
    // setup takes an empty palette to mean that there is no PLTE to write.
    for (unsigned i = 0; f.colourType == PNG_COLOR_TYPE_PALETTE && i < paletteSizeOf(f); ++i)
    {
        palette.push_back(
            {static_cast<png_byte>(i * 37), static_cast<png_byte>(255 - i), static_cast<png_byte>(i * 11)});
        // Alpha covers just over half of the entries, 8 of 15 at depth 4. PNG treats entries past
        // the end of tRNS as opaque, so above depth 1 both kinds occur.
        if (i < paletteSizeOf(f) / 2 + 1)
            paletteAlpha.push_back(static_cast<png_byte>(i * 53));
    }

    const auto setup = [&](png_structp png, png_infop info)
    {
        if (!palette.empty())
            png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
        if (f.transparency)
        {
            png_color_16 colour{};
            // libpng reads gray for greyscale images and red, green and blue for RGB, so the first
            // key sample goes into both gray and red.
            colour.gray = static_cast<png_uint_16>(key[0]);
            colour.red = static_cast<png_uint_16>(key[0]);
            colour.green = static_cast<png_uint_16>(key.size() > 1 ? key[1] : 0);
            colour.blue = static_cast<png_uint_16>(key.size() > 2 ? key[2] : 0);
            if (f.colourType == PNG_COLOR_TYPE_PALETTE)
                png_set_tRNS(png, info, paletteAlpha.data(), static_cast<int>(paletteAlpha.size()), nullptr);
            else
                png_set_tRNS(png, info, nullptr, 0, &colour);
        }
        png_set_filter(png, 0, f.filter);
        switch (f.deflate)
        {
            case Deflate::Stored:
                png_set_compression_level(png, 0);
                break;
            case Deflate::Fixed:
                png_set_compression_strategy(png, Z_FIXED);
                break;
            case Deflate::Dynamic:
                // Level 9 allows dynamic Huffman codes but does not force them: zlib takes
                // whichever block form is smaller, so a tiny image may still get fixed codes.
                png_set_compression_level(png, 9);
                break;
        }
        // libpng emits an IDAT chunk whenever this buffer is full, so 64 bytes split the stream
        // into many chunks.
        if (f.manyChunks)
            png_set_compression_buffer_size(png, 64);
    };
    // Header takes the depth before the colour type, the reverse of PngFormat. Both are int, so a
    // swap would compile.
    const Bytes out = LibpngCodec::write({f.width, f.height, f.depth, f.colourType, f.interlaced}, rowPointers, setup);
    if (out.empty())
        ADD_FAILURE() << "libpng could not write the fixture";
    return withQuirk(out, f);
}

std::vector<PngFormat> conformanceFormats()
{
    const std::pair<int, int> kinds[] = {
        {PNG_COLOR_TYPE_GRAY, 1},        {PNG_COLOR_TYPE_GRAY, 2},      {PNG_COLOR_TYPE_GRAY, 4},
        {PNG_COLOR_TYPE_GRAY, 8},        {PNG_COLOR_TYPE_GRAY, 16},     {PNG_COLOR_TYPE_RGB, 8},
        {PNG_COLOR_TYPE_RGB, 16},        {PNG_COLOR_TYPE_PALETTE, 1},   {PNG_COLOR_TYPE_PALETTE, 2},
        {PNG_COLOR_TYPE_PALETTE, 4},     {PNG_COLOR_TYPE_PALETTE, 8},   {PNG_COLOR_TYPE_GRAY_ALPHA, 8},
        {PNG_COLOR_TYPE_GRAY_ALPHA, 16}, {PNG_COLOR_TYPE_RGB_ALPHA, 8}, {PNG_COLOR_TYPE_RGB_ALPHA, 16}};
    const int filters[] = {PNG_FILTER_NONE, PNG_FILTER_SUB,   PNG_FILTER_UP,
                           PNG_FILTER_AVG,  PNG_FILTER_PAETH, PNG_ALL_FILTERS};
    const std::pair<std::uint32_t, std::uint32_t> sizes[] = {{1, 1}, {37, 23}, {1, 9}, {64, 40},
                                                             {9, 1}, {5, 3},   {83, 7}};
    std::vector<PngFormat> formats;
    // Runs on through all three loops and drives every rotation below, so inserting a kind shifts
    // the size, and possibly the chunking, of the cases after it.
    int i = 0;
    for (const auto& [colourType, depth] : kinds)
        for (const bool interlaced : {false, true})
            for (const int filter : filters)
            {
                // For i = 13 (grey, depth 2, plain, Sub) this picks entry 6, 83 x 7; the other
                // rotations give Fixed, transparency on and many chunks.
                const auto [w, h] = sizes[(i / 2) % 7];
                const bool keyable = colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_RGB ||
                                     colourType == PNG_COLOR_TYPE_PALETTE;
                // With six filters a round, i % 3 and (i / 3) % 2 follow the filter: None, Sub and
                // Up carry the transparency, and each filter keeps one Deflate mode.
                formats.push_back({colourType, depth, interlaced, filter, static_cast<Deflate>(i % 3), w, h,
                                   keyable && (i / 3) % 2 == 0, i % 4 == 1});
                ++i;
            }
    // Larger images: several DEFLATE blocks and long matches.
    formats.push_back({PNG_COLOR_TYPE_RGB_ALPHA, 8, false, PNG_ALL_FILTERS, Deflate::Dynamic, 300, 211, false, false});
    // The pixels alone take 300 * 211 * 4 = 253200 bytes and a stored block holds at most 65535,
    // so the data needs at least four blocks.
    formats.push_back({PNG_COLOR_TYPE_RGB_ALPHA, 8, true, PNG_ALL_FILTERS, Deflate::Stored, 300, 211, false, true});
    formats.push_back({PNG_COLOR_TYPE_RGB, 16, true, PNG_ALL_FILTERS, Deflate::Fixed, 257, 130, true, false});
    formats.push_back({PNG_COLOR_TYPE_PALETTE, 8, false, PNG_ALL_FILTERS, Deflate::Dynamic, 513, 160, true, false});
    // Keys with bits above the depth set match masked to the depth.
    for (const auto& [colourType, depth] : {std::pair<int, int>{PNG_COLOR_TYPE_GRAY, 1},
                                            {PNG_COLOR_TYPE_GRAY, 2},
                                            {PNG_COLOR_TYPE_GRAY, 4},
                                            {PNG_COLOR_TYPE_GRAY, 8},
                                            {PNG_COLOR_TYPE_GRAY, 16},
                                            {PNG_COLOR_TYPE_RGB, 8},
                                            {PNG_COLOR_TYPE_RGB, 16}})
        for (const bool interlaced : {false, true})
            formats.push_back({colourType, depth, interlaced, PNG_ALL_FILTERS, Deflate::Dynamic, 37, 23, true, false,
                               Quirk::KeyAboveDepth});
    // Palettes longer than the depth can index: cut to 2^depth, so a tRNS longer than that is dropped.
    for (const int depth : {1, 2, 4})
        formats.push_back({PNG_COLOR_TYPE_PALETTE, depth, false, PNG_ALL_FILTERS, Deflate::Dynamic, 37, 23, true, false,
                           Quirk::LongPalette});
    return formats;
}

// Case 13 of the rotation becomes Type0Depth2PlainSubFixed83x7TrnsManyIdat.
std::string formatName(const PngFormat& f)
{
    const char* filters[] = {"None", "Sub", "Up", "Average", "Paeth"};
    std::string filter = "All";
    // The single filter flags are consecutive bits starting at PNG_FILTER_NONE, in the order of
    // the names; a mask of several flags equals none of them and stays All.
    for (int k = 0; k < 5; ++k)
        if (f.filter == (PNG_FILTER_NONE << k))
            filter = filters[k];
    const char* deflate[] = {"Stored", "Fixed", "Dynamic"};
    return "Type" + std::to_string(f.colourType) + "Depth" + std::to_string(f.depth) +
           (f.interlaced ? "Adam7" : "Plain") + filter + deflate[static_cast<int>(f.deflate)] +
           std::to_string(f.width) + "x" + std::to_string(f.height) + (f.transparency ? "Trns" : "") +
           (f.manyChunks ? "ManyIdat" : "") + (f.quirk == Quirk::KeyAboveDepth ? "KeyAboveDepth" : "") +
           (f.quirk == Quirk::LongPalette ? "LongPalette" : "");
}

} // namespace testsupport
