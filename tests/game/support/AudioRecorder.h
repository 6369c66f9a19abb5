#ifndef TESTS_GAME_AUDIORECORDER_H
#define TESTS_GAME_AUDIORECORDER_H

#include "game/common/AudioTrace.h"

#include <string>
#include <vector>

namespace testsupport
{

/// Records what the sound and music players do while it lives (installed as the AudioTrace recorder).
class AudioRecorder : public AudioTrace
{
public:
    AudioRecorder() { install(); }
    ~AudioRecorder() override
    {
        if (AudioTrace::getRecorder() == this)
            AudioTrace::setRecorder(nullptr);
    }

    /// Installs it again (after a reset of the game removed it).
    void install() { AudioTrace::setRecorder(this); }

    void record(const AudioEvent& event) override { events.push_back(event); }

    /// The events of source, each as "load <file> ok|failed", "open <file> ok|failed", "play <volume>", "stop" or
    /// "volume <volume>" (file names without their folder, volumes with two decimals); the list is then emptied.
    std::vector<std::string> take(const void* source);

    std::vector<AudioEvent> events;
};

} // namespace testsupport

#endif
