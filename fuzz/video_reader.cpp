// Ogg Theora bytes through the video layer's reader: when a clip opens it is played to its end (or for 10 000
// steps) with steps of 0.04, 0, 1 and 1e9 seconds in turn, every decoded picture converted. The bytes are read as
// they are and, so that mutations reach the headers and packets past the page checksums, once more with every
// page's checksum made anew.
#include "video/TheoraVideoClip.h"

#include <ogg/ogg.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace
{

/// The bytes with the checksum of every page found at "OggS" whose lengths fit; whether one changed.
bool withPageChecksums(std::vector<std::uint8_t>& bytes)
{
    bool changed = false;
    std::size_t at = 0;
    while (at + 27 <= bytes.size())
    {
        if (std::memcmp(bytes.data() + at, "OggS", 4) != 0)
        {
            ++at;
            continue;
        }
        const std::size_t segments = bytes[at + 26];
        const std::size_t headerLength = 27 + segments;
        if (at + headerLength > bytes.size())
            break;
        std::size_t bodyLength = 0;
        for (std::size_t i = 0; i < segments; ++i)
            bodyLength += bytes[at + 27 + i];
        if (at + headerLength + bodyLength > bytes.size())
            break;
        std::uint8_t before[4];
        std::memcpy(before, bytes.data() + at + 22, 4);
        ogg_page page;
        page.header = bytes.data() + at;
        page.header_len = static_cast<long>(headerLength);
        page.body = bytes.data() + at + headerLength;
        page.body_len = static_cast<long>(bodyLength);
        ogg_page_checksum_set(&page);
        changed = changed || std::memcmp(before, bytes.data() + at + 22, 4) != 0;
        at += headerLength + bodyLength;
    }
    return changed;
}

void play(const std::uint8_t* data, std::size_t size)
{
    TheoraVideoClip clip;
    if (!clip.openFromMemory(data, size))
        return;
    const double steps[] = {0.04, 0., 1.0, 1e9};
    // Every converted picture is read, so that a short one is caught.
    static volatile unsigned sink = 0;
    unsigned sum = 0;
    for (int i = 0; i < 10000 && !clip.isDone(); ++i)
    {
        if (clip.update(steps[i % 4]))
            sum += clip.getPixels()[clip.getWidth() * clip.getHeight() * 4 - 1];
    }
    sink = sum;
    (void)sink;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    play(data, size);
    std::vector<std::uint8_t> mended(data, data + size);
    if (withPageChecksums(mended))
        play(mended.data(), mended.size());
    return 0;
}
