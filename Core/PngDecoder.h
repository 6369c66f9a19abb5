#ifndef OMBEL_PNGDECODER_H
#define OMBEL_PNGDECODER_H

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace tools
{
class Timer;
}

namespace ombel
{

class PngInput;

/// The engine's own PNG decoder, sliced in time for the resource worker: between its steps it calls the
/// timer's throttle (budget, pause), which sleeps once more than budget seconds have passed since the timer
/// last started. It throttles before each chunk header, before each DEFLATE block header, before each row's
/// filter is undone and, for interlaced images, before each of the seven passes and before each row of a pass
/// is copied into the image.
///
/// Every colour type and bit depth, palettes with tRNS alpha (a palette longer than the depth can index is cut
/// to 2^depth entries first), grey and RGB tRNS colour keys (masked to the depth) and Adam7 are read; 16-bit
/// samples keep their high byte. Chunk CRCs are not checked; the zlib stream's Adler-32 is.
/// Images whose RGBA pixels would take more than kMaxPixelBytes are refused before anything is allocated for
/// them. Missing files, other formats, corrupt or truncated data and failed allocations give null.
class PngDecoder
{
public:
    /// Decoded pixels: 8-bit RGBA rows from the top, width x height x 4 bytes.
    using Pixels = std::unique_ptr<std::uint8_t[]>;

    /// 256 MiB of RGBA, e.g. 8192 x 8192.
    static constexpr std::uint64_t kMaxPixelBytes = std::uint64_t(1) << 28;

    /// Decodes the file at path. The result always has 4 channels whatever wantedChannels asks; channels
    /// receives the file's own count (1 grey, 2 grey and alpha, 3 RGB or palette, 4 RGBA or palette with tRNS).
    /// The sizes and channels are set on success and zero otherwise. timer is used during the call only; the
    /// caller owns the pixels returned.
    static Pixels decodeFile(const std::string& path, int& width, int& height, int& channels, int wantedChannels,
                             float budget, float pause, tools::Timer& timer);

    /// Decodes the file at path at once, with no time budget (the calling thread never sleeps): decodeFile with the
    /// file's own channel count dropped.
    static Pixels decodeFileNow(const std::string& path, int& width, int& height);

    /// The same from memory; data is read during the call only.
    static Pixels decodeMemory(const std::uint8_t* data, std::size_t size, int& width, int& height, int& channels,
                               int wantedChannels, float budget, float pause, tools::Timer& timer);

    /// Reads only the signature and the header of the file at path: true with the image's size when the header
    /// is one the decoder accepts; false, with both sizes zero, otherwise.
    [[nodiscard]] static bool readFileSize(const std::string& path, int& width, int& height);

private:
    /// Keeps input and timer, which outlive the decoder (it lives for one decode call).
    PngDecoder(PngInput& input, float budget, float pause, tools::Timer& timer);

    Pixels decode(int& width, int& height, int& channels);
    [[nodiscard]] bool readSize(int& width, int& height);
    [[nodiscard]] bool readChunks();
    [[nodiscard]] bool readHeader();
    [[nodiscard]] bool readPalette(std::uint32_t length);
    [[nodiscard]] bool readTransparency(std::uint32_t length);
    [[nodiscard]] bool appendData(std::uint32_t length);
    [[nodiscard]] bool decodeRows(std::uint8_t* raw, std::uint32_t width, std::uint32_t height, std::uint8_t* out);
    void expandRow(const std::uint8_t* row, std::uint8_t* out, std::uint32_t width) const;
    std::uint64_t rowBytes(std::uint32_t width) const;
    void throttle();

    PngInput& m_input;
    float m_budget;
    float m_pause;
    tools::Timer& m_timer;

    std::uint32_t m_width = 0;
    std::uint32_t m_height = 0;
    unsigned m_depth = 0;
    unsigned m_colourType = 0;
    unsigned m_samples = 0;
    bool m_interlaced = false;
    bool m_headerSeen = false;
    bool m_dataSeen = false;

    unsigned m_paletteSize = 0;
    std::uint8_t m_palette[256 * 4];
    bool m_paletteAlpha = false;
    bool m_hasKey = false;
    std::uint16_t m_key[3] = {};

    // The zlib stream: the one IDAT chunk of a file in memory where it lies, otherwise the chunks copied into m_data.
    const std::uint8_t* m_stream = nullptr;
    std::unique_ptr<std::uint8_t[]> m_data;
    std::size_t m_dataSize = 0;
    std::size_t m_dataCapacity = 0;
};

} // namespace ombel

#endif
