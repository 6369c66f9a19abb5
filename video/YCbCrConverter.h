#ifndef VIDEO_YCBCRCONVERTER_H
#define VIDEO_YCBCRCONVERTER_H

#include <cstddef>
#include <cstdint>

/// Converts a Y'CbCr picture (BT.601 studio range: Y' 16..235, Cb and Cr 16..240 around 128) to RGBA with
/// fixed-point arithmetic, 16 pixels at a time with SSE2 where the processor has it. Both paths give the same
/// bytes.
class YCbCrConverter
{
public:
    /// One plane of samples: the first row and the signed distance in bytes between rows. Not owned.
    struct Plane
    {
        const std::uint8_t* data = nullptr;
        std::ptrdiff_t stride = 0;
    };

    /// The region of the frame to convert and how the chroma planes are decimated.
    struct Region
    {
        int x = 0;     ///< left of the picture in the frame, in luma samples
        int y = 0;     ///< top of the picture in the frame
        int width = 0; ///< picture size
        int height = 0;
        int chromaShiftX = 1; ///< 1 when chroma has half the luma columns, else 0
        int chromaShiftY = 1; ///< 1 when chroma has half the luma rows, else 0
    };

    /// Writes region.width x region.height RGBA pixels (rows top to bottom, alpha 255) to rgba. The planes must
    /// hold every sample the region covers; rgba must hold width * height * 4 bytes. vectorised false forces the
    /// scalar path (for comparisons).
    static void convert(const Plane (&planes)[3], const Region& region, std::uint8_t* rgba, bool vectorised = true);
};

#endif
