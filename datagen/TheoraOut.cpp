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
    ogg_stream_state stream{};
    int width = 0;
    int height = 0;
    int frameWidth = 0;
    int frameHeight = 0;
    std::vector<unsigned char> y;
    std::vector<unsigned char> cb;
    std::vector<unsigned char> cr;
};

TheoraOut::~TheoraOut()
{
    close();
}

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
    close();
    if (width <= 0 || height <= 0 || fps <= 0)
        return false;
    m_state = new State();
    m_state->width = width;
    m_state->height = height;
    m_state->frameWidth = (width + 15) & ~15;
    m_state->frameHeight = (height + 15) & ~15;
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
    info.pic_x = 0;
    info.pic_y = 0;
    info.colorspace = TH_CS_UNSPECIFIED;
    info.pixel_fmt = TH_PF_420;
    info.target_bitrate = 0;
    info.quality = 32;
    info.fps_numerator = static_cast<ogg_uint32_t>(fps);
    info.fps_denominator = 1;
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
        ogg_stream_packetin(&m_state->stream, &packet);
        // The identification header stands alone on the first page.
        if (first)
            good = good && writePages(true);
        first = false;
    }
    th_comment_clear(&comment);
    good = good && writePages(true);
    m_state->y.assign(static_cast<std::size_t>(m_state->frameWidth * m_state->frameHeight), 16);
    m_state->cb.assign(static_cast<std::size_t>(m_state->frameWidth * m_state->frameHeight / 4), 128);
    m_state->cr.assign(static_cast<std::size_t>(m_state->frameWidth * m_state->frameHeight / 4), 128);
    if (!good)
        close();
    return good;
}

bool TheoraOut::add(const Canvas& picture, bool last)
{
    if (m_state == nullptr || picture.width() != m_state->width || picture.height() != m_state->height)
        return false;
    const int fw = m_state->frameWidth;
    for (int row = 0; row < m_state->height; ++row)
        for (int column = 0; column < m_state->width; ++column)
        {
            const Rgba c = picture.at(column, row);
            // BT.601 studio range, integer arithmetic.
            m_state->y[static_cast<std::size_t>(row * fw + column)] =
                static_cast<unsigned char>(((66 * c.r + 129 * c.g + 25 * c.b + 128) >> 8) + 16);
        }
    for (int row = 0; row < m_state->height / 2; ++row)
        for (int column = 0; column < m_state->width / 2; ++column)
        {
            const Rgba c = picture.at(column * 2, row * 2);
            const std::size_t index = static_cast<std::size_t>(row * (fw / 2) + column);
            m_state->cb[index] = static_cast<unsigned char>(((-38 * c.r - 74 * c.g + 112 * c.b + 128) >> 8) + 128);
            m_state->cr[index] = static_cast<unsigned char>(((112 * c.r - 94 * c.g - 18 * c.b + 128) >> 8) + 128);
        }
    th_ycbcr_buffer buffer;
    buffer[0].width = fw;
    buffer[0].height = m_state->frameHeight;
    buffer[0].stride = fw;
    buffer[0].data = m_state->y.data();
    for (int plane = 1; plane < 3; ++plane)
    {
        buffer[plane].width = fw / 2;
        buffer[plane].height = m_state->frameHeight / 2;
        buffer[plane].stride = fw / 2;
        buffer[plane].data = plane == 1 ? m_state->cb.data() : m_state->cr.data();
    }
    if (th_encode_ycbcr_in(m_state->encoder, buffer) != 0)
        return false;
    ogg_packet packet;
    while (th_encode_packetout(m_state->encoder, last ? 1 : 0, &packet) > 0)
        ogg_stream_packetin(&m_state->stream, &packet);
    bool good = writePages(last);
    if (last)
    {
        good = std::fflush(m_state->file) == 0 && good;
        close();
    }
    return good;
}

} // namespace datagen
