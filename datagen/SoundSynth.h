#ifndef DATAGEN_SOUNDSYNTH_H
#define DATAGEN_SOUNDSYNTH_H

#include "datagen/PcmBuffer.h"

#include <string>

namespace datagen
{

/// Sound effects: tones and noise under envelopes, 22.05 kHz mono, at most 2 s; the ambiance is 10 s. The recipe
/// (pitch, sweep, noise share, length) comes from the file name, the small variations from the path's seed. Looping
/// sounds ("pas", "FireLoop", the ambiance) hold whole cycles and start and end silent, so they loop without a click.
class SoundSynth
{
public:
    static constexpr unsigned SampleRate = 22050;

    /// True for the sounds played looping.
    static bool loops(const std::string& path);
    static PcmBuffer make(const std::string& path);
};

} // namespace datagen

#endif
