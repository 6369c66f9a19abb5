/*
 * Decodes a PNG from a file or from memory into 8-bit RGBA, and can read just its size. decode
 * checks the signature, readChunks fills the decoder's members with header, palette, transparency
 * and compressed data, the whole stream is inflated at once, then decodeRows undoes the row
 * filters and has expandRow turn samples into RGBA. The header must come first because the later
 * steps depend on its depth and colour type. An object holds the state of one image, so each
 * decode builds its own. A failed decode gives a null pointer, and throttle is called along the
 * way to spread the work.
 */
#include "Core/PngDecoder.h"

#include "Core/Inflater.h"
#include "Core/PngInput.h"
#include "utils/Timer.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace ombel
{

namespace
{

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::size_t kFirstDataSize = 4096;
// Limit for chunk lengths and for width and height; it is the largest 32-bit int, so the casts to
// int keep the value.
constexpr std::uint32_t kMaxChunkLength = 0x7FFFFFFF;

// One interlace pass: its pixel (i, j) belongs at (x0 + i * dx, y0 + j * dy) of the image.
struct Pass
{
    std::uint32_t x0, y0, dx, dy;
};
// In stream order. Together the passes fill each 8 x 8 block once: 1 + 1 + 2 + 4 + 8 + 16 + 32 =
// 64 pixels.
constexpr Pass kAdam7[7] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                            {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};

inline std::uint32_t readBigEndian32(const std::uint8_t* p)
{
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

inline std::uint16_t readBigEndian16(const std::uint8_t* p)
{
    return static_cast<std::uint16_t>((p[0] << 8) | p[1]);
}

inline bool isType(const std::uint8_t* type, const char* name)
{
    return std::memcmp(type, name, 4) == 0;
}

std::uint32_t passSize(std::uint32_t size, std::uint32_t start, std::uint32_t step)
{
    // Rounds up, since a partial step still holds a pixel: size 13, start 4, step 8 gives 2
    // (columns 4 and 12). The comparison keeps size - start from wrapping when the pass starts
    // outside the image.
    return size > start ? (size - start + step - 1) / step : 0;
}

// Picks the neighbour (a left, b above, c above left) nearest to a + b - c, with ties going to a,
// then b. For a = 10, b = 20, c = 12 the estimate is 18, the distances are 8, 2 and 6, and b is
// returned.
inline std::uint8_t paeth(int a, int b, int c)
{
    const int pa = std::abs(b - c);
    const int pb = std::abs(a - c);
    const int pc = std::abs(a + b - 2 * c);
    if (pa <= pb && pa <= pc)
        return static_cast<std::uint8_t>(a);
    return static_cast<std::uint8_t>(pb <= pc ? b : c);
}

/// Undoes one row's filter into dst (which may be src). U is the filter unit: bytes per pixel, at least 1.
/// prev is the previous reconstructed row, all zeros for a pass's first row.
template <unsigned U>
void unfilter(unsigned type, std::uint8_t* dst, const std::uint8_t* src, const std::uint8_t* prev, std::size_t n)
{
    switch (type)
    {
        case 0:
            if (dst != src)
                std::memcpy(dst, src, n);
            break;
        case 1:
            for (std::size_t i = 0; i < U; ++i)
                dst[i] = src[i];
            // Ascending order matters: dst[i - U] must already be rebuilt.
            for (std::size_t i = U; i < n; ++i)
                dst[i] = static_cast<std::uint8_t>(src[i] + dst[i - U]);
            break;
        case 2:
            for (std::size_t i = 0; i < n; ++i)
                dst[i] = static_cast<std::uint8_t>(src[i] + prev[i]);
            break;
        case 3:
            for (std::size_t i = 0; i < U; ++i)
                dst[i] = static_cast<std::uint8_t>(src[i] + (prev[i] >> 1));
            // The sum is an int, so its ninth bit survives the shift: 200 and 100 average to 150.
            for (std::size_t i = U; i < n; ++i)
                dst[i] = static_cast<std::uint8_t>(src[i] + ((dst[i - U] + prev[i]) >> 1));
            break;
        default:
            // With a and c zero, paeth returns b, so the first pixel adds the byte above.
            for (std::size_t i = 0; i < U; ++i)
                dst[i] = static_cast<std::uint8_t>(src[i] + prev[i]);
            for (std::size_t i = U; i < n; ++i)
                dst[i] = static_cast<std::uint8_t>(src[i] + paeth(dst[i - U], prev[i], prev[i - U]));
            break;
    }
}

#if defined(__SSE2__)
inline __m128i loadPixel(const std::uint8_t* p)
{
    std::int32_t v;
    std::memcpy(&v, p, 4);
    return _mm_cvtsi32_si128(v);
}

/// Sub, Average and Paeth for 3- and 4-byte pixels, one pixel at a time in 16-bit lanes. Pixels are read as four
/// bytes: the byte after a row is the next row's filter byte or the slack past the inflater's output (or, for the
/// zero row, its padding). Three-byte pixels are stored as three bytes, since dst may be src.
template <unsigned U>
void unfilterPixels(unsigned type, std::uint8_t* dst, const std::uint8_t* src, const std::uint8_t* prev, std::size_t n)
{
    const __m128i zero = _mm_setzero_si128();
    __m128i a = zero;
    __m128i c = zero;
    for (std::size_t i = 0; i < n; i += U)
    {
        const __m128i x = loadPixel(src + i);
        const __m128i b = _mm_unpacklo_epi8(loadPixel(prev + i), zero);
        __m128i predicted;
        if (type == 1)
            predicted = a;
        else if (type == 3)
            predicted = _mm_srli_epi16(_mm_add_epi16(a, b), 1);
        else
        {
            // With p = a + b - c, these are p - a, p - b and p - c. They can reach -510 or 510,
            // hence the 16-bit lanes.
            const __m128i bc = _mm_sub_epi16(b, c);
            const __m128i ac = _mm_sub_epi16(a, c);
            const __m128i abc = _mm_add_epi16(bc, ac);
            const __m128i pa = _mm_max_epi16(bc, _mm_sub_epi16(zero, bc));
            const __m128i pb = _mm_max_epi16(ac, _mm_sub_epi16(zero, ac));
            const __m128i pc = _mm_max_epi16(abc, _mm_sub_epi16(zero, abc));
            const __m128i smallest = _mm_min_epi16(pa, _mm_min_epi16(pb, pc));
            // Each mask excludes the ones before it, giving the tie order of paeth: a, then b,
            // then c.
            const __m128i useA = _mm_cmpeq_epi16(pa, smallest);
            const __m128i useB = _mm_andnot_si128(useA, _mm_cmpeq_epi16(pb, smallest));
            const __m128i useC = _mm_andnot_si128(_mm_or_si128(useA, useB), _mm_set1_epi16(-1));
            predicted =
                _mm_or_si128(_mm_or_si128(_mm_and_si128(useA, a), _mm_and_si128(useB, b)), _mm_and_si128(useC, c));
        }
        // The prediction lies in 0 to 255, so packing does not clip it, and the byte addition
        // wraps modulo 256 as the filter needs.
        const __m128i result = _mm_add_epi8(x, _mm_packus_epi16(predicted, predicted));
        const std::int32_t v = _mm_cvtsi128_si32(result);
        std::memcpy(dst + i, &v, U);
        a = _mm_unpacklo_epi8(result, zero);
        c = b;
    }
}
#endif

void unfilterRow(unsigned unit, unsigned type, std::uint8_t* dst, const std::uint8_t* src, const std::uint8_t* prev,
                 std::size_t n)
{
#if defined(__SSE2__)
    // Type 2 looks only at the row above, so no byte waits for its left neighbour and sixteen go
    // at once for any pixel size. Each block is loaded before it is stored, which lets dst be src.
    if (type == 2)
    {
        std::size_t i = 0;
        for (; i + 16 <= n; i += 16)
        {
            const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(prev + i));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_add_epi8(x, b));
        }
        for (; i < n; ++i)
            dst[i] = static_cast<std::uint8_t>(src[i] + prev[i]);
        return;
    }
    if (type == 1 || type >= 3)
    {
        if (unit == 4)
            return unfilterPixels<4>(type, dst, src, prev, n);
        if (unit == 3)
            return unfilterPixels<3>(type, dst, src, prev, n);
    }
#endif
    // unit is the sample count times the depth over 8, at least 1, so the combinations readHeader
    // accepts give 1, 2, 3, 4, 6 or 8; the default is 16-bit RGBA.
    switch (unit)
    {
        case 1:
            return unfilter<1>(type, dst, src, prev, n);
        case 2:
            return unfilter<2>(type, dst, src, prev, n);
        case 3:
            return unfilter<3>(type, dst, src, prev, n);
        case 4:
            return unfilter<4>(type, dst, src, prev, n);
        case 6:
            return unfilter<6>(type, dst, src, prev, n);
        default:
            return unfilter<8>(type, dst, src, prev, n);
    }
}

} // namespace

