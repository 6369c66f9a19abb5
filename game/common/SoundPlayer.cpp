/*
 * Plays one sound effect from a table of files and reports its actions to the AudioTrace. addSound
 * registers a file, selectSound fetches its samples through the shared cache, and play takes the
 * current volume setting before starting.
 */
#include "game/common/SoundPlayer.h"

#include "Core/SFMLManager.h"
#include "game/common/AudioTrace.h"
#include "game/common/SoundBufferCache.h"

#include <cmath>

SoundPlayer::SoundPlayer()
{
    sound.setRelativeToListener(false);
    sound.setMinDistance(10.f);
    sound.setAttenuation(0.5f);
}

void SoundPlayer::addSound(const std::string& name, const std::string& file)
{
    soundFiles[name] = file;
}

void SoundPlayer::selectSound(const std::string& name)
{
    const std::string& path = soundFiles[name];
    std::shared_ptr<const sf::SoundBuffer> decoded = SoundBufferCache::getInstance()->get(path);
    if (decoded != nullptr)
        buffer = *decoded;
    // Assigning to an sf::SoundBuffer detaches the sounds using it, so the sound is attached again
    // after each copy; without this it would have nothing to play.
    sound.setBuffer(buffer);
    AudioTrace::report(AudioEvent(AudioEvent::Kind::Load, this, path, decoded != nullptr));
}

void SoundPlayer::play()
{
    setVolume(ombel::SFMLManager::getInstance()->getSoundVolume());
    sound.play();
    AudioTrace::report(AudioEvent(AudioEvent::Kind::Play, this, std::string(), true, m_volume));
}

void SoundPlayer::stop()
{
    sound.stop();
    AudioTrace::report(AudioEvent(AudioEvent::Kind::Stop, this));
}

void SoundPlayer::setVolume(float volume)
{
    if (!std::isfinite(volume) || volume == m_volume)
        return;
    m_volume = volume;
    sound.setVolume(volume);
    AudioTrace::report(AudioEvent(AudioEvent::Kind::Volume, this, std::string(), true, volume));
}
