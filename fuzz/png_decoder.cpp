// Feeds arbitrary bytes to the PNG decoder; bytes that do not start like a PNG go to the inflater directly.
#include "Core/Inflater.h"
#include "Core/PngDecoder.h"
#include "utils/TimeSource.h"
#include "utils/Timer.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace
{

/// A clock that never moves: the decoder throttles but never sleeps.
class FrozenTimeSource : public tools::TimeSource
{
public:
    int64_t now() override { return 0; }
    int64_t frequency() override { return 1000000; }
    void sleepMilliseconds(unsigned) override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size >= 2 && data[0] == 0x89 && data[1] == 'P')
    {
        FrozenTimeSource clock;
        tools::Timer timer(&clock);
        timer.start();
        int width = 0;
        int height = 0;
        int channels = 0;
        const auto pixels =
            ombel::PngDecoder::decodeMemory(data, size, width, height, channels, 4, 0.0167f, 0.033f, timer);
        if (pixels)
        {
            // Touch the last pixel so that a short buffer shows.
            volatile std::uint8_t last = pixels[std::size_t(width) * height * 4 - 1];
            (void)last;
        }
        return 0;
    }

    ombel::Inflater inflater;
    if (inflater.inflate(data, size, std::size_t(1) << 24) && inflater.size() > 0)
    {
        volatile std::uint8_t last = inflater.data()[inflater.size() - 1];
        (void)last;
    }
    return 0;
}
