#include "video/YCbCrConverter.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace
{

// Terms scaled by 64: Y' by 1.164 (taken as Y' * 256 * YScale >> 16, less YOffset), Cr by 1.596 into red, Cb by
// 2.018 into blue, Cr by 0.813 and Cb by 0.391 out of green.
constexpr int YScale = 19071;
constexpr int YOffset = 1192;
constexpr int CrToR = 102;
constexpr int CrToG = 52;
constexpr int CbToG = 25;
constexpr int CbToB = 129;

inline std::uint8_t clampByte(int value)
{
    return static_cast<std::uint8_t>(std::min(std::max(value, 0), 255));
}

inline void convertPixel(int y, int cb, int cr, std::uint8_t* out)
{
    const int luma = ((y * 256 * YScale) >> 16) - YOffset + 32;
    cb -= 128;
    cr -= 128;
    out[0] = clampByte((luma + CrToR * cr) >> 6);
    out[1] = clampByte((luma - CrToG * cr - CbToG * cb) >> 6);
    out[2] = clampByte((luma + CbToB * cb) >> 6);
    out[3] = 255;
}

#if defined(__SSE2__)

/// 16 pixels from 16 luma samples and their chroma terms (8 lanes each for the first and second half).
inline void storeSixteen(__m128i luma, const __m128i (&red)[2], const __m128i (&green)[2], const __m128i (&blue)[2],
                         std::uint8_t* out)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i opaque = _mm_set1_epi8(static_cast<char>(0xFF));
    const __m128i scale = _mm_set1_epi16(static_cast<short>(YScale));
    const __m128i offset = _mm_set1_epi16(static_cast<short>(YOffset - 32));
    for (int half = 0; half < 2; ++half)
    {
        // Y' in the high byte of each lane is Y' * 256.
        const __m128i wide = half == 0 ? _mm_unpacklo_epi8(zero, luma) : _mm_unpackhi_epi8(zero, luma);
        const __m128i y = _mm_sub_epi16(_mm_mulhi_epu16(wide, scale), offset);
        const __m128i r = _mm_srai_epi16(_mm_adds_epi16(y, red[half]), 6);
        const __m128i g = _mm_srai_epi16(_mm_adds_epi16(y, green[half]), 6);
        const __m128i b = _mm_srai_epi16(_mm_adds_epi16(y, blue[half]), 6);
        const __m128i r8 = _mm_packus_epi16(r, r);
        const __m128i g8 = _mm_packus_epi16(g, g);
        const __m128i b8 = _mm_packus_epi16(b, b);
        const __m128i rg = _mm_unpacklo_epi8(r8, g8);
        const __m128i ba = _mm_unpacklo_epi8(b8, opaque);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + half * 32), _mm_unpacklo_epi16(rg, ba));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + half * 32 + 16), _mm_unpackhi_epi16(rg, ba));
    }
}

/// Chroma terms of 8 chroma samples (16-bit lanes, centred on 0).
inline void chromaTerms(__m128i cb, __m128i cr, __m128i& red, __m128i& green, __m128i& blue)
{
    red = _mm_mullo_epi16(cr, _mm_set1_epi16(CrToR));
    green = _mm_sub_epi16(_mm_setzero_si128(), _mm_add_epi16(_mm_mullo_epi16(cr, _mm_set1_epi16(CrToG)),
                                                             _mm_mullo_epi16(cb, _mm_set1_epi16(CbToG))));
    blue = _mm_mullo_epi16(cb, _mm_set1_epi16(CbToB));
}

inline __m128i centred(__m128i bytes8)
{
    return _mm_sub_epi16(_mm_unpacklo_epi8(bytes8, _mm_setzero_si128()), _mm_set1_epi16(128));
}

