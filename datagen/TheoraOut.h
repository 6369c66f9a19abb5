#ifndef DATAGEN_THEORAOUT_H
#define DATAGEN_THEORAOUT_H

#include "datagen/Canvas.h"

#include <cstdio>
#include <string>

namespace datagen
{

/// A Theora video in an Ogg file (libtheoraenc, libogg pages), frames given as RGBA canvases of the picture size,
/// converted to 4:2:0 Y'CbCr. The frame is the picture rounded up to whole 16-pixel blocks, the picture at its
/// top-left. The stream serial is fixed, so equal frames give equal bytes.
class TheoraOut
{
public:
    static constexpr int Serial = 0x4B454F4C;

    TheoraOut() = default;
    ~TheoraOut();
    TheoraOut(const TheoraOut&) = delete;
    TheoraOut& operator=(const TheoraOut&) = delete;

    /// Opens file (written as given; callers rename a temporary) for pictures of width x height at fps frames a
    /// second, and writes the headers.
    [[nodiscard]] bool open(const std::string& file, int width, int height, int fps);
    /// Adds a frame; last marks the final one (the stream is then finished and the file closed).
    [[nodiscard]] bool add(const Canvas& picture, bool last);

private:
    bool writePages(bool flush);
    void close();

    struct State;
    State* m_state = nullptr;
};

} // namespace datagen

#endif
