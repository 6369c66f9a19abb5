/*
 * Streams one music file chosen by name and reports its actions to the AudioTrace. Files are
 * registered with addMusic, then open picks one and play starts it. The outcome of open is kept in
 * m_opened: after a failure play still sets playing and reports, but leaves the stream alone.
 */
#include "game/common/MusicPlayer.h"

#include "Core/SFMLManager.h"
#include "Core/SfmlErrorCapture.h"
#include "game/common/AudioTrace.h"

#include <cmath>

void MusicPlayer::addMusic(const std::string& name, const std::string& file)
{
    musicFiles[name] = file;
}

void MusicPlayer::play()
{
    playing = true;
    setVolume(ombel::SFMLManager::getInstance()->getMusicVolume());
    if (m_opened)
        music.play();
    AudioTrace::report(AudioEvent(AudioEvent::Kind::Play, this, std::string(), true, m_volume));
}

bool MusicPlayer::open(const std::string& name)
{
    auto found = musicFiles.find(name);
    const std::string path = found == musicFiles.end() ? std::string() : found->second;
    const bool opened =
        !path.empty() && ombel::SfmlErrorCapture::load("music", path, [&] { return music.openFromFile(path); });
    m_opened = opened;
    AudioTrace::report(AudioEvent(AudioEvent::Kind::Open, this, path, opened));
    return opened;
}

void MusicPlayer::stop()
{
    playing = false;
    music.stop();
    AudioTrace::report(AudioEvent(AudioEvent::Kind::Stop, this));
}

void MusicPlayer::setVolume(float volume)
{
    // Since play sets the volume every time, the equality test keeps an unchanged value from
    // producing another Volume event.
    if (!std::isfinite(volume) || volume == m_volume)
        return;
    m_volume = volume;
    music.setVolume(volume);
    AudioTrace::report(AudioEvent(AudioEvent::Kind::Volume, this, std::string(), true, volume));
}