/// Converts the whole 16-pixel steps of count pixels from frame column x of one luma row, or of two rows sharing
/// their chroma row (secondLuma and secondOut not null); returns the pixels done.
int convertRowsVectorised(const std::uint8_t* luma, const std::uint8_t* secondLuma, const std::uint8_t* cb,
                          const std::uint8_t* cr, int x, int count, int shiftX, std::uint8_t* out,
                          std::uint8_t* secondOut)
{
    int done = 0;
    for (; done + 16 <= count; done += 16)
    {
        const int column = x + done;
        __m128i red[2];
        __m128i green[2];
        __m128i blue[2];
        if (shiftX == 1)
        {
            const int chroma = column >> 1;
            __m128i r;
            __m128i g;
            __m128i b;
            chromaTerms(centred(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(cb + chroma))),
                        centred(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(cr + chroma))), r, g, b);
            red[0] = _mm_unpacklo_epi16(r, r);
            red[1] = _mm_unpackhi_epi16(r, r);
            green[0] = _mm_unpacklo_epi16(g, g);
            green[1] = _mm_unpackhi_epi16(g, g);
            blue[0] = _mm_unpacklo_epi16(b, b);
            blue[1] = _mm_unpackhi_epi16(b, b);
        }
        else
        {
            const __m128i cb16 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cb + column));
            const __m128i cr16 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cr + column));
            chromaTerms(centred(cb16), centred(cr16), red[0], green[0], blue[0]);
            chromaTerms(centred(_mm_srli_si128(cb16, 8)), centred(_mm_srli_si128(cr16, 8)), red[1], green[1], blue[1]);
        }
        storeSixteen(_mm_loadu_si128(reinterpret_cast<const __m128i*>(luma + column)), red, green, blue,
                     out + done * 4);
        if (secondLuma != nullptr)
            storeSixteen(_mm_loadu_si128(reinterpret_cast<const __m128i*>(secondLuma + column)), red, green, blue,
                         secondOut + done * 4);
    }
    return done;
}

#endif

} // namespace

namespace
{

/// Converts pixels [from, end) of one luma row with its chroma row, one at a time.
void convertScalar(const std::uint8_t* y, const std::uint8_t* cb, const std::uint8_t* cr, int from, int end, int shiftX,
                   std::uint8_t* out)
{
    for (int column = from; column < end; ++column, out += 4)
        convertPixel(y[column], cb[column >> shiftX], cr[column >> shiftX], out);
}

} // namespace

void YCbCrConverter::convert(const Plane (&planes)[3], const Region& region, std::uint8_t* rgba, bool vectorised)
{
    (void)vectorised;
    const int shiftX = region.chromaShiftX;
    const int end = region.x + region.width;
    const std::ptrdiff_t outStride = static_cast<std::ptrdiff_t>(region.width) * 4;
    int row = 0;
    while (row < region.height)
    {
        const int frameRow = region.y + row;
        // Rows sharing a chroma row go in pairs: their chroma terms are worked out once.
        const int rows = region.chromaShiftY == 1 && (frameRow & 1) == 0 && row + 1 < region.height ? 2 : 1;
        const std::uint8_t* luma[2] = {planes[0].data + planes[0].stride * frameRow,
                                       planes[0].data + planes[0].stride * (frameRow + rows - 1)};
        const std::ptrdiff_t chromaRow = frameRow >> region.chromaShiftY;
        const std::uint8_t* cb = planes[1].data + planes[1].stride * chromaRow;
        const std::uint8_t* cr = planes[2].data + planes[2].stride * chromaRow;
        std::uint8_t* out[2] = {rgba + outStride * row, rgba + outStride * (row + rows - 1)};
        int column = region.x;
        // A picture starting on an odd column shares its first chroma sample with the column before.
        if (shiftX == 1 && (column & 1) != 0)
        {
            for (int r = 0; r < rows; ++r)
                convertScalar(luma[r], cb, cr, column, column + 1, shiftX, out[r]);
            ++column;
        }
#if defined(__SSE2__)
        if (vectorised && column < end)
            column += convertRowsVectorised(luma[0], rows == 2 ? luma[1] : nullptr, cb, cr, column, end - column,
                                            shiftX, out[0] + (column - region.x) * 4, out[1] + (column - region.x) * 4);
#endif
        for (int r = 0; r < rows; ++r)
            convertScalar(luma[r], cb, cr, column, end, shiftX, out[r] + (column - region.x) * 4);
        row += rows;
    }
}
