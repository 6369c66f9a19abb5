/*
 * Turns the raw audio events gathered during a test into short readable strings for one source, so
 * that a test can compare a whole sequence at once.
 */
#include "support/AudioRecorder.h"

#include <cstdio>
#include <filesystem>

namespace testsupport
{

std::vector<std::string> AudioRecorder::take(const void* source)
{
    std::vector<std::string> described;
    for (const AudioEvent& event : events)
    {
        if (event.source != source)
            continue;
        char volume[32];
        // Two fixed decimals make the text predictable for comparisons: 0.5 gives "0.50" and 1
        // gives "1.00".
        std::snprintf(volume, sizeof(volume), "%.2f", static_cast<double>(event.volume));
        const std::string file = std::filesystem::path(event.path).filename().string();
        const std::string result = event.success ? " ok" : " failed";
        switch (event.kind)
        {
            case AudioEvent::Kind::Load:
                described.push_back("load " + file + result);
                break;
            case AudioEvent::Kind::Open:
                described.push_back("open " + file + result);
                break;
            case AudioEvent::Kind::Play:
                described.push_back(std::string("play ") + volume);
                break;
            case AudioEvent::Kind::Stop:
                described.push_back("stop");
                break;
            case AudioEvent::Kind::Volume:
                described.push_back(std::string("volume ") + volume);
                break;
        }
    }
    // Events of the other sources go too, though they were skipped above: taking source A leaves
    // nothing for a later take of source B.
    events.clear();
    return described;
}

} // namespace testsupport
