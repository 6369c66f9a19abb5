#ifndef GAME_SOUNDPLAYER_H
#define GAME_SOUNDPLAYER_H

#include <SFML/Audio/Sound.hpp>
#include <SFML/Audio/SoundBuffer.hpp>

#include <map>
#include <string>

/// One sound effect at a time, chosen by name from a table of files. Reports what it does to the AudioTrace.
/// Main thread only.
class SoundPlayer
{
public:
    /// Not relative to the listener, minimum distance 10, attenuation 0.5.
    SoundPlayer();

    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    void addSound(const std::string& name, const std::string& file);
    /// Puts the samples of the file registered under name into buffer and attaches buffer to sound; the samples
    /// come decoded from the SoundBufferCache. An unknown name is registered with an empty path; it and a file
    /// that cannot be read leave buffer as it was. Reports a load (path, success) each call.
    void selectSound(const std::string& name);
    /// Sets the sound's volume to the window manager's sound volume, then plays it from its start.
    void play();
    /// Stops the sound (a looping one too); reported.
    void stop();
    /// Sets the sound's volume (refused when not finite); reported when it changes.
    void setVolume(float volume);

    sf::SoundBuffer buffer;
    /// Plays buffer; declared after it, so it goes first.
    sf::Sound sound;
    std::map<std::string, std::string> soundFiles;

private:
    /// The volume last set (SFML's initial 100).
    float m_volume = 100.f;
};

#endif
