#ifndef TESTS_CORE_PNGCORPUS_H
#define TESTS_CORE_PNGCORPUS_H

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport
{

// The PNG decoder's corpus, shared by the decoder's tests and the image load's: files of every colour type, depth
// and filter, plain and interlaced, written by libpng, and what other writers put in files.

enum class Deflate
{
    Stored,
    Fixed,
    Dynamic
};

/// What a file takes beyond what libpng writes: a tRNS colour key with every bit above the depth set, or a PLTE
/// longer than the depth can index followed by a tRNS longer than the depth can index (which libpng drops, the
/// palette cut to 2^depth entries first).
enum class Quirk
{
    None,
    KeyAboveDepth,
    LongPalette
};

struct PngFormat
{
    int colourType;
    int depth;
    bool interlaced;
    int filter; // PNG_FILTER_* mask
    Deflate deflate;
    std::uint32_t width;
    std::uint32_t height;
    bool transparency;
    bool manyChunks;
    Quirk quirk = Quirk::None;
};

/// Samples per pixel of a PNG colour type.
unsigned samplesOf(int colourType);

void appendBigEndian32(std::vector<std::uint8_t>& out, std::uint32_t v);

/// The format's file as libpng writes it, with the format's quirk applied (a test failure and an empty file when
/// libpng fails).
std::vector<std::uint8_t> writeWithLibpng(const PngFormat& f);

/// Every colour type and depth, each through every filter, plain and interlaced; compression, sizes, tRNS and
/// many small IDAT chunks rotate through the cases.
std::vector<PngFormat> conformanceFormats();

/// The format's features in letters and digits.
std::string formatName(const PngFormat& f);

} // namespace testsupport

#endif