PngDecoder::PngDecoder(PngInput& input, float budget, float pause, tools::Timer& timer)
    : m_input(input), m_budget(budget), m_pause(pause), m_timer(timer)
{
}

PngDecoder::Pixels PngDecoder::decodeFileNow(const std::string& path, int& width, int& height)
{
    // A budget no decode reaches: the timer never sleeps.
    constexpr float Unlimited = std::numeric_limits<float>::max();
    tools::Timer timer;
    timer.start();
    int channels = 0;
    return decodeFile(path, width, height, channels, 4, Unlimited, Unlimited, timer);
}

PngDecoder::Pixels PngDecoder::decodeFile(const std::string& path, int& width, int& height, int& channels,
                                          int wantedChannels, float budget, float pause, tools::Timer& timer)
{
    (void)wantedChannels;
    // decode writes the sizes only on success, so these zeros are what the caller sees when null
    // is returned.
    width = height = channels = 0;
    try
    {
        PngInput input(path);
        if (!input.isOpen())
            return nullptr;
        return PngDecoder(input, budget, pause, timer).decode(width, height, channels);
    }
    catch (const std::bad_alloc&)
    {
        width = height = channels = 0;
        return nullptr;
    }
}

PngDecoder::Pixels PngDecoder::decodeMemory(const std::uint8_t* data, std::size_t size, int& width, int& height,
                                            int& channels, int wantedChannels, float budget, float pause,
                                            tools::Timer& timer)
{
    (void)wantedChannels;
    width = height = channels = 0;
    try
    {
        PngInput input(data, size);
        return PngDecoder(input, budget, pause, timer).decode(width, height, channels);
    }
    catch (const std::bad_alloc&)
    {
        width = height = channels = 0;
        return nullptr;
    }
}

