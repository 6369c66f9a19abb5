#ifndef DATAGEN_PCMBUFFER_H
#define DATAGEN_PCMBUFFER_H

#include <cstdint>
#include <vector>

namespace datagen
{

/// Interleaved 16-bit samples with their rate and channel count.
struct PcmBuffer
{
    unsigned sampleRate = 22050;
    unsigned channels = 1;
    std::vector<std::int16_t> samples;

    std::size_t frameCount() const { return channels == 0 ? 0 : samples.size() / channels; }
    float seconds() const { return sampleRate == 0 ? 0.f : static_cast<float>(frameCount()) / sampleRate; }
};

} // namespace datagen

#endif
