/*
 * Plays one full-screen video with a separate soundtrack, then asks for the screen that follows.
 * The constructor picks both files from the state manager's flag and language and starts the
 * sound; update advances the video on the unpaused clock and watches for a skip or the end. A
 * failed video leaves no clip, which update treats as finished. The flag is read again in
 * finishCinematic, so it must still name this cinematic then.
 */
#include "game/states/CinematicState.h"

#include "Core/InputManager.h"
#include "Core/Joystick.h"
#include "Core/KeyState.h"
#include "Core/Keyboard.h"
#include "Core/SFMLManager.h"
#include "Core/SfmlErrorCapture.h"
#include "game/common/AudioTrace.h"
#include "game/common/DataPaths.h"
#include "game/common/ProgramState.h"
#include "game/states/Camera.h"
#include "game/states/GameManager.h"
#include "game/states/LevelTransition.h"
#include "game/states/StateManager.h"
#include "utils/LoadFailure.h"
#include "utils/Logger.h"
#include "video/VideoSprite.h"

#include <SFML/Audio/Music.hpp>
#include <SFML/Graphics/RenderTexture.hpp>

#include <cstdio>

namespace
{

/// Joystick 0's "Start" button.
constexpr int StartButton = 7;

std::string cinematic(const char* file)
{
    return dataFile("Cinematic/") + file;
}

} // namespace

// Only the intro and the ending depend on the language. An unknown language empties their video
// name but keeps the soundtrack name, while an unknown flag gives two empty names.
CinematicState::Files CinematicState::filesFor(int flag, int language)
{
    const bool english = language == 1;
    const bool french = language == 2;
    const bool known = language == 0 || english || french;
    switch (flag)
    {
        case STATE_LOGO:
            return {cinematic("Logo_Vanta.ogv"), ""};
        case STATE_CREDITS:
            return {cinematic("Cine_Credit.ogv"), cinematic("Son_Credit.ogg")};
        case STATE_INTRO:
            return {!known    ? ""
                    : english ? cinematic("Cine_Begin_EN.ogv")
                    : french  ? cinematic("Cine_Begin_FR.ogv")
                              : cinematic("Cine_Begin.ogv"),
                    cinematic("Son_Begin.ogg")};
        case STATE_ENDING:
            return {!known    ? ""
                    : english ? cinematic("Cine_End_EN.ogv")
                    : french  ? cinematic("Cine_End_FR.ogv")
                              : cinematic("Cine_End.ogv"),
                    cinematic("Son_End.ogg")};
        default:
            return {};
    }
}

CinematicState::CinematicState() : video(std::make_unique<VideoSprite>())
{
    const StateManager* states = StateManager::getInstance();
    const Files files = filesFor(states->currentStateFlag, states->language);
    // An empty name skips the open altogether; the two log branches below tell that case from a
    // file that failed to open.
    const bool videoOpened = !files.video.empty() && video->open(files.video);
    if (!files.video.empty())
        AudioTrace::report(AudioEvent(AudioEvent::Kind::Open, video.get(), files.video, videoOpened));
    if (!videoOpened && files.video.empty())
        tools::Logger::print(stderr, "echec de lancement de la video\n");
    else if (!videoOpened)
        tools::Logger::print(stderr, "echec de lancement de la video %s: %s\n", files.video.c_str(),
                             tools::LoadFailure::reason(files.video, "not an Ogg Theora video").c_str());
    if (!files.soundtrack.empty())
    {
        soundtrack = std::make_unique<sf::Music>();
        // The volume is read once here; a later change of the music setting is not picked up by
        // this soundtrack.
        const float volume = ombel::SFMLManager::getInstance()->getMusicVolume();
        soundtrack->setVolume(volume);
        // A soundtrack that does not open plays nothing.
        const bool opened = ombel::SfmlErrorCapture::load("music", files.soundtrack,
                                                          [&] { return soundtrack->openFromFile(files.soundtrack); });
        AudioTrace::report(AudioEvent(AudioEvent::Kind::Open, soundtrack.get(), files.soundtrack, opened));
        if (opened)
        {
            soundtrack->play();
            AudioTrace::report(AudioEvent(AudioEvent::Kind::Play, soundtrack.get(), "", true, volume));
        }
    }
    // Stretches each axis on its own to fill 1280 x 720: a 640 x 480 clip gets scales 2 and 1.5,
    // so its proportions may change. Without a clip there is no size to divide by, and the block
    // is skipped.
    if (TheoraVideoClip* clip = video->getClip())
    {
        video->setScale(1280.f / static_cast<float>(clip->getWidth()), 720.f / static_cast<float>(clip->getHeight()));
        clip->setAudioGain(0.f);
    }
}

CinematicState::~CinematicState()
{
    video.reset();
    // Reported before the reset, while the pointer that identifies the music in the trace still
    // belongs to a living object.
    if (soundtrack != nullptr)
        AudioTrace::report(AudioEvent(AudioEvent::Kind::Stop, soundtrack.get()));
    soundtrack.reset();
}

void CinematicState::update()
{
    // Repeated each frame so that the view covers (0, 0) to (1280, 720), the area the video is
    // scaled to, wherever a level left the camera.
    Camera::getInstance()->setCenter(kinra::Vector2<float>(640.f, 360.f));
    // The credits are shown from the pause menu too, the game still paused: the video runs on the screen's clock,
    // as its soundtrack plays on.
    video->update(GameManager::getInstance()->getScreenTime());
    const ombel::InputManager* input = ombel::InputManager::getInstance();
    const ombel::Joystick* joystick = input->getJoystick(0);
    // The skip acts on the release, so a button still held from the previous screen does not end
    // the cinematic until it is let go.
    if (joystick != nullptr && joystick->getButtonState(StartButton) == ombel::KeyState::Released)
        finishCinematic();
    const ombel::Keyboard* keyboard = input->getKeyboard(0);
    // Escape comes first in this chain, so a release in the clip's last frame asks for the next
    // screen once here, not twice. The video was advanced above, so its end is noticed in the same
    // frame.
    if (keyboard != nullptr && keyboard->getKeyState(sf::Keyboard::Escape) == ombel::KeyState::Released)
        finishCinematic();
    else if (const TheoraVideoClip* clip = video->getClip(); clip == nullptr || clip->isDone())
        finishCinematic();
}

void CinematicState::draw()
{
    // Without an off-screen texture the frame is skipped.
    if (sf::RenderTexture* target = ombel::SFMLManager::getInstance()->getRenderTexture())
        target->draw(*video);
}

void CinematicState::finishCinematic()
{
    // Only the request is made here; the flag tells which cinematic is ending. The opening goes
    // through goToLevel instead of changeState because a level follows it.
    StateManager* states = StateManager::getInstance();
    switch (states->currentStateFlag)
    {
        case STATE_CREDITS:
        case STATE_ENDING:
            states->changeState(STATE_MENU_CHOICE);
            break;
        case STATE_LOGO:
            states->changeState(STATE_MENU_INTRO);
            break;
        case STATE_INTRO:
            goToLevel(STATE_LEVEL1);
            break;
        default:
            break;
    }
}