bool PngDecoder::readFileSize(const std::string& path, int& width, int& height)
{
    width = height = 0;
    PngInput input(path);
    if (!input.isOpen())
        return false;
    tools::Timer timer;
    return PngDecoder(input, 0.f, 0.f, timer).readSize(width, height);
}

bool PngDecoder::readSize(int& width, int& height)
{
    std::uint8_t signature[8];
    if (!m_input.read(signature, 8) || std::memcmp(signature, kSignature, 8) != 0)
        return false;
    std::uint8_t head[8];
    // The order counts: readHeader consumes the 13 bytes after the length and type, so both are
    // checked first. Nothing past byte 29 of the input is asked for.
    if (!m_input.read(head, 8) || readBigEndian32(head) != 13 || !isType(head + 4, "IHDR") || !readHeader())
        return false;
    width = static_cast<int>(m_width);
    height = static_cast<int>(m_height);
    return true;
}

void PngDecoder::throttle()
{
    m_timer.throttle(m_budget, m_pause);
}

PngDecoder::Pixels PngDecoder::decode(int& width, int& height, int& channels)
{
    std::uint8_t signature[8];
    if (!m_input.read(signature, 8) || std::memcmp(signature, kSignature, 8) != 0)
        return nullptr;
    if (!readChunks())
        return nullptr;

    // The exact inflated size: a filter byte plus rowBytes for each row of each pass. A 5 x 3
    // image of 8-bit RGB without interlacing gives 3 * (15 + 1) = 48.
    std::uint64_t rawSize = 0;
    for (int p = 0; p < (m_interlaced ? 7 : 1); ++p)
    {
        const Pass pass = m_interlaced ? kAdam7[p] : Pass{0, 0, 1, 1};
        const std::uint32_t w = passSize(m_width, pass.x0, pass.dx);
        const std::uint32_t h = passSize(m_height, pass.y0, pass.dy);
        // A pass without pixels has no bytes in the stream, not even filter bytes; a 1 x 1
        // interlaced image has the first pass alone.
        if (w > 0 && h > 0)
            rawSize += std::uint64_t(h) * (rowBytes(w) + 1);
    }

    Inflater inflater([this] { throttle(); });
    // decodeRows walks the data without bounds checks, so any other size is refused here.
    if (!inflater.inflate(m_stream, m_dataSize, static_cast<std::size_t>(rawSize)) || inflater.size() != rawSize)
        return nullptr;
    // The compressed data is freed before the pixels are allocated, which lowers the peak memory;
    // m_stream could point into it and is cleared too.
    m_data.reset();
    m_stream = nullptr;

    Pixels pixels(new (std::nothrow) std::uint8_t[std::size_t(m_width) * m_height * 4]);
    if (!pixels)
        return nullptr;

    if (!m_interlaced)
    {
        if (!decodeRows(inflater.data(), m_width, m_height, pixels.get()))
            return nullptr;
    }
    else
    {
        // Each pass is decoded as a small packed image, then scattered; later passes reuse the
        // vector's memory where it is large enough.
        std::vector<std::uint8_t> passPixels;
        std::uint8_t* raw = inflater.data();
        for (const Pass& pass : kAdam7)
        {
            throttle();
            const std::uint32_t w = passSize(m_width, pass.x0, pass.dx);
            const std::uint32_t h = passSize(m_height, pass.y0, pass.dy);
            if (w == 0 || h == 0)
                continue;
            passPixels.resize(std::size_t(w) * h * 4);
            if (!decodeRows(raw, w, h, passPixels.data()))
                return nullptr;
            // Must move by the same amount that the pass added to rawSize, or the next pass would
            // not start on a filter byte.
            raw += std::size_t(h) * (rowBytes(w) + 1);
            for (std::uint32_t j = 0; j < h; ++j)
            {
                throttle();
                const std::uint8_t* from = passPixels.data() + std::size_t(j) * w * 4;
                // For the pass {2, 0, 4, 4}, pixel i = 1 of row j = 1 lands at x = 6, y = 4.
                std::uint8_t* to = pixels.get() + (std::size_t(pass.y0 + j * pass.dy) * m_width + pass.x0) * 4;
                for (std::uint32_t i = 0; i < w; ++i)
                    std::memcpy(to + std::size_t(i) * pass.dx * 4, from + std::size_t(i) * 4, 4);
            }
        }
    }

    width = static_cast<int>(m_width);
    height = static_cast<int>(m_height);
    if (m_colourType == 3)
        channels = m_paletteAlpha ? 4 : 3;
    else
        channels = static_cast<int>(m_samples);
    return pixels;
}

