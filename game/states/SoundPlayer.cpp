/*
 * Maps names to sound files and plays the selected one from a single buffer, so selecting loads
 * from disk and playing does not. The volume is read at each play.
 */
#include "game/states/SoundPlayer.h"

#include "Core/SFMLManager.h"

#include <SFML/Audio/Sound.hpp>
#include <SFML/Audio/SoundBuffer.hpp>

namespace
{

SoundPlayer::PlayObserver& playObserver()
{
    static SoundPlayer::PlayObserver observer;
    return observer;
}

} // namespace

SoundPlayer::SoundPlayer() : m_buffer(std::make_unique<sf::SoundBuffer>()), m_sound(std::make_unique<sf::Sound>()) {}

SoundPlayer::~SoundPlayer()
{
    // The sound goes first because it refers to the buffer.
    m_sound.reset();
    m_buffer.reset();
}

void SoundPlayer::addSound(const std::string& name, const std::string& file)
{
    m_soundFiles[name] = file;
}

void SoundPlayer::selectSound(const std::string& name)
{
    m_selected = name;
    // An unknown name gets an empty entry here, and the test below then keeps the sound loaded
    // before.
    const std::string& file = m_soundFiles[name];
    if (!file.empty() && m_buffer->loadFromFile(file))
        m_sound->setBuffer(*m_buffer);
}

void SoundPlayer::play()
{
    // An empty observer is skipped, so setting one switches the notice off.
    if (playObserver())
        playObserver()(*this, m_selected);
    m_sound->setVolume(ombel::SFMLManager::getInstance()->getSoundVolume());
    m_sound->play();
}

void SoundPlayer::setPlayObserver(PlayObserver observer)
{
    playObserver() = std::move(observer);
}
