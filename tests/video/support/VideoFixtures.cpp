/*
 * Builds the media files the video tests read, and takes Ogg streams apart to make unusual ones
 * from them. Clips go through writeClip, which asks a callback for each picture and hands it to
 * the Theora writer. The stream helpers work on whole files held in strings: forEachPage splits
 * them, and the others collect, reorder, patch or repack the pieces. writeSeeds combines both
 * halves to fill a folder with ordinary and altered samples.
 */
#include "support/VideoFixtures.h"

#include "datagen/OggOut.h"
#include "datagen/PcmBuffer.h"

#include <ogg/ogg.h>

#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace videofixtures
{

namespace
{

/// Feeds bytes to a page reader and hands each page to take.
void forEachPage(const std::string& bytes, const std::function<void(ogg_page&)>& take)
{
    // The whole input is handed over at once, so there is no refill loop. A page points into
    // memory owned by sync, so take must copy what it wants to keep.
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    char* buffer = ogg_sync_buffer(&sync, static_cast<long>(bytes.size()));
    std::memcpy(buffer, bytes.data(), bytes.size());
    ogg_sync_wrote(&sync, static_cast<long>(bytes.size()));
    ogg_page page;
    int result = 0;
    // Zero means no complete page is left, so a cut-off last page is dropped. A negative result
    // means bytes were skipped to find the next page, and reading goes on.
    while ((result = ogg_sync_pageout(&sync, &page)) != 0)
    {
        if (result > 0)
            take(page);
    }
    ogg_sync_clear(&sync);
}

std::string bytesOf(const ogg_page& page)
{
    return std::string(reinterpret_cast<const char*>(page.header), static_cast<std::size_t>(page.header_len)) +
           std::string(reinterpret_cast<const char*>(page.body), static_cast<std::size_t>(page.body_len));
}

} // namespace

int greyOf(int index)
{
    return 30 + 40 * index;
}

// Inverts greyOf with a tolerance of 8, which leaves room for coding loss while levels stay 40
// apart: 112 gives 2, 50 gives -1. The loop ends after index 5 (230), because index 6 would be
// 270.
int frameOfGrey(int level)
{
    for (int index = 0; greyOf(index) <= 255; ++index)
    {
        if (std::abs(level - greyOf(index)) <= 8)
            return index;
    }
    return -1;
}

datagen::Canvas greyFrame(int width, int height, int index)
{
    const auto level = static_cast<std::uint8_t>(greyOf(index));
    return datagen::Canvas(width, height, datagen::Rgba{level, level, level, 255});
}

bool writeClip(const std::string& path, int width, int height, const datagen::TheoraOut::Layout& layout, int frames,
               const std::function<datagen::Canvas(int)>& picture, const std::vector<int>& repeats)
{
    datagen::TheoraOut out;
    bool good = out.open(path, width, height, layout);
    // Stops at the first failure. The last picture is flagged as such, and frames beyond the end
    // of repeats get 0, so a short or empty list is fine.
    for (int i = 0; good && i < frames; ++i)
        good = out.add(picture(i), i + 1 == frames, i < static_cast<int>(repeats.size()) ? repeats[i] : 0);
    return good;
}

bool writeCountingClip(const std::string& path)
{
    datagen::TheoraOut::Layout layout;
    layout.fpsNumerator = CountingFps;
    return writeClip(path, CountingWidth, CountingHeight, layout, CountingFrames,
                     [](int index) { return greyFrame(CountingWidth, CountingHeight, index); });
}

datagen::Rgba patchColour(int index)
{
    static const datagen::Rgba colours[PatchCount] = {
        {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {128, 128, 128, 255}, {255, 255, 255, 255}};
    // The index is not checked; it must be from 0 to PatchCount - 1.
    return colours[index];
}

datagen::Canvas patchesPicture()
{
    datagen::Canvas canvas(PatchCount * PatchSize, PatchSize);
    for (int i = 0; i < PatchCount; ++i)
        canvas.fillRect(static_cast<float>(i * PatchSize), 0.f, PatchSize, PatchSize, patchColour(i));
    return canvas;
}

bool writePatchClip(const std::string& path, datagen::TheoraOut::Chroma chroma, int pictureX, int pictureY)
{
    datagen::TheoraOut::Layout layout;
    layout.chroma = chroma;
    layout.pictureX = pictureX;
    layout.pictureY = pictureY;
    // 63 is the top of Theora's quality scale, which keeps the decoded patches close to
    // patchColour.
    layout.quality = 63;
    layout.fpsNumerator = CountingFps;
    const datagen::Canvas picture = patchesPicture();
    return writeClip(path, picture.width(), picture.height(), layout, 1, [&](int) { return picture; });
}

bool writeNoisyClip(const std::string& path)
{
    datagen::TheoraOut::Layout layout;
    layout.fpsNumerator = CountingFps;
    return writeClip(path, 64, 64, layout, NoisyFrames,
                     [](int index)
                     {
                         datagen::Canvas canvas(64, 64);
                         // A xorshift generator, which would stay at zero if it started there. The
                         // seed depends on the frame index alone, so frames differ from one
                         // another but are the same on every run.
                         std::uint32_t state = 2463534242u + static_cast<std::uint32_t>(index);
                         for (int y = 0; y < 64; ++y)
                             for (int x = 0; x < 64; ++x)
                             {
                                 state ^= state << 13;
                                 state ^= state >> 17;
                                 state ^= state << 5;
                                 const auto v = static_cast<std::uint8_t>(state);
                                 canvas.set(x, y, datagen::Rgba{v, static_cast<std::uint8_t>(v ^ 0x5A), 128, 255});
                             }
                         return canvas;
                     });
}

bool writeVorbis(const std::string& path, unsigned sampleRate, unsigned seconds)
{
    datagen::PcmBuffer pcm;
    pcm.sampleRate = sampleRate;
    pcm.channels = 1;
    // A 440 Hz sine at amplitude 8000, well inside 16 bits. The product starts with a double, so
    // multiplying by i does not overflow an integer.
    for (unsigned i = 0; i < pcm.sampleRate * seconds; ++i)
        pcm.samples.push_back(static_cast<std::int16_t>(8000 * std::sin(2 * 3.14159265 * 440 * i / pcm.sampleRate)));
    return datagen::OggOut::write(pcm, path, "video-fixture-tone");
}

std::string readBytes(const std::string& path)
{
    std::ifstream stream(path, std::ios::binary);
    // A file that cannot be opened reads as an empty string, the same as an empty file.
    return std::string((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
}

bool writeBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream stream(path, std::ios::binary | std::ios::trunc);
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(stream);
}

std::vector<std::string> pagesOf(const std::string& bytes)
{
    std::vector<std::string> pages;
    forEachPage(bytes, [&](ogg_page& page) { pages.push_back(bytesOf(page)); });
    return pages;
}

std::vector<std::string> packetsOf(const std::string& bytes)
{
    std::vector<std::string> packets;
    ogg_stream_state stream;
    bool started = false;
    forEachPage(bytes,
                [&](ogg_page& page)
                {
                    // The first page decides which stream is followed. Pages with another serial
                    // number are refused by ogg_stream_pagein, so a muxed file yields the packets
                    // of its first stream.
                    if (!started)
                    {
                        ogg_stream_init(&stream, ogg_page_serialno(&page));
                        started = true;
                    }
                    if (ogg_stream_pagein(&stream, &page) != 0)
                        return;
                    ogg_packet packet;
                    // Copies each packet, as its memory belongs to the stream. A packet that
                    // continues on a later page comes out once that page has been fed in.
                    while (ogg_stream_packetout(&stream, &packet) > 0)
                        packets.emplace_back(reinterpret_cast<const char*>(packet.packet),
                                             static_cast<std::size_t>(packet.bytes));
                });
    // Without any page the state was never initialised and must not be cleared.
    if (started)
        ogg_stream_clear(&stream);
    return packets;
}

std::string streamOf(const std::vector<std::string>& packets, bool endStream)
{
    ogg_stream_state stream;
    ogg_stream_init(&stream, datagen::TheoraOut::Serial);
    std::string bytes;
    ogg_page page;
    for (std::size_t i = 0; i < packets.size(); ++i)
    {
        ogg_packet packet{};
        // The cast only satisfies the C interface: libogg copies the bytes in ogg_stream_packetin
        // and does not write to them.
        packet.packet = reinterpret_cast<unsigned char*>(const_cast<char*>(packets[i].data()));
        packet.bytes = static_cast<long>(packets[i].size());
        packet.b_o_s = i == 0 ? 1 : 0;
        packet.e_o_s = endStream && i + 1 == packets.size() ? 1 : 0;
        // The first three packets are taken as headers and stay at position 0; after them packet 3
        // gets 1, packet 4 gets 2, and so on.
        packet.granulepos = i < 3 ? 0 : static_cast<ogg_int64_t>(i - 2);
        packet.packetno = static_cast<ogg_int64_t>(i);
        ogg_stream_packetin(&stream, &packet);
        // Theora header packets have the top bit of their first byte set. Flushing after them
        // makes the first data packet begin a new page, while data packets gather until libogg
        // finds a page due. An empty packet counts as data.
        const bool header = !packets[i].empty() && (static_cast<unsigned char>(packets[i][0]) & 0x80) != 0;
        while (header ? ogg_stream_flush(&stream, &page) != 0 : ogg_stream_pageout(&stream, &page) != 0)
            bytes += bytesOf(page);
    }
    // Writes out the data packets still waiting for a full page.
    while (ogg_stream_flush(&stream, &page) != 0)
        bytes += bytesOf(page);
    ogg_stream_clear(&stream);
    return bytes;
}

std::string interleaved(const std::string& first, const std::string& second)
{
    const std::vector<std::string> a = pagesOf(first);
    const std::vector<std::string> b = pagesOf(second);
    std::string bytes;
    // Ogg wants the opening pages of all streams before any other page, so both go first. The rest
    // alternate until one side runs out: 3 and 5 pages give a0 b0 a1 b1 a2 b2 b3 b4.
    if (!a.empty())
        bytes += a.front();
    if (!b.empty())
        bytes += b.front();
    for (std::size_t i = 1; i < std::max(a.size(), b.size()); ++i)
    {
        if (i < a.size())
            bytes += a[i];
        if (i < b.size())
            bytes += b[i];
    }
    return bytes;
}

// Expects the first page to hold just the first packet. patch may change bytes but not the length,
// because the page header still records the old one.
std::string withFirstPacket(const std::string& bytes, const std::function<void(std::string&)>& patch)
{
    std::string result;
    bool first = true;
    forEachPage(bytes,
                [&](ogg_page& page)
                {
                    if (!first)
                    {
                        result += bytesOf(page);
                        return;
                    }
                    first = false;
                    std::string body(reinterpret_cast<const char*>(page.body), static_cast<std::size_t>(page.body_len));
                    patch(body);
                    std::string header(reinterpret_cast<const char*>(page.header),
                                       static_cast<std::size_t>(page.header_len));
                    // A lone packet keeps its length: the lacing values stand.
                    ogg_page changed = page;
                    // Points the copied page at the local strings, so the new checksum lands in
                    // header. Without it, readers would reject the patched page.
                    changed.header = reinterpret_cast<unsigned char*>(header.data());
                    changed.body = reinterpret_cast<unsigned char*>(body.data());
                    ogg_page_checksum_set(&changed);
                    result += header + body;
                });
    return result;
}

void putBigEndian(std::string& packet, std::size_t offset, int count, unsigned long value)
{
    // Fills from the last byte backwards: value 0x0102 with count 4 gives 00 00 01 02. The packet
    // must already reach offset + count, and higher bits that do not fit are dropped.
    for (int i = count - 1; i >= 0; --i, value >>= 8)
        packet[offset + static_cast<std::size_t>(i)] = static_cast<char>(value & 0xFF);
}

// The process id keeps test programs running side by side apart. Within one process, equal
// prefixes name the same folder, and the first object destroyed removes it.
ScratchFolder::ScratchFolder(const std::string& prefix)
    : m_folder((std::filesystem::temp_directory_path() / (prefix + "_" + std::to_string(::getpid()))).string())
{
    // Errors are not reported here; a missing folder shows when a later write into it fails.
    std::error_code error;
    std::filesystem::create_directories(m_folder, error);
}

ScratchFolder::~ScratchFolder()
{
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code error;
    std::filesystem::remove_all(m_folder, error);
}

// The folder must already exist. Writing stops at the first failure, and files finished before it
// stay behind.
bool writeSeeds(const std::string& folder)
{
    using Chroma = datagen::TheoraOut::Chroma;
    const std::string counting = folder + "/counting.ogv";
    const std::string noisy = folder + "/noisy.ogv";
    const std::string vorbis = folder + "/tone.ogg";
    bool good = writeCountingClip(counting) && writeNoisyClip(noisy) && writeVorbis(vorbis) &&
                writePatchClip(folder + "/patches_420.ogv", Chroma::Half420, 3, 5) &&
                writePatchClip(folder + "/patches_422.ogv", Chroma::Half422, 7, 1) &&
                writePatchClip(folder + "/patches_444.ogv", Chroma::Full444, 1, 9);
    datagen::TheoraOut::Layout layout;
    layout.fpsNumerator = CountingFps;
    good = good && writeClip(folder + "/duplicates.ogv", 24, 16, layout, 3,
                             [](int index) { return greyFrame(24, 16, index); }, {2, 0, 1});
    if (!good)
        return false;
    const std::string clip = readBytes(counting);
    const std::string tone = readBytes(vorbis);
    // The altered samples are made from files written above: pages of two streams mixed, the noisy
    // clip cut to its first two thirds, and the frame rate numerator, bytes 22 to 25 of the Theora
    // identification header, set to zero.
    return writeBytes(folder + "/muxed.ogv", interleaved(clip, tone)) &&
           writeBytes(folder + "/truncated.ogv", readBytes(noisy).substr(0, readBytes(noisy).size() * 2 / 3)) &&
           writeBytes(folder + "/zero_rate.ogv",
                      withFirstPacket(clip, [](std::string& packet) { putBigEndian(packet, 22, 4, 0); }));
}

} // namespace videofixtures