// Each handler must consume exactly length bytes, because the loop then skips the four CRC bytes
// and expects the next chunk head. The only way to succeed is an IEND after at least one IDAT;
// input that ends sooner fails.
bool PngDecoder::readChunks()
{
    for (;;)
    {
        throttle();
        std::uint8_t head[8];
        if (!m_input.read(head, 8))
            return false;
        const std::uint32_t length = readBigEndian32(head);
        const std::uint8_t* type = head + 4;
        // Checked before a handler runs, so the handlers can rely on length bytes being left in
        // the input.
        if (length > kMaxChunkLength || length > m_input.remaining())
            return false;

        if (isType(type, "IHDR"))
        {
            if (m_headerSeen || length != 13 || !readHeader())
                return false;
        }
        else if (!m_headerSeen)
            return false;
        else if (isType(type, "PLTE"))
        {
            if (!readPalette(length))
                return false;
        }
        else if (isType(type, "tRNS"))
        {
            if (!readTransparency(length))
                return false;
        }
        else if (isType(type, "IDAT"))
        {
            // An indexed image needs its PLTE before the data; without one m_palette has no
            // entries to look up.
            if (m_colourType == 3 && m_paletteSize == 0)
                return false;
            m_dataSeen = true;
            if (!appendData(length))
                return false;
        }
        else if (isType(type, "IEND"))
        {
            return m_dataSeen && m_input.skip(std::uint64_t(length) + 4);
        }
        else if ((type[0] & 0x20) == 0)
        {
            // An unknown critical chunk: the image cannot be shown correctly without it.
            return false;
        }
        else if (!m_input.skip(length))
            return false;

        // The CRC is not checked.
        if (!m_input.skip(4))
            return false;
    }
}

