#ifndef GAME_AUDIOTRACE_H
#define GAME_AUDIOTRACE_H

#include <string>
#include <utility>

/// One thing a sound or music player did.
struct AudioEvent
{
    enum class Kind
    {
        Load,   ///< a sound file taken into a player's buffer (path, success)
        Open,   ///< a music file opened (path, success)
        Play,   ///< a play command (volume)
        Stop,   ///< a stop command
        Volume, ///< the volume changed to another value (volume)
    };

    AudioEvent(Kind kind, const void* source, std::string path = std::string(), bool success = true, float volume = 0.f)
        : kind(kind), source(source), path(std::move(path)), success(success), volume(volume)
    {
    }

    Kind kind;
    /// The player that acted (a SoundPlayer or a MusicPlayer); only compared, never used.
    const void* source = nullptr;
    std::string path;
    bool success = true;
    float volume = 0.f;
};

/// The observer of the game's sound and music players. The game sets none; tests and tools install one to see
/// what plays. Main thread only.
class AudioTrace
{
public:
    virtual ~AudioTrace() = default;

    virtual void record(const AudioEvent& event) = 0;

    /// Installs recorder (not owned; null removes it). It must stay alive until it is removed.
    static void setRecorder(AudioTrace* recorder);
    static AudioTrace* getRecorder();
    /// Hands event to the installed recorder, if any.
    static void report(const AudioEvent& event);
};

#endif
