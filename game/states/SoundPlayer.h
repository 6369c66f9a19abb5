#ifndef GAME_SOUNDPLAYER_H
#define GAME_SOUNDPLAYER_H

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace sf
{
class Sound;
class SoundBuffer;
} // namespace sf

/// One sound effect at a time: files registered by name, the selected one loaded into the buffer. Main thread
/// only.
class SoundPlayer
{
public:
    /// Told of every play: the player and the name last selected.
    using PlayObserver = std::function<void(const SoundPlayer& player, const std::string& name)>;

    SoundPlayer();
    ~SoundPlayer();

    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    /// Registers file under name (a later call replaces it).
    void addSound(const std::string& name, const std::string& file);
    /// Loads the file of name into the buffer (every call); an unknown name is added with an empty path and the
    /// buffer keeps what it held.
    void selectSound(const std::string& name);
    /// Sets the sound to the window manager's sound-effect volume and plays it from its start.
    void play();

    /// Every later play is reported to observer (empty: none).
    static void setPlayObserver(PlayObserver observer);

private:
    std::map<std::string, std::string> m_soundFiles;
    std::string m_selected;
    std::unique_ptr<sf::SoundBuffer> m_buffer;
    std::unique_ptr<sf::Sound> m_sound;
};

#endif