bool PngDecoder::readHeader()
{
    std::uint8_t h[13];
    if (!m_input.read(h, 13))
        return false;
    m_width = readBigEndian32(h);
    m_height = readBigEndian32(h + 4);
    m_depth = h[8];
    m_colourType = h[9];
    const unsigned compression = h[10];
    const unsigned filter = h[11];
    const unsigned interlace = h[12];
    m_headerSeen = true;

    if (m_width == 0 || m_height == 0 || m_width > kMaxChunkLength || m_height > kMaxChunkLength)
        return false;
    // Cannot overflow 64 bits because both factors were just limited to 2^31 - 1; swapping the
    // checks would lose that.
    if (std::uint64_t(m_width) * m_height * 4 > kMaxPixelBytes)
        return false;
    if (compression != 0 || filter != 0 || interlace > 1)
        return false;
    m_interlaced = interlace == 1;

    const unsigned d = m_depth;
    const bool anyDepth = d == 1 || d == 2 || d == 4 || d == 8 || d == 16;
    // m_samples is the number of values per pixel in the stream, which for a palette image is one
    // index. rowBytes and the filter unit depend on it.
    switch (m_colourType)
    {
        case 0:
            m_samples = 1;
            return anyDepth;
        case 2:
            m_samples = 3;
            return d == 8 || d == 16;
        case 3:
            m_samples = 1;
            return anyDepth && d != 16;
        case 4:
            m_samples = 2;
            return d == 8 || d == 16;
        case 6:
            m_samples = 4;
            return d == 8 || d == 16;
        default:
            return false;
    }
}

bool PngDecoder::readPalette(std::uint32_t length)
{
    // Three bytes per entry, at most 256 entries. m_paletteSize stays 0 for other colour types, so
    // only an indexed image fails on a second PLTE.
    if (length == 0 || length % 3 != 0 || length > 256 * 3 || m_paletteSize != 0 || m_dataSeen)
        return false;
    std::uint8_t entries[256 * 3];
    if (!m_input.read(entries, length))
        return false;
    // A suggested palette of a true-colour image is not used.
    if (m_colourType != 3)
        return true;
    // Entries past what the depth can index are dropped, so a tRNS longer than that is left out.
    m_paletteSize = std::min(length / 3, 1u << m_depth);
    for (unsigned i = 0; i < m_paletteSize; ++i)
    {
        m_palette[i * 4 + 0] = entries[i * 3 + 0];
        m_palette[i * 4 + 1] = entries[i * 3 + 1];
        m_palette[i * 4 + 2] = entries[i * 3 + 2];
        m_palette[i * 4 + 3] = 255;
    }
    // Indices past the palette read as opaque black.
    const std::uint8_t black[4] = {0, 0, 0, 255};
    // Fills up to what the depth can index: with depth 4 and 10 colours, entries 10 to 15.
    // expandRow can then look up without a range check.
    for (unsigned i = m_paletteSize; i < (1u << m_depth); ++i)
        std::memcpy(m_palette + i * 4, black, 4);
    return true;
}

