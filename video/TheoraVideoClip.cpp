/*
 * Plays the Theora stream of an Ogg file or memory block as pixels with four bytes each. Opening
 * builds a State, which finds the stream, reads its headers, makes the decoder and shows the first
 * frame; the clip keeps the State only if all that is accepted. Data is pulled on demand: a wanted
 * packet asks for pages, and a wanted page asks for more source bytes. The caller drives playback
 * with update, which advances the clock and decodes the frames that have come due.
 */
#include "video/TheoraVideoClip.h"

#include "video/YCbCrConverter.h"

#include <ogg/ogg.h>
#include <theora/theoradec.h>

#include <cmath>
#include <cstdio>
#include <cstring>

namespace
{

constexpr std::size_t ChunkBytes = 64 * 1024;
/// Slack on the frame clock, in frames, so that sums of steps such as 0.1 reach their frame.
constexpr double FrameSlack = 1e-6;

bool isTheoraIdentification(const ogg_packet& packet)
{
    // The length is tested first, as the type byte and the six letters take 7 bytes.
    return packet.bytes >= 7 && packet.packet[0] == 0x80 && std::memcmp(packet.packet + 1, "theora", 6) == 0;
}

} // namespace

// Holds everything one open source needs. The destructor copes with a start that stopped at any
// step, so a failed open needs no cleanup of its own.
struct TheoraVideoClip::State
{
    // Source: a file read in chunks or a copy of bytes.
    std::FILE* file = nullptr;
    std::vector<unsigned char> memory;
    std::size_t memoryOffset = 0;

    ogg_sync_state sync{};
    ogg_stream_state stream{};
    bool streamReady = false;
    bool streamEnded = false; ///< its end-of-stream page has been read

    th_info info{};
    th_comment comment{};
    th_setup_info* setup = nullptr;
    th_dec_ctx* decoder = nullptr;

    YCbCrConverter::Region region;
    double fps = 0.;
    std::vector<std::uint8_t> pixels;
    double time = 0.;
    // Index of the last data packet taken from the stream; it becomes 0 when the first one has
    // been read.
    std::int64_t frameIndex = -1;
    bool ended = false; ///< no frame follows the one shown

    State()
    {
        ogg_sync_init(&sync);
        th_info_init(&info);
        th_comment_init(&comment);
    }
    ~State()
    {
        if (decoder != nullptr)
            th_decode_free(decoder);
        // Null after a successful start, which th_setup_free accepts.
        th_setup_free(setup);
        th_comment_clear(&comment);
        th_info_clear(&info);
        if (streamReady)
            ogg_stream_clear(&stream);
        ogg_sync_clear(&sync);
        if (file != nullptr)
            std::fclose(file);
    }
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    /// Hands the next bytes of the source to the page reader; false at its end.
    bool feed()
    {
        char* buffer = ogg_sync_buffer(&sync, static_cast<long>(ChunkBytes));
        if (buffer == nullptr)
            return false;
        std::size_t count = 0;
        if (file != nullptr)
            count = std::fread(buffer, 1, ChunkBytes, file);
        else
        {
            // A block of 100000 bytes is handed over as 65536, then 34464, then 0, which reports
            // the end.
            count = std::min(ChunkBytes, memory.size() - memoryOffset);
            if (count > 0)
                std::memcpy(buffer, memory.data() + memoryOffset, count);
            memoryOffset += count;
        }
        if (count == 0)
            return false;
        // The bytes count as input only from here; until then the buffer is just reserved space.
        ogg_sync_wrote(&sync, static_cast<long>(count));
        return true;
    }

    /// The next whole page of any stream; false when the source ends.
    bool nextPage(ogg_page& page)
    {
        for (;;)
        {
            const int result = ogg_sync_pageout(&sync, &page);
            if (result > 0)
                return true;
            // Negative: bytes skipped to find the next page.
            if (result == 0 && !feed())
                return false;
        }
    }

    /// The next packet of the played stream, pages of other streams skipped; false when it has no more.
    bool nextPacket(ogg_packet& packet)
    {
        for (;;)
        {
            // Packets already buffered go out before the end flag is looked at, so those on the
            // last page are not lost.
            const int result = ogg_stream_packetout(&stream, &packet);
            if (result > 0)
                return true;
            if (result < 0)
                continue; // a gap in the stream: the lost packet is gone
            if (streamEnded)
                return false;
            ogg_page page;
            if (!nextPage(page))
                return false;
            // Pages of other streams are dropped here, before the end test, so that their end does
            // not stop this one.
            if (ogg_page_serialno(&page) != stream.serialno || ogg_stream_pagein(&stream, &page) != 0)
                continue;
            if (ogg_page_eos(&page) != 0)
                streamEnded = true;
        }
    }

