#ifndef GAME_MUSICPLAYER_H
#define GAME_MUSICPLAYER_H

#include <SFML/Audio/Music.hpp>

#include <map>
#include <string>

/// One streamed music and a table of music files by name. Reports what it does to the AudioTrace. Main thread
/// only (SFML streams the music on a thread of its own).
class MusicPlayer
{
public:
    MusicPlayer() = default;

    MusicPlayer(const MusicPlayer&) = delete;
    MusicPlayer& operator=(const MusicPlayer&) = delete;

    void addMusic(const std::string& name, const std::string& file);
    /// playing = true, volume = the window manager's music volume, then plays: a stream already playing goes on,
    /// a stopped one starts from its beginning. Nothing is streamed when the last open failed (that failure was
    /// logged once).
    void play();
    /// Opens the file registered under name (an unknown name opens nothing); false when it cannot be opened.
    [[nodiscard]] bool open(const std::string& name);
    /// Stops the music and clears playing.
    void stop();
    /// Sets the music's volume (refused when not finite); reported when it changes.
    void setVolume(float volume);
    float getVolume() const { return m_volume; }

    sf::Music music;
    std::map<std::string, std::string> musicFiles;
    /// Set by play, cleared by whoever stops the music.
    bool playing = false;

private:
    /// The volume last set (SFML's initial 100).
    float m_volume = 100.f;
    /// Whether the last open succeeded.
    bool m_opened = false;
};

#endif