// Returns false only when reading or skipping fails; transparency that does not fit is consumed
// and dropped, so the image still decodes.
bool PngDecoder::readTransparency(std::uint32_t length)
{
    std::uint8_t values[256];
    if (length > sizeof values)
        return m_input.skip(length);
    if (!m_input.read(values, length))
        return false;
    // Misplaced or malformed transparency is left out, as is one for a type that has alpha already.
    if (m_dataSeen || m_paletteAlpha || m_hasKey)
        return true;
    if (m_colourType == 3)
    {
        if (m_paletteSize == 0 || length > m_paletteSize)
            return true;
        for (unsigned i = 0; i < length; ++i)
            m_palette[i * 4 + 3] = values[i];
        m_paletteAlpha = true;
    }
    else if ((m_colourType == 0 && length == 2) || (m_colourType == 2 && length == 6))
    {
        // Only the bits the depth holds are compared.
        const unsigned mask = m_depth == 16 ? 0xFFFFu : (1u << m_depth) - 1;
        // One key value for greyscale, three for RGB. At depth 4 the mask is 15, so 0x0103 becomes
        // 3.
        for (unsigned i = 0; i < length / 2; ++i)
            m_key[i] = static_cast<std::uint16_t>(readBigEndian16(values + i * 2) & mask);
        m_hasKey = true;
    }
    return true;
}

// Joins the IDAT chunks into one stream. A lone chunk is used in place when the input allows it; a
// second one moves both into m_data, as m_dataCapacity is still 0 then.
bool PngDecoder::appendData(std::uint32_t length)
{
    if (length == 0)
        return true;
    if (m_dataSize == 0)
    {
        if (const std::uint8_t* inPlace = m_input.view(length))
        {
            m_stream = inPlace;
            m_dataSize = length;
            return true;
        }
    }
    const std::size_t needed = m_dataSize + length;
    if (needed > m_dataCapacity)
    {
        // The data cannot outgrow what is left of the input.
        std::size_t capacity = m_dataCapacity;
        // needed is at most m_dataSize plus what remains, so this first capacity is large enough.
        // With 1000 bytes needed and 50000 available in all it is 4096; later growth doubles,
        // which keeps the copying in proportion to the data.
        if (capacity == 0)
            capacity = static_cast<std::size_t>(std::min<std::uint64_t>(std::max<std::size_t>(needed, kFirstDataSize),
                                                                        m_dataSize + m_input.remaining()));
        while (capacity < needed)
            capacity *= 2;
        std::unique_ptr<std::uint8_t[]> grown(new (std::nothrow) std::uint8_t[capacity]);
        if (!grown)
            return false;
        // Copied before m_data is replaced, since m_stream may point into the old buffer.
        if (m_dataSize > 0)
            std::memcpy(grown.get(), m_stream, m_dataSize);
        m_data = std::move(grown);
        m_stream = m_data.get();
        m_dataCapacity = capacity;
    }
    if (!m_input.read(m_data.get() + m_dataSize, length))
        return false;
    m_dataSize = needed;
    return true;
}

std::uint64_t PngDecoder::rowBytes(std::uint32_t width) const
{
    // Rounds up to whole bytes, as a row starts on a byte boundary: 9 pixels of 1 bit take (9 + 7)
    // / 8 = 2.
    return (std::uint64_t(width) * m_samples * m_depth + 7) / 8;
}

