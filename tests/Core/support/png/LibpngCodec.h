#ifndef TESTS_CORE_LIBPNGCODEC_H
#define TESTS_CORE_LIBPNGCODEC_H

#include <png.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace testsupport
{

/// PNG files written and read in memory with libpng: fixtures and reference decodes for the engine's decoder,
/// shared by its tests and its benchmark.
class LibpngCodec
{
public:
    using Bytes = std::vector<std::uint8_t>;

    struct Header
    {
        std::uint32_t width;
        std::uint32_t height;
        int depth;
        int colourType;
        bool interlaced;
    };

    /// Sets what goes between the header and the image: palette, tRNS, filters, compression.
    using Setup = std::function<void(png_structp, png_infop)>;
    /// Gives a buffer of the byte count for the decoded pixels; the buffer stays the caller's.
    using Allocate = std::function<std::uint8_t*(std::size_t)>;

    /// Writes rows (packed samples, one pointer a row) as a file; empty when libpng fails.
    static Bytes write(const Header& header, std::vector<png_bytep>& rows, const Setup& setup);
    /// Decodes file to 8-bit RGBA, palettes, low depths and tRNS expanded, 16 bits cut to their high byte, into
    /// the buffer allocate gives; false when libpng fails (the buffer, if given, is still the caller's).
    static bool readRgba(const Bytes& file, std::uint32_t& width, std::uint32_t& height, const Allocate& allocate);
};

} // namespace testsupport

#endif
