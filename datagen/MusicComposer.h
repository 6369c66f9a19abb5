#ifndef DATAGEN_MUSICCOMPOSER_H
#define DATAGEN_MUSICCOMPOSER_H

#include "datagen/PcmBuffer.h"

#include <string>

namespace datagen
{

/// Background tracks: 22.05 kHz stereo loops of whole bars, 16 to 60 s, each after a mood (tempo, scale, lead and
/// bass instruments, bar count) chosen by file name. Every note ends inside its bar, so the end meets the start.
class MusicComposer
{
public:
    static constexpr unsigned SampleRate = 22050;

    struct Mood
    {
        const char* file;
        int tempo; ///< beats a minute, four beats a bar
        int bars;
        int root;         ///< MIDI note of the scale's root
        const int* scale; ///< seven semitone offsets
        int lead;         ///< 0 sine, 1 triangle, 2 square, 3 saw
        int bass;
    };

    /// The mood of a track (a default one for an unknown name).
    static Mood moodFor(const std::string& path);
    /// Length in seconds of a mood's loop.
    static float seconds(const Mood& mood);
    static PcmBuffer compose(const std::string& path);
};

} // namespace datagen

#endif
