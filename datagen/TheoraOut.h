#ifndef DATAGEN_THEORAOUT_H
#define DATAGEN_THEORAOUT_H

#include "datagen/Canvas.h"

#include <cstdio>
#include <string>

namespace datagen
{

/// A Theora video in an Ogg file (libtheoraenc, libogg pages), frames given as RGBA canvases of the picture size,
/// converted to Y'CbCr (BT.601 studio range). By default the frame is the picture rounded up to whole 16-pixel
/// blocks, the picture at its top-left, in 4:2:0. The stream serial is fixed, so equal frames give equal bytes.
class TheoraOut
{
public:
    static constexpr int Serial = 0x4B454F4C;

    /// Chroma subsampling of the stream.
    enum class Chroma
    {
        Half420, ///< half width, half height
        Half422, ///< half width, full height
        Full444
    };

    /// How pictures are coded: the frame is the picture and its offset rounded up to whole 16-pixel blocks.
    struct Layout
    {
        Chroma chroma = Chroma::Half420;
        int pictureX = 0; ///< picture offset in the frame, from the left (0..255)
        int pictureY = 0; ///< picture offset in the frame, from the top
        int quality = 32; ///< 0..63
        int fpsNumerator = 15;
        int fpsDenominator = 1;
    };

    TheoraOut() = default;
    ~TheoraOut();
    TheoraOut(const TheoraOut&) = delete;
    TheoraOut& operator=(const TheoraOut&) = delete;

    /// Opens file (written as given; callers rename a temporary) for pictures of width x height at fps frames a
    /// second, and writes the headers.
    [[nodiscard]] bool open(const std::string& file, int width, int height, int fps);
    /// The same with the stream's layout given (its frame rate included).
    [[nodiscard]] bool open(const std::string& file, int width, int height, const Layout& layout);
    /// Adds a frame; last marks the final one (the stream is then finished and the file closed). repeats > 0 codes
    /// that many more frames as duplicates of this one (empty packets).
    [[nodiscard]] bool add(const Canvas& picture, bool last, int repeats = 0);

private:
    [[nodiscard]] bool writePages(bool flush);
    void close();

    struct State;
    State* m_state = nullptr;
};

} // namespace datagen

#endif