// raw points at a filter byte and is rewritten in place unless the rows go straight to out, which
// must hold width * height * 4 bytes.
bool PngDecoder::decodeRows(std::uint8_t* raw, std::uint32_t width, std::uint32_t height, std::uint8_t* out)
{
    const std::size_t bytes = static_cast<std::size_t>(rowBytes(width));
    // Depths below 8 filter by whole bytes: 1-bit greyscale gives 1 / 8 = 0, raised to 1.
    const unsigned unit = std::max(1u, m_samples * m_depth / 8);
    const std::size_t outStride = std::size_t(width) * 4;
    // 8-bit RGBA rows are reconstructed straight into the image.
    const bool direct = m_colourType == 6 && m_depth == 8;
    // The row above the first is zeros, with room for pixel loads past its end; small images keep it on the stack.
    std::uint8_t shortZeros[520];
    std::vector<std::uint8_t> longZeros;
    const std::uint8_t* prev = shortZeros;
    if (bytes + 8 <= sizeof shortZeros)
        std::memset(shortZeros, 0, bytes + 8);
    else
    {
        longZeros.assign(bytes + 8, 0);
        prev = longZeros.data();
    }
    for (std::uint32_t y = 0; y < height; ++y)
    {
        throttle();
        std::uint8_t* row = raw + std::size_t(y) * (bytes + 1);
        const unsigned filter = row[0];
        // unfilter takes anything above 3 as type 4, so larger values must stop here.
        if (filter > 4)
            return false;
        std::uint8_t* target = direct ? out + std::size_t(y) * outStride : row + 1;
        unfilterRow(unit, filter, target, row + 1, prev, bytes);
        if (!direct)
            expandRow(target, out + std::size_t(y) * outStride, width);
        // The next row is predicted from rebuilt bytes, not from expanded pixels; expandRow leaves
        // target as it is.
        prev = target;
    }
    return true;
}

