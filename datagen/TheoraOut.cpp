/*
 * Encodes canvases into a Theora stream and writes it out as Ogg pages. Opening checks the layout,
 * creates the encoder, writes the header packets and allocates one frame of Y, Cb and Cr samples.
 * Each added picture is converted into those planes, encoded, and its packets pass through the Ogg
 * stream to the file. All of this lives in one heap-allocated State, and a null m_state means that
 * nothing is open. A successful open has to come before the first add, and the frame marked last
 * closes the stream.
 */
#include "datagen/TheoraOut.h"

#include <ogg/ogg.h>
#include <theora/theoraenc.h>

#include <algorithm>
#include <vector>

namespace datagen
{

struct TheoraOut::State
{
    std::FILE* file = nullptr;
    th_enc_ctx* encoder = nullptr;
    // Zeroed from the start, so close can clear it even when open fails before ogg_stream_init.
    ogg_stream_state stream{};
    int width = 0;
    int height = 0;
    int frameWidth = 0;
    int frameHeight = 0;
    int pictureX = 0;
    int pictureY = 0;
    int xShift = 1; ///< chroma decimation, as a shift
    int yShift = 1;
    std::vector<unsigned char> y;
    std::vector<unsigned char> cb;
    std::vector<unsigned char> cr;
};

TheoraOut::~TheoraOut()
{
    close();
}

// Releases whatever open got as far as creating, so it serves the failure paths, the last frame
// and the destructor alike. Resetting m_state makes a second call do nothing.
void TheoraOut::close()
{
    if (m_state == nullptr)
        return;
    if (m_state->encoder != nullptr)
        th_encode_free(m_state->encoder);
    ogg_stream_clear(&m_state->stream);
    if (m_state->file != nullptr)
        std::fclose(m_state->file);
    delete m_state;
    m_state = nullptr;
}

// Moves finished pages from the Ogg stream to the file. Without flush, a page comes out only once
// libogg has gathered enough data for it; with flush, a partly filled page is forced out too.
// Stops with false at the first short write.
bool TheoraOut::writePages(bool flush)
{
    ogg_page page;
    while (flush ? ogg_stream_flush(&m_state->stream, &page) != 0 : ogg_stream_pageout(&m_state->stream, &page) != 0)
    {
        if (std::fwrite(page.header, 1, static_cast<std::size_t>(page.header_len), m_state->file) !=
                static_cast<std::size_t>(page.header_len) ||
            std::fwrite(page.body, 1, static_cast<std::size_t>(page.body_len), m_state->file) !=
                static_cast<std::size_t>(page.body_len))
            return false;
    }
    return true;
}

bool TheoraOut::open(const std::string& file, int width, int height, int fps)
{
    Layout layout;
    layout.fpsNumerator = fps;
    return open(file, width, height, layout);
}

bool TheoraOut::open(const std::string& file, int width, int height, const Layout& layout)
{
    // An object may be reused: a stream that is still open is closed first, even if the new
    // arguments are then refused.
    close();
    if (width <= 0 || height <= 0 || layout.fpsNumerator <= 0 || layout.fpsDenominator <= 0 || layout.pictureX < 0 ||
        layout.pictureX > 255 || layout.pictureY < 0 || layout.quality < 0 || layout.quality > 63)
        return false;
    m_state = new State();
    m_state->width = width;
    m_state->height = height;
    m_state->pictureX = layout.pictureX;
    m_state->pictureY = layout.pictureY;
    // Rounds up to a multiple of 16: a height of 360 at offset 0 gives 375 & ~15 = 368, which
    // leaves 8 rows below the picture.
    m_state->frameWidth = (layout.pictureX + width + 15) & ~15;
    m_state->frameHeight = (layout.pictureY + height + 15) & ~15;
    m_state->xShift = layout.chroma == Chroma::Full444 ? 0 : 1;
    m_state->yShift = layout.chroma == Chroma::Half420 ? 1 : 0;
    // The offset from the bottom, as the stream stores it, must fit its byte as well.
    if (m_state->frameHeight - height - layout.pictureY > 255)
    {
        close();
        return false;
    }
    m_state->file = std::fopen(file.c_str(), "wb");
    if (m_state->file == nullptr)
    {
        close();
        return false;
    }
    th_info info;
    th_info_init(&info);
    info.frame_width = static_cast<ogg_uint32_t>(m_state->frameWidth);
    info.frame_height = static_cast<ogg_uint32_t>(m_state->frameHeight);
    info.pic_width = static_cast<ogg_uint32_t>(width);
    info.pic_height = static_cast<ogg_uint32_t>(height);
    info.pic_x = static_cast<ogg_uint32_t>(layout.pictureX);
    info.pic_y = static_cast<ogg_uint32_t>(layout.pictureY);
    info.colorspace = TH_CS_UNSPECIFIED;
    info.pixel_fmt = layout.chroma == Chroma::Full444   ? TH_PF_444
                     : layout.chroma == Chroma::Half422 ? TH_PF_422
                                                        : TH_PF_420;
    // A bitrate of 0 leaves rate control off, so the quality value decides the size of the frames.
    info.target_bitrate = 0;
    info.quality = layout.quality;
    info.fps_numerator = static_cast<ogg_uint32_t>(layout.fpsNumerator);
    info.fps_denominator = static_cast<ogg_uint32_t>(layout.fpsDenominator);
    info.aspect_numerator = 1;
    info.aspect_denominator = 1;
    m_state->encoder = th_encode_alloc(&info);
    th_info_clear(&info);
    ogg_stream_init(&m_state->stream, Serial);
    if (m_state->encoder == nullptr)
    {
        close();
        return false;
    }
    // Fastest encoder settings: the pictures are flat colours.
    int speed = 0;
    if (th_encode_ctl(m_state->encoder, TH_ENCCTL_GET_SPLEVEL_MAX, &speed, sizeof speed) == 0)
        th_encode_ctl(m_state->encoder, TH_ENCCTL_SET_SPLEVEL, &speed, sizeof speed);
    th_comment comment;
    th_comment_init(&comment);
    ogg_packet packet;
    bool first = true;
    bool good = true;
    while (th_encode_flushheader(m_state->encoder, &comment, &packet) > 0)
    {
        // libogg copies the packet's bytes, so the encoder may reuse its buffer on the next call.
        ogg_stream_packetin(&m_state->stream, &packet);
        // The identification header stands alone on the first page.
        if (first)
            good = good && writePages(true);
        first = false;
    }
    th_comment_clear(&comment);
    // Flushes the remaining headers, so that the first video packet begins on a fresh page, as Ogg
    // Theora requires.
    good = good && writePages(true);
    const std::size_t chromaSize =
        static_cast<std::size_t>((m_state->frameWidth >> m_state->xShift) * (m_state->frameHeight >> m_state->yShift));
    // Y 16 with Cb and Cr 128 is black in studio range. The samples outside the picture are not
    // written again, so the border stays black in every frame.
    m_state->y.assign(static_cast<std::size_t>(m_state->frameWidth * m_state->frameHeight), 16);
    m_state->cb.assign(chromaSize, 128);
    m_state->cr.assign(chromaSize, 128);
    if (!good)
        close();
    return good;
}

// Refuses a picture whose size differs from the one given to open, and any call after the last
// frame, since m_state is null by then. Other failures leave the stream open until close runs.
bool TheoraOut::add(const Canvas& picture, bool last, int repeats)
{
    if (m_state == nullptr || picture.width() != m_state->width || picture.height() != m_state->height || repeats < 0)
        return false;
    const State& st = *m_state;
    const int fw = st.frameWidth;
    for (int row = 0; row < st.height; ++row)
        for (int column = 0; column < st.width; ++column)
        {
            // The results span 16 to 235: white gives (220 * 255 + 128) >> 8 = 219, plus 16 is
            // 235, while black stays at 16.
            const Rgba c = picture.at(column, row);
            // BT.601 studio range, integer arithmetic.
            m_state->y[static_cast<std::size_t>((st.pictureY + row) * fw + st.pictureX + column)] =
                static_cast<unsigned char>(((66 * c.r + 129 * c.g + 25 * c.b + 128) >> 8) + 16);
        }
    // Each chroma sample that covers part of the picture takes the picture's first pixel it covers.
    const int chromaWidth = fw >> st.xShift;
    for (int row = 0; row < st.frameHeight >> st.yShift; ++row)
    {
        const int top = row << st.yShift;
        // Skips chroma rows that lie wholly above or below the picture; the columns are tested the
        // same way further down.
        if (top + (1 << st.yShift) <= st.pictureY || top >= st.pictureY + st.height)
            continue;
        for (int column = 0; column < chromaWidth; ++column)
        {
            const int left = column << st.xShift;
            if (left + (1 << st.xShift) <= st.pictureX || left >= st.pictureX + st.width)
                continue;
            // The max handles an odd offset. With pictureX 3 and halved width, chroma column 1
            // covers frame columns 2 and 3, and max(2, 3) - 3 = 0 picks the picture's first
            // column.
            const Rgba c =
                picture.at(std::max(left, st.pictureX) - st.pictureX, std::max(top, st.pictureY) - st.pictureY);
            const std::size_t index = static_cast<std::size_t>(row * chromaWidth + column);
            // In both formulas the weights add up to 0, so any grey gives exactly 128.
            m_state->cb[index] = static_cast<unsigned char>(((-38 * c.r - 74 * c.g + 112 * c.b + 128) >> 8) + 128);
            m_state->cr[index] = static_cast<unsigned char>(((112 * c.r - 94 * c.g - 18 * c.b + 128) >> 8) + 128);
        }
    }
    th_ycbcr_buffer buffer;
    buffer[0].width = fw;
    buffer[0].height = m_state->frameHeight;
    buffer[0].stride = fw;
    buffer[0].data = m_state->y.data();
    for (int plane = 1; plane < 3; ++plane)
    {
        buffer[plane].width = chromaWidth;
        buffer[plane].height = st.frameHeight >> st.yShift;
        buffer[plane].stride = chromaWidth;
        buffer[plane].data = plane == 1 ? m_state->cb.data() : m_state->cr.data();
    }
    // The duplicate count applies to the next frame submitted, so it has to be set before
    // th_encode_ycbcr_in.
    if (repeats > 0 && th_encode_ctl(m_state->encoder, TH_ENCCTL_SET_DUP_COUNT, &repeats, sizeof repeats) != 0)
        return false;
    if (th_encode_ycbcr_in(m_state->encoder, buffer) != 0)
        return false;
    ogg_packet packet;
    // Passing last lets the encoder mark the final packet as the end of the stream.
    while (th_encode_packetout(m_state->encoder, last ? 1 : 0, &packet) > 0)
        ogg_stream_packetin(&m_state->stream, &packet);
    bool good = writePages(last);
    if (last)
    {
        // Flushed here because close ignores the result of fclose; a write error would otherwise
        // go unreported.
        good = std::fflush(m_state->file) == 0 && good;
        close();
    }
    return good;
}

} // namespace datagen
