#ifndef GAME_CINEMATICSTATE_H
#define GAME_CINEMATICSTATE_H

#include "game/states/MotherState.h"

#include <memory>
#include <string>

class VideoSprite;

namespace sf
{
class Music;
}

/// A full-screen video: the logo at start-up, the credits, the opening of a new game or the ending, chosen by the
/// state manager's current flag and cinematic language, with a soundtrack of its own for all but the logo. Ends
/// when its clip is done, at once when there is no clip, or when Escape or joystick 0's Start is released, asking
/// for the next screen. No widgets and no cursor. Main thread only.
class CinematicState : public MotherState
{
public:
    /// The files of a cinematic; empty for none.
    struct Files
    {
        std::string video;
        std::string soundtrack;
    };

    /// Opens the video of the current flag and language (when it does not open, logs "echec de lancement de la
    /// video" on the standard error, followed by the file and the reason when there is a file), starts the
    /// soundtrack at the music volume, and scales the video to the 1280 x 720 screen with its own sound gain at 0.
    /// Both opens and the play are reported to the AudioTrace.
    CinematicState();
    /// Deletes the video, then the soundtrack (which stops it; reported as a stop).
    ~CinematicState() override;

    /// Centres the camera, advances the video by the frame time (paused or not), then finishes on a
    /// release of joystick 0's button 7 or of Escape, else when the clip is done or there is none (a video that
    /// did not open is not left on a black screen).
    void update() override;
    /// The video into the engine's off-screen texture.
    void draw() override;
    /// Asks for the screen after the current cinematic: the title menu after the credits and the ending, the
    /// intro menu after the logo, the first level (through the loading screen) after the opening; nothing for
    /// another flag.
    void finishCinematic();

    /// The video and soundtrack of flag in language (0 none, 1 English, 2 French).
    static Files filesFor(int flag, int language);

    /// Owned; never null. Without a clip it shows nothing.
    std::unique_ptr<VideoSprite> video;
    /// Owned; null for the logo and for flags that are no cinematic.
    std::unique_ptr<sf::Music> soundtrack;
};

#endif