void PngDecoder::expandRow(const std::uint8_t* row, std::uint8_t* out, std::uint32_t width) const
{
    const bool wide = m_depth == 16;
    switch (m_colourType)
    {
        case 0:
            if (m_depth < 8)
            {
                const unsigned mask = (1u << m_depth) - 1;
                // Spreads the samples over 0 to 255: the factor is 255, 85 or 17 for depths 1, 2
                // and 4, so 5 at depth 4 gives 85.
                const unsigned scale = 255 / mask;
                for (std::uint32_t x = 0; x < width; ++x)
                {
                    const std::size_t bit = std::size_t(x) * m_depth;
                    // The leftmost pixel is in the highest bits: at depth 2, x = 1 is shifted
                    // right by 8 - 2 - 2 = 4.
                    const unsigned v = (row[bit / 8] >> (8 - m_depth - bit % 8)) & mask;
                    const auto g = static_cast<std::uint8_t>(v * scale);
                    out[x * 4 + 0] = out[x * 4 + 1] = out[x * 4 + 2] = g;
                    out[x * 4 + 3] = m_hasKey && v == m_key[0] ? 0 : 255;
                }
            }
            else
            {
                const unsigned step = wide ? 2 : 1;
                for (std::uint32_t x = 0; x < width; ++x)
                {
                    const std::uint8_t* s = row + std::size_t(x) * step;
                    const unsigned v = wide ? readBigEndian16(s) : s[0];
                    // A 16-bit sample is reduced to its high byte, while the key is compared with
                    // all 16 bits.
                    out[x * 4 + 0] = out[x * 4 + 1] = out[x * 4 + 2] = s[0];
                    out[x * 4 + 3] = m_hasKey && v == m_key[0] ? 0 : 255;
                }
            }
            break;
        case 2:
            if (!wide && !m_hasKey)
            {
                // Four bytes read per pixel: the row is followed by at least one more byte in the inflated data.
                for (std::uint32_t x = 0; x < width; ++x)
                {
                    std::uint32_t v;
                    std::memcpy(&v, row + std::size_t(x) * 3, 4);
                    std::memcpy(out + std::size_t(x) * 4, &v, 4);
                    out[x * 4 + 3] = 255;
                }
            }
            else if (!wide)
            {
                for (std::uint32_t x = 0; x < width; ++x)
                {
                    const std::uint8_t* s = row + std::size_t(x) * 3;
                    out[x * 4 + 0] = s[0];
                    out[x * 4 + 1] = s[1];
                    out[x * 4 + 2] = s[2];
                    out[x * 4 + 3] = m_hasKey && s[0] == m_key[0] && s[1] == m_key[1] && s[2] == m_key[2] ? 0 : 255;
                }
            }
            else
            {
                for (std::uint32_t x = 0; x < width; ++x)
                {
                    const std::uint8_t* s = row + std::size_t(x) * 6;
                    out[x * 4 + 0] = s[0];
                    out[x * 4 + 1] = s[2];
                    out[x * 4 + 2] = s[4];
                    out[x * 4 + 3] = m_hasKey && readBigEndian16(s) == m_key[0] && readBigEndian16(s + 2) == m_key[1] &&
                                             readBigEndian16(s + 4) == m_key[2]
                                         ? 0
                                         : 255;
                }
            }
            break;
        case 3:
            if (m_depth == 8)
            {
                // Four entries loaded before any is stored: the stores could alias the row.
                const std::uint8_t* const palette = m_palette;
                const std::uint8_t* const end = row + width;
                for (; end - row >= 4; row += 4, out += 16)
                {
                    std::uint32_t a, b, c, d;
                    std::memcpy(&a, palette + std::size_t(row[0]) * 4, 4);
                    std::memcpy(&b, palette + std::size_t(row[1]) * 4, 4);
                    std::memcpy(&c, palette + std::size_t(row[2]) * 4, 4);
                    std::memcpy(&d, palette + std::size_t(row[3]) * 4, 4);
                    std::memcpy(out, &a, 4);
                    std::memcpy(out + 4, &b, 4);
                    std::memcpy(out + 8, &c, 4);
                    std::memcpy(out + 12, &d, 4);
                }
                for (; row < end; ++row, out += 4)
                    std::memcpy(out, palette + std::size_t(*row) * 4, 4);
                break;
            }
            for (std::uint32_t x = 0; x < width; ++x)
            {
                const std::size_t bit = std::size_t(x) * m_depth;
                // Samples are packed as for greyscale; the index stays below 1 << m_depth, a range
                // readPalette has filled.
                const unsigned index = (row[bit / 8] >> (8 - m_depth - bit % 8)) & ((1u << m_depth) - 1);
                std::memcpy(out + std::size_t(x) * 4, m_palette + index * 4, 4);
            }
            break;
        case 4:
        {
            // step is the pixel's size in bytes and alpha the offset of its alpha sample, whose
            // high byte comes first at 16 bits.
            const unsigned step = wide ? 4 : 2;
            const unsigned alpha = wide ? 2 : 1;
            for (std::uint32_t x = 0; x < width; ++x)
            {
                const std::uint8_t* s = row + std::size_t(x) * step;
                out[x * 4 + 0] = out[x * 4 + 1] = out[x * 4 + 2] = s[0];
                out[x * 4 + 3] = s[alpha];
            }
            break;
        }
        default:
            // 16-bit RGBA; 8-bit RGBA never comes here.
            for (std::uint32_t x = 0; x < width; ++x)
            {
                // Two bytes per sample, high byte first; the low ones are dropped.
                const std::uint8_t* s = row + std::size_t(x) * 8;
                out[x * 4 + 0] = s[0];
                out[x * 4 + 1] = s[2];
                out[x * 4 + 2] = s[4];
                out[x * 4 + 3] = s[6];
            }
            break;
    }
}

} // namespace ombel