    /// Finds the first stream starting with a Theora identification header among the streams' first pages and
    /// reads its identification header.
    bool findTheoraStream()
    {
        ogg_page page;
        while (nextPage(page))
        {
            // Every stream starts before any stream has data: past the first pages there is no Theora stream.
            if (ogg_page_bos(&page) == 0)
                return false;
            ogg_stream_init(&stream, ogg_page_serialno(&page));
            // Tells the destructor to clear the stream. It stays set when the Theora stream is
            // found, as nextPacket goes on reading from it.
            streamReady = true;
            ogg_packet packet;
            if (ogg_stream_pagein(&stream, &page) == 0 && ogg_stream_packetout(&stream, &packet) > 0 &&
                isTheoraIdentification(packet))
                return th_decode_headerin(&info, &comment, &setup, &packet) > 0;
            ogg_stream_clear(&stream);
            streamReady = false;
        }
        return false;
    }

    /// Reads the comment and setup headers; first receives the first data packet.
    bool readHeaders(ogg_packet& first)
    {
        // Starts at 1 because findTheoraStream has already read the identification header.
        int headers = 1;
        for (;;)
        {
            if (!nextPacket(first))
                return false;
            const int result = th_decode_headerin(&info, &comment, &setup, &first);
            if (result < 0)
                return false;
            // Zero means the packet is video data, not a header. It stays in first for start to
            // decode, as it cannot be read again.
            if (result == 0)
                return headers == 3;
            ++headers;
        }
    }

    /// Whether the stream's picture can be shown and its frames held.
    bool acceptable() const
    {
        // A zero denominator would break the frame rate division, and a zero rate would never make
        // a frame due.
        if (info.pic_width == 0 || info.pic_height == 0 || info.fps_numerator == 0 || info.fps_denominator == 0)
            return false;
        // The sums are made in 64 bits, since 32-bit ones could wrap around and pass the test.
        if (std::uint64_t(info.pic_x) + info.pic_width > info.frame_width ||
            std::uint64_t(info.pic_y) + info.pic_height > info.frame_height)
            return false;
        std::uint64_t chromaDivisor = 0;
        switch (info.pixel_fmt)
        {
            case TH_PF_420:
                chromaDivisor = 4;
                break;
            case TH_PF_422:
                chromaDivisor = 2;
                break;
            case TH_PF_444:
                chromaDivisor = 1;
                break;
            default:
                return false;
        }
        const std::uint64_t luma = std::uint64_t(info.frame_width) * info.frame_height;
        // A 640 by 480 frame in 4:2:0 has 307200 luma bytes and 76800 in each chroma plane, 460800
        // together.
        return luma + 2 * (luma / chromaDivisor) <= MaxPlaneBytes;
    }

    /// Decodes one packet; true when it gave a new picture (a duplicate or a rejected packet leaves the last).
    bool decode(const ogg_packet& packet) { return th_decode_packetin(decoder, &packet, nullptr) == 0; }

    // Converts the decoder's latest picture into pixels. When the decoder gives none, or its
    // planes are smaller than the region needs, the old pixels stay.
    void convert()
    {
        th_ycbcr_buffer buffer;
        if (th_decode_ycbcr_out(decoder, buffer) != 0)
            return;
        // Index of the last chroma column used: for x 0, width 5 and shift 1 it is 2, so the plane
        // must be at least 3 wide.
        const int chromaRight = (region.x + region.width - 1) >> region.chromaShiftX;
        const int chromaBottom = (region.y + region.height - 1) >> region.chromaShiftY;
        if (buffer[0].width < region.x + region.width || buffer[0].height < region.y + region.height ||
            buffer[1].width <= chromaRight || buffer[1].height <= chromaBottom || buffer[2].width <= chromaRight ||
            buffer[2].height <= chromaBottom)
            return;
        const YCbCrConverter::Plane planes[3] = {
            {buffer[0].data, buffer[0].stride}, {buffer[1].data, buffer[1].stride}, {buffer[2].data, buffer[2].stride}};
        YCbCrConverter::convert(planes, region, pixels.data());
    }

    // The order matters: the headers fill info and setup, acceptable checks info before any size
    // is taken from it, and the decoder is made from both.
    bool start()
    {
        ogg_packet first;
        if (!findTheoraStream() || !readHeaders(first) || !acceptable())
            return false;
        decoder = th_decode_alloc(&info, setup);
        if (decoder == nullptr)
            return false;
        // The decoder no longer needs the setup data; the null keeps the destructor from freeing
        // it twice.
        th_setup_free(setup);
        setup = nullptr;
        region.x = static_cast<int>(info.pic_x);
        region.y = static_cast<int>(info.pic_y);
        region.width = static_cast<int>(info.pic_width);
        region.height = static_cast<int>(info.pic_height);
        // 4:2:0 halves chroma in both directions, 4:2:2 only across, 4:4:4 in neither.
        region.chromaShiftX = info.pixel_fmt == TH_PF_444 ? 0 : 1;
        region.chromaShiftY = info.pixel_fmt == TH_PF_420 ? 1 : 0;
        fps = static_cast<double>(info.fps_numerator) / static_cast<double>(info.fps_denominator);
        // Black until a frame decodes.
        pixels.assign(std::size_t(info.pic_width) * info.pic_height * 4, 0);
        // Every fourth byte is the alpha value, set to opaque.
        for (std::size_t i = 3; i < pixels.size(); i += 4)
            pixels[i] = 255;
        // The first data packet counts as frame 0 even if it gives no picture.
        frameIndex = 0;
        if (decode(first))
            convert();
        return true;
    }
};

TheoraVideoClip::TheoraVideoClip() = default;

TheoraVideoClip::~TheoraVideoClip() = default;

bool TheoraVideoClip::open(const std::string& path)
{
    // The old clip goes first, so a failed open leaves the object closed.
    close();
    auto state = std::make_unique<State>();
    state->file = std::fopen(path.c_str(), "rb");
    if (state->file == nullptr)
        return false;
    return openSource(std::move(state));
}

bool TheoraVideoClip::openFromMemory(const void* data, std::size_t size)
{
    close();
    if (data == nullptr && size > 0)
        return false;
    auto state = std::make_unique<State>();
    const auto* bytes = static_cast<const unsigned char*>(data);
    // The bytes are copied, so the caller may release its own after the call.
    state->memory.assign(bytes, bytes + size);
    return openSource(std::move(state));
}

bool TheoraVideoClip::openSource(std::unique_ptr<State> state)
{
    if (!state->start())
        return false;
    m_state = std::move(state);
    return true;
}

void TheoraVideoClip::close()
{
    m_state.reset();
}

bool TheoraVideoClip::isOpen() const
{
    return m_state != nullptr;
}

unsigned TheoraVideoClip::getWidth() const
{
    return m_state ? static_cast<unsigned>(m_state->region.width) : 0u;
}

unsigned TheoraVideoClip::getHeight() const
{
    return m_state ? static_cast<unsigned>(m_state->region.height) : 0u;
}

double TheoraVideoClip::getFrameRate() const
{
    return m_state ? m_state->fps : 0.;
}

double TheoraVideoClip::getTime() const
{
    return m_state ? m_state->time : 0.;
}

std::int64_t TheoraVideoClip::getFrameIndex() const
{
    return m_state ? m_state->frameIndex : -1;
}

bool TheoraVideoClip::update(double dt)
{
    // Written as a negated comparison so that NaN is refused along with zero and negative steps.
    if (!m_state || !(dt > 0.) || !std::isfinite(dt) || !std::isfinite(m_state->time + dt))
        return false;
    State& state = *m_state;
    state.time += dt;
    // Ten steps of 0.1 add up to slightly less than 1, so at 10 frames per second frame 10 would
    // come late without the slack.
    const double due = state.time * state.fps + FrameSlack;
    bool decoded = false;
    // At 25 frames per second a first step of 0.1 gives a due value of about 2.5, so frames 1 and
    // 2 are decoded and frame 3 waits.
    while (!state.ended && static_cast<double>(state.frameIndex + 1) <= due)
    {
        ogg_packet packet;
        if (!state.nextPacket(packet))
        {
            state.ended = true;
            break;
        }
        // decode stands first so that it runs for every packet; the other way round it would be
        // skipped after one success, and later frames build on earlier ones.
        decoded = state.decode(packet) || decoded;
        // Duplicate and rejected packets count too, which keeps the index in step with the clock.
        ++state.frameIndex;
    }
    // Only the last picture of a step is converted, as the ones before it are never shown.
    if (decoded)
        state.convert();
    return decoded;
}

bool TheoraVideoClip::isDone() const
{
    // The end is noticed when a frame after the last one falls due, so the last keeps its full
    // time: with final index 49 at 25 frames per second the clip is done at 2 seconds.
    return m_state && m_state->ended &&
           m_state->time * m_state->fps + FrameSlack >= static_cast<double>(m_state->frameIndex + 1);
}

const std::uint8_t* TheoraVideoClip::getPixels() const
{
    // The buffer is not resized while the clip is open, so the pointer holds until the clip is
    // closed, reopened or destroyed; update changes the contents.
    return m_state ? m_state->pixels.data() : nullptr;
}

void TheoraVideoClip::setAudioGain(float gain)
{
    // An infinite or NaN gain is ignored and the previous one stays. The gain lies outside State,
    // so it survives close and open.
    if (std::isfinite(gain))
        m_audioGain = gain;
}

float TheoraVideoClip::getAudioGain() const
{
    return m_audioGain;
}
